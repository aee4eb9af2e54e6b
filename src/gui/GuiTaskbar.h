// The root of the GUI tree: spans the device, turns window input into GUI events, decides who
// receives each mouse event (hit, capture while a button is held, hover with enter and leave,
// focus on press), sends keys down the focused chain, and loads the screen file.
#pragma once

#include <string>

#include "gui/GuiControl.h"

class TGuiTaskbar : public TGuiControl {
 public:
  TPoint LastPoint;
  TGuiMouseButton LastButton = gbLeft;
  TGuiShift LastShift = 0;

  TGuiControl* HoverControl() const { return FHoverControl; }
  TGuiControl* CaptureControl() const { return FCaptureControl; }
  // Presses on a control minus releases; 0 or below is no capture. A release whose press hit
  // nothing still counts, so it can go below 0.
  int32_t CaptureCount() const { return FCaptureCount; }

  // Window button numbers 0 left, 1 right, 2 middle; anything else is no button.
  void MouseDown(int32_t Button, TGuiShift Shift, int32_t X, int32_t Y);
  void MouseMove(TGuiShift Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, TGuiShift Shift, int32_t X, int32_t Y);
  // At the last recorded point, button and shift.
  void Click();
  void DblClick();
  void KeyDown(uint16_t Key, TGuiShift Shift);
  void KeyUp(uint16_t Key, TGuiShift Shift);
  void KeyPress(uint8_t Character);

  // Over no screen: nullptr (the root itself counts as none).
  TGuiControl* ControlAt(const TPoint& P) override;

  // False when the file cannot be read or does not load completely; the controls read before
  // a failure stay.
  bool LoadFromFile(const std::string& FileName);

 protected:
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;
  void DoKeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) override;
  void ForgetControl(TGuiControl* C) override;

 private:
  TGuiControl* FHoverControl = nullptr;
  TGuiControl* FCaptureControl = nullptr;
  int32_t FCaptureCount = 0;
  TGuiControl* FDispatchHit = nullptr;
};
