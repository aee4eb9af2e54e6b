// The toolkit's window: a caption strip to drag it by, a background image tinted by Bkgrnd over
// the rest, and a margin kept free at the right and bottom. Focusing it, or anything inside
// it, brings it in front of its siblings.
#pragma once

#include <string>

#include "gui/GuiControl.h"

class TGuiForm : public TGuiControl {
 public:
  TGuiForm();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;
  TGuiFill* GetFillProperty(int32_t Id) override;
  void SetFillProperty(int32_t Id, const TGuiFill& Source) override;
  TGuiFont* GetFontProperty(int32_t Id) override;
  void SetFontProperty(int32_t Id, const TGuiFont& Source) override;

  void SetFocus() override;
  bool IsFormWindow() const override { return true; }

  int32_t CaptSize = 20;  // height of the strip; 0 or less: no strip and no dragging
  TGuiFill CaptActive;
  TGuiFill CaptUnactive;
  int32_t ShadowSize = 4;  // margin left free at the right and bottom
  int32_t ImageIndex = -1;  // background image in GuiImages
  int32_t ImagePattern = 0;
  // Kept for the screen file; not drawn.
  std::string Caption = "TGuiForm";
  TGuiFill IconFill;
  int32_t IconIndex = -1;
  int32_t IconPattern = 0;
  int32_t IconWidth = 12;
  int32_t IconHeight = 12;
  int32_t CaptAdjust = 0;
  TGuiFont FontActive;
  TGuiFont FontUnactive;
  TColorWord ShadowColor = 0x40000000;

  // Drag state: the pointer (absolute) and the form's Left and Top when the drag began.
  TPoint DragPointer;
  TPoint DragOrigin;
  bool Dragging = false;

  // Absolute rectangles of the strip and of the area the background image covers.
  TRect CaptionRect() const;
  TRect ClientRect() const;

 protected:
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;
};
