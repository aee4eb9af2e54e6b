// The vertical scroll bar of the list box: two arrow buttons, a track and a thumb whose position
// runs from 0.0 (top) to 1.0 (bottom). Only the list box makes one; the screen file cannot.
#pragma once

#include "gui/GuiControl.h"

class TGuiScroll : public TGuiControl {
 public:
  TGuiScroll();

  TGuiFill ButtonFill;  // face of the arrow buttons and the thumb; hidden hides the buttons
  TColorWord ArrowColor = 0xFFC56A31;
  TGuiFill TrackFill;
  TGuiFill PressedFill;  // face of a held button or the dragged thumb
  bool UpPressed = false;
  bool DownPressed = false;
  bool ThumbDragged = false;
  TPoint DragStart;          // pointer at the last left press
  double DragPosition = 0;   // Position right after the last left press
  double Position = 0.5;
  double SmallStep = 0.1;    // per arrow press
  double LargeStep = 0.25;   // per press on the track
  TGuiNotifyEvent OnChange;  // a press moved the thumb, or the thumb is being dragged
  // Outline of the bar, the track and the thumb; alpha 0 draws none.
  TColorWord BorderColor = 0xFFB99D7F;

  // The parts, in absolute coordinates, for the current bounds and position.
  TRect UpButtonRect() const;
  TRect DownButtonRect() const;
  TRect TrackRect() const;
  TRect ThumbRect() const;
  // Pixels the thumb can travel; 0 or less when the bar is too short for it.
  int32_t Travel() const;

  // 1.0 at or above 1.0, then 0.0 when not above 0.0 (which catches NaN too).
  static double ClampPosition(double P);

 protected:
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;

 private:
  int32_t Side() const { return GuiWrapSub(Width(), 2); }
  void DrawFace(const TRect& Part, bool Pressed);
};
