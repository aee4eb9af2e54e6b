#include "platform/Window.h"

#include <SDL.h>

#include <signal.h>

#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstring>

#include "platform/GfxDevice.h"
#include "world/geometry/Geometry.h"

namespace {

struct TInputState {
  uint8_t Buttons = 0;          // ssLeft / ssRight / ssMiddle held
  uint8_t DoublePress = 0;      // the same bits: the press that is held was a double click
  bool Active = true;
  bool HasMouse = false;        // a mouse event has given the position below
  int32_t MouseX = 0, MouseY = 0;
};

TInputState gInput;

volatile std::sig_atomic_t gTerminate = 0;

extern "C" void OnTerminationSignal(int) { gTerminate = 1; }

// The window's own mouse events say where the pointer is (a warp sends one too), already in
// client coordinates.
void NoteMouse(int32_t X, int32_t Y) {
  gInput.HasMouse = true;
  gInput.MouseX = X;
  gInput.MouseY = Y;
}

uint8_t ModShift(Uint16 Mod) {
  uint8_t s = 0;
  if (Mod & KMOD_SHIFT) s |= ssShift;
  if (Mod & KMOD_ALT) s |= ssAlt;
  if (Mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

bool ButtonOf(Uint8 SdlButton, TMouseButton& Button, uint8_t& Bit) {
  switch (SdlButton) {
    case SDL_BUTTON_LEFT: Button = TMouseButton::mbLeft; Bit = ssLeft; return true;
    case SDL_BUTTON_RIGHT: Button = TMouseButton::mbRight; Bit = ssRight; return true;
    case SDL_BUTTON_MIDDLE: Button = TMouseButton::mbMiddle; Bit = ssMiddle; return true;
    default: return false;
  }
}

void SetActive(bool Active, TWindowEvents& Sink) {
  // Like the application activation message: sent on a change only.
  if (gInput.Active == Active) return;
  gInput.Active = Active;
  Sink.Activate(Active);
}

// UTF-8 text to the characters of the Latin-1 range; others are not typeable in the game.
void SendText(const char* Text, TWindowEvents& Sink) {
  const auto* p = reinterpret_cast<const unsigned char*>(Text);
  while (*p) {
    uint32_t cp;
    int extra;
    if (*p < 0x80) cp = *p, extra = 0;
    else if ((*p & 0xE0) == 0xC0) cp = *p & 0x1F, extra = 1;
    else if ((*p & 0xF0) == 0xE0) cp = *p & 0x0F, extra = 2;
    else if ((*p & 0xF8) == 0xF0) cp = *p & 0x07, extra = 3;
    else {
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
    }
    if (ok && cp >= 32 && cp <= 255 && cp != 127) Sink.KeyPress(static_cast<uint8_t>(cp));
  }
}

}  // namespace

uint16_t VirtualKeyOf(int32_t K) {
  if (K >= SDLK_a && K <= SDLK_z) return static_cast<uint16_t>('A' + (K - SDLK_a));
  if (K >= SDLK_0 && K <= SDLK_9) return static_cast<uint16_t>('0' + (K - SDLK_0));
  if (K >= SDLK_F1 && K <= SDLK_F12) return static_cast<uint16_t>(112 + (K - SDLK_F1));
  if (K >= SDLK_KP_1 && K <= SDLK_KP_9) return static_cast<uint16_t>(97 + (K - SDLK_KP_1));
  switch (K) {
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_TAB: return 9;
    case SDLK_BACKSPACE: return 8;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

bool DispatchSdlEvent(const SDL_Event& E, TGfxDevice*, TWindowEvents& Sink) {
  switch (E.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint16_t key = VirtualKeyOf(E.key.keysym.sym);
      if (key == 0) return false;
      const uint8_t shift = static_cast<uint8_t>(ModShift(E.key.keysym.mod) | gInput.Buttons);
      if (E.type == SDL_KEYUP) {
        Sink.KeyUp(key, shift);
        return true;
      }
      Sink.KeyDown(key, shift);  // autorepeat included: the edit keys rely on it
      // Text input carries no control characters; these come from their keys, as on Windows.
      if (key == 8 || key == 9 || key == 13 || key == 27) Sink.KeyPress(static_cast<uint8_t>(key));
      return true;
    }
    case SDL_TEXTINPUT:
      SendText(E.text.text, Sink);
      return true;
    case SDL_MOUSEMOTION:
      NoteMouse(E.motion.x, E.motion.y);
      Sink.MouseMove(static_cast<uint8_t>(ModShift(SDL_GetModState()) | gInput.Buttons), E.motion.x, E.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN: {
      TMouseButton button;
      uint8_t bit;
      NoteMouse(E.button.x, E.button.y);
      if (!ButtonOf(E.button.button, button, bit)) return false;
      // Windows counts presses in pairs: the second of each pair is the double click.
      const bool dbl = E.button.clicks >= 2 && E.button.clicks % 2 == 0;
      gInput.Buttons |= bit;
      if (dbl) gInput.DoublePress |= bit;
      else gInput.DoublePress &= static_cast<uint8_t>(~bit);
      uint8_t shift = static_cast<uint8_t>(ModShift(SDL_GetModState()) | gInput.Buttons);
      if (dbl) {
        if (button == TMouseButton::mbLeft) Sink.DblClick();
        shift |= ssDouble;
      }
      Sink.MouseDown(button, shift, E.button.x, E.button.y);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      TMouseButton button;
      uint8_t bit;
      NoteMouse(E.button.x, E.button.y);
      if (!ButtonOf(E.button.button, button, bit)) return false;
      const bool wasDouble = (gInput.DoublePress & bit) != 0;
      gInput.Buttons &= static_cast<uint8_t>(~bit);
      gInput.DoublePress &= static_cast<uint8_t>(~bit);
      const int32_t x = E.button.x, y = E.button.y;
      // The pointer is captured while a button is held: only a release over the client area clicks.
      if (button == TMouseButton::mbLeft && !wasDouble && x >= 0 && x < 800 && y >= 0 && y < 600) Sink.Click();
      Sink.MouseUp(button, static_cast<uint8_t>(ModShift(SDL_GetModState()) | gInput.Buttons), x, y);
      return true;
    }
    case SDL_QUIT:
      Sink.CloseRequest();
      return true;
    case SDL_RENDER_DEVICE_RESET:
      // SDL keeps no texture through this; the Linux renderers are not known to send it.
      std::fprintf(stderr, "The renderer was reset; pictures may be missing until restart\n");
      return true;
    case SDL_WINDOWEVENT:
      switch (E.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Sink.CloseRequest(); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true, Sink); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: SetActive(false, Sink); return true;
        case SDL_WINDOWEVENT_HIDDEN: Sink.Hidden(); return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: Sink.Exposed(); return true;
        default: return false;
      }
    default:
      return false;
  }
}

void ResetInputState() { gInput = TInputState{}; }

void PumpEvents(TGfxDevice* Device, TWindowEvents& Sink) {
  // Characters arrive only while text input is on; it is the game's only keyboard text source.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) DispatchSdlEvent(e, Device, Sink);
}

void WaitEvents(TGfxDevice* Device, TWindowEvents& Sink, uint32_t Ms) {
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(Ms))) DispatchSdlEvent(e, Device, Sink);
  PumpEvents(Device, Sink);
}

void GetClientMousePos(TGfxDevice* Device, int32_t& X, int32_t& Y) {
  if (gInput.HasMouse) {
    X = gInput.MouseX;
    Y = gInput.MouseY;
    return;
  }
  // Before the first mouse event: where SDL last saw the pointer over the window.
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  SDL_Renderer* r = Device ? Device->Renderer() : nullptr;
  if (!r) {
    X = wx;
    Y = wy;
    return;
  }
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(r, wx, wy, &lx, &ly);
  X = TruncSat(std::floor(lx));
  Y = TruncSat(std::floor(ly));
}

void InstallTerminationHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  // A closed terminal or a dropped SSH session (SIGHUP) and SIGQUIT end the game like SIGTERM,
  // with the settings saved.
  for (int sig : TerminationSignals) sigaction(sig, &sa, nullptr);
  // A peer that hangs up on a socket write must not kill the game: the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
}

bool TerminationRequested() { return gTerminate != 0; }

void ClearTerminationRequest() { gTerminate = 0; }
