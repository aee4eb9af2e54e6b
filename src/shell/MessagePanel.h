// The game's own message box, for when the desktop shows none: a panel over the frozen frame
// with the caption, the text and an OK button, in the game's font. It takes the window's events
// while it is up; OK, Enter, Space or Esc answer it (a key only when both its press and its
// release came to the panel). The window's other events wait in Held() for the game.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/WindowEventQueue.h"
#include "world/geometry/Geometry.h"

class TGfxCanvas;
class TGfxFont;
class TGfxImage;

class TMessagePanel final : public TWindowEvents {
 public:
  // Pointer: the pointer's picture drawn at the mouse (none: not drawn), HotSpot its tip.
  TMessagePanel(std::string Caption, std::string Text, TGfxFont& Font, const TGfxImage* Pointer, TPoint HotSpot,
                TPoint Mouse);

  void Draw(TGfxCanvas& Canvas) const;
  bool Answered() const { return FAnswered; }
  // Something it shows changed (or the window lost its picture) since Painted.
  bool NeedsPaint() const { return FNeedsPaint; }
  void Painted() { FNeedsPaint = false; }
  TWindowEventQueue& Held() { return FHeld; }

  TRect Box() const { return FBox; }
  TRect OkButton() const { return FOk; }

  void KeyDown(uint16_t Key, uint8_t Shift) override;
  void KeyUp(uint16_t Key, uint8_t Shift) override;
  void KeyPress(uint8_t) override {}
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Click() override {}
  void DblClick() override {}
  void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void CloseRequest() override { FHeld.CloseRequest(); }
  void Activate(bool Active) override { FHeld.Activate(Active); }
  void Hidden() override { FHeld.Hidden(); }
  void Exposed() override { FNeedsPaint = true; }

 private:
  void PointerAt(int32_t X, int32_t Y);
  bool OverOk() const;

  std::string FCaption;
  std::vector<std::string> FLines;
  TGfxFont& FFont;
  const TGfxImage* FPointer;
  TPoint FHotSpot;
  TPoint FMouse;
  double FLineHeight = 0;
  TRect FBox, FOk;
  std::vector<uint16_t> FKeysDown;  // answer keys pressed while the panel was up
  bool FOkHeld = false;
  TWindowEventQueue FHeld;
  bool FAnswered = false;
  bool FNeedsPaint = true;
};
