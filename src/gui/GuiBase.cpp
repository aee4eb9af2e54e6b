/*
 * Connects the main window to the GUI tree: input passes through a hook to the window's handlers
 * and then to the taskbar, the root of the tree, while Update and Draw drive that root each frame.
 * The canvas, images and fonts are kept here and also published in GUI-wide references, which
 * drawing uses. One instance may exist at a time, because those references are shared.
 */
#include "gui/GuiBase.h"

#include <stdexcept>

#include "platform/GfxCanvas.h"

namespace {
bool InstanceExists = false;
}

class TGuiBase::THook : public TWindowEvents {
 public:
  THook(TGuiBase& Gui, TWindowEvents& Window) : FGui(Gui), FWindow(Window) {}
  void KeyDown(uint16_t Key, uint8_t Shift) override {
    FWindow.KeyDown(Key, Shift);
    FGui.KeyDown(Key, Shift);
  }
  void KeyUp(uint16_t Key, uint8_t Shift) override {
    FWindow.KeyUp(Key, Shift);
    FGui.KeyUp(Key, Shift);
  }
  void KeyPress(uint8_t Ch) override {
    FWindow.KeyPress(Ch);
    FGui.KeyPress(Ch);
  }
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override {
    FWindow.MouseMove(Shift, X, Y);
    FGui.MouseMove(Shift, X, Y);
  }
  void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override {
    FWindow.MouseDown(Button, Shift, X, Y);
    FGui.MouseDown(Button, Shift, X, Y);
  }
  void Click() override {
    FWindow.Click();
    FGui.Click();
  }
  void DblClick() override {
    FWindow.DblClick();
    FGui.DblClick();
  }
  void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override {
    FWindow.MouseUp(Button, Shift, X, Y);
    FGui.MouseUp(Button, Shift, X, Y);
  }
  // The remaining events concern the window alone and are not passed to the GUI.
  void CloseRequest() override { FWindow.CloseRequest(); }
  void Activate(bool Active) override { FWindow.Activate(Active); }
  void Hidden() override { FWindow.Hidden(); }
  void Exposed() override { FWindow.Exposed(); }

 private:
  TGuiBase& FGui;
  TWindowEvents& FWindow;
};

TGuiBase::TGuiBase(TGfxDevice* Device) : TGfxDeviceSubscriber(Device) {
  // Throwing before the flag is set leaves the existing instance's claim intact, since the
  // destructor does not run for a failed construction.
  if (InstanceExists) throw std::logic_error("TGuiBase: Only one instance of this component is allowed.");
  InstanceExists = true;
  FTaskbar = std::make_unique<TGuiTaskbar>();
}

TGuiBase::~TGuiBase() {
  // The control tree goes first, while the GUI-wide references are still set. Each reference is
  // then cleared only if it still holds this base's object, so a value published by someone else
  // survives.
  FTaskbar.reset();
  if (GuiCanvas == FCanvas) GuiCanvas = nullptr;
  if (GuiImages == FImages) GuiImages = nullptr;
  if (GuiFonts == FFonts) GuiFonts = nullptr;
  if (GuiDevice == PublisherDevice()) GuiDevice = nullptr;
  InstanceExists = false;
}

void TGuiBase::SetCanvas(TGfxCanvas* Value) {
  FCanvas = Value;
  GuiCanvas = Value;
}

void TGuiBase::SetImages(TGfxImages* Value) {
  FImages = Value;
  GuiImages = Value;
}

void TGuiBase::SetFonts(TGfxFonts* Value) {
  FFonts = Value;
  GuiFonts = Value;
}

void TGuiBase::Update() { FTaskbar->Update(); }

void TGuiBase::Draw() {
  TGfxDevice* D = PublisherDevice();
  // Refreshed before the early return, so the shared reference also becomes null once the device
  // is gone.
  if (GuiDevice != D) GuiDevice = D;
  if (D == nullptr || GuiCanvas == nullptr) return;
  // The caller's clipping is put back after painting, so whatever is drawn after the GUI is not
  // affected by it.
  const TRect Saved = GuiCanvas->GetClipping();
  GuiCanvas->SetClipping(TRect{0, 0, D->Width, D->Height});
  // Bounds values are addressed by index: 0 and 1 are the origin, 2 the width and 3 the height.
  FTaskbar->SetBoundsValue(0, 0);
  FTaskbar->SetBoundsValue(1, 0);
  FTaskbar->SetBoundsValue(2, D->Width);
  FTaskbar->SetBoundsValue(3, D->Height);
  FTaskbar->Paint();
  GuiCanvas->SetClipping(Saved);
}

void TGuiBase::MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  FTaskbar->MouseDown(static_cast<int32_t>(Button), Shift, X, Y);
}
void TGuiBase::MouseMove(uint8_t Shift, int32_t X, int32_t Y) { FTaskbar->MouseMove(Shift, X, Y); }
void TGuiBase::MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  FTaskbar->MouseUp(static_cast<int32_t>(Button), Shift, X, Y);
}
void TGuiBase::Click() { FTaskbar->Click(); }
void TGuiBase::DblClick() { FTaskbar->DblClick(); }
void TGuiBase::KeyDown(uint16_t Key, uint8_t Shift) { FTaskbar->KeyDown(Key, Shift); }
void TGuiBase::KeyUp(uint16_t Key, uint8_t Shift) { FTaskbar->KeyUp(Key, Shift); }
void TGuiBase::KeyPress(uint8_t Ch) { FTaskbar->KeyPress(Ch); }

TWindowEvents& TGuiBase::HookFormEvents(TWindowEvents& Window) {
  // Replacing the hook destroys the previous one, so the window pump must switch to the new
  // reference. The hook stores Window by reference, so Window has to outlive it.
  FHook = std::make_unique<THook>(*this, Window);
  return *FHook;
}
