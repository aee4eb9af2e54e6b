// The GUI on the main window: owns the root, publishes the canvas, image list and font list to
// the GUI-wide references, takes the window's input after the window's own handlers, and gives
// the window its per-frame Update and Draw and the front end FindControl.
//
// Hook-up on the main window: create one TGuiBase with the device, set its canvas, images and
// fonts, load the screen file through Taskbar()->LoadFromFile, and pump window events into
// HookFormEvents(window) instead of into the window itself; call Update and Draw every frame
// of the states that show the GUI.
#pragma once

#include <memory>
#include <string_view>

#include "gui/GuiTaskbar.h"
#include "platform/GfxDevice.h"
#include "platform/Window.h"

class TGfxCanvas;
class TGfxFonts;
class TGfxImages;

class TGuiBase : public TGfxDeviceSubscriber {
 public:
  // Throws std::logic_error when another GUI base exists.
  explicit TGuiBase(TGfxDevice* Device);
  ~TGuiBase() override;

  TGfxCanvas* Canvas() const { return FCanvas; }
  TGfxImages* Images() const { return FImages; }
  TGfxFonts* Fonts() const { return FFonts; }
  // Each also writes the GUI-wide reference (nullptr included).
  void SetCanvas(TGfxCanvas* Value);
  void SetImages(TGfxImages* Value);
  void SetFonts(TGfxFonts* Value);

  TGuiTaskbar* Taskbar() const { return FTaskbar.get(); }
  TGuiControl* FindControl(std::string_view Name) const { return FTaskbar->FindControl(Name); }

  void Update();
  // Sizes the root to the device and paints the tree, clipped to the device. Skipped while
  // there is no device or canvas.
  void Draw();

  // Window input, each called after the window's own handler for the same event.
  void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void Click();
  void DblClick();
  void KeyDown(uint16_t Key, uint8_t Shift);
  void KeyUp(uint16_t Key, uint8_t Shift);
  void KeyPress(uint8_t Ch);

  // An event sink that hands every event to Window first and then, for input, to the GUI.
  // Owned by the GUI base; valid until the next call or the base's end.
  TWindowEvents& HookFormEvents(TWindowEvents& Window);

 private:
  class THook;
  TGfxCanvas* FCanvas = nullptr;
  TGfxImages* FImages = nullptr;
  TGfxFonts* FFonts = nullptr;
  std::unique_ptr<TGuiTaskbar> FTaskbar;
  std::unique_ptr<THook> FHook;
};
