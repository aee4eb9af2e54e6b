#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

void SdlMessageBox::Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) {
  std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
  // Headless drivers have no screen to put a box on (and SDL would try X11 regardless).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return;
  const Uint32 flags = Kind == TMessageKind::mkError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, Caption.c_str(), Text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
}
