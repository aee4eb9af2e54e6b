// A 13 x 13 box with a check mark and a caption; a left click anywhere on the control toggles it.
#pragma once

#include <string>

#include "gui/GuiControl.h"

class TGuiCheckBox : public TGuiControl {
 public:
  TGuiCheckBox();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;

  TColorWord CheckColor = 0xFFBD4F62;
  int32_t TextAdjust = 0;
  bool Pressed = false;  // the left button went down on the box and was not released yet
  int32_t HorizSpace = 0;
  std::string Caption = "TGuiCheckBox";
  TGuiNotifyEvent OnChange;

  bool Checked() const { return FChecked; }
  // OnChange only when the state really changes.
  void SetChecked(bool Value);

  // The mark inside the 7 x 7 area M, one pixel at a time.
  void DrawCheckMark(const TRect& M);

 protected:
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;

 private:
  bool FChecked = true;
};
