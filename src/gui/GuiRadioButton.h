// A round option button with a caption; checking one unchecks the siblings of its group.
#pragma once

#include <string>

#include "gui/GuiControl.h"

class TGuiRadioButton : public TGuiControl {
 public:
  TGuiRadioButton();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;

  TColorWord CheckColor = 0xFFD82F3A;
  TColorWord BorderColor = 0xFFB99D7F;
  TColorWord OverColor = 0x80FC97B2;
  int32_t TextAdjust = 0;
  int32_t HorizSpace = 2;
  // Buttons of one parent with the same group number exclude each other.
  int32_t GroupIndex = 0;
  bool Pressed = false;
  std::string Caption = "TGuiRadioButton";
  TGuiNotifyEvent OnChange;

  bool Checked() const { return FChecked; }
  // Checking sweeps the group first (their OnChange runs first), then this OnChange on a change.
  void SetChecked(bool Value);

 protected:
  void DoAttach() override;
  void DoDetach() override;
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;

 private:
  void UncheckGroup();
  bool FChecked = false;
};
