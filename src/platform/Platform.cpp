#include "platform/Platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool PlatformInit() {
  // Both must be set before SDL_Init: SIGINT/SIGTERM are the game's own, and the last window's
  // close must reach the close question rather than post a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
    return false;
  }
  // Left to itself SDL falls back to a driver without a screen, and the game would run unseen
  // until killed. Asked for by name (tests, screenshots) such a driver is fine.
  if (HeadlessVideoDriver() && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "No display found (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    SDL_Quit();
    return false;
  }
  return true;
}

void PlatformQuit() { SDL_Quit(); }

bool HeadlessVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}
