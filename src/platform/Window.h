// Window events and input as the game sees them: Windows virtual-key codes, key-press
// characters, and the mouse order down, click, up (a double click: double click, then down with
// the double-click flag, then up, and no click). TWindowEvents is what the main window implements.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

union SDL_Event;
class TGfxDevice;

// Shift byte: bit 0 Shift, 1 Alt, 2 Ctrl, 3 left, 4 right, 5 middle button, 6 double click.
enum : uint8_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
  ssDouble = 1 << 6,
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

class TWindowEvents {
 public:
  virtual ~TWindowEvents() = default;
  virtual void KeyDown(uint16_t Key, uint8_t Shift) = 0;
  virtual void KeyUp(uint16_t Key, uint8_t Shift) = 0;
  virtual void KeyPress(uint8_t Ch) = 0;
  virtual void MouseMove(uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void Click() = 0;
  virtual void DblClick() = 0;
  virtual void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void CloseRequest() = 0;          // close box, or SDL's quit for the last window
  virtual void Activate(bool Active) = 0;   // focus gained / lost (minimised counts as lost)
  virtual void Hidden() = 0;
  // The window lost its picture: exposed, shown, resized or re-framed by the window manager.
  virtual void Exposed() = 0;
};

// SDL keycode to virtual-key code (0 when the key has none).
uint16_t VirtualKeyOf(int32_t SdlKeycode);

// Turns one SDL event into calls on Sink. Returns false for events it does not handle.
bool DispatchSdlEvent(const SDL_Event& Event, TGfxDevice* Device, TWindowEvents& Sink);

// Forgets the held mouse buttons and the window's activity (tests start each case afresh).
// The program starts active.
void ResetInputState();

// Drains SDL's event queue into Sink.
void PumpEvents(TGfxDevice* Device, TWindowEvents& Sink);
// Waits up to Ms milliseconds for an event, then drains the queue.
void WaitEvents(TGfxDevice* Device, TWindowEvents& Sink, uint32_t Ms);

// The mouse position in client (logical 800 x 600) coordinates, as the window's last mouse event
// gave it (warps included; outside the window while a held button keeps the events coming).
void GetClientMousePos(TGfxDevice* Device, int32_t& X, int32_t& Y);

// SIGINT, SIGTERM, SIGHUP and SIGQUIT only set a flag that the loop reads; SIGPIPE is ignored.
inline constexpr int TerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
void InstallTerminationHandlers();
bool TerminationRequested();
void ClearTerminationRequest();
