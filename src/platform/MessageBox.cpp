#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/GfxDevice.h"
#include "platform/Platform.h"

bool SdlMessageBox::Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) {
  std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
  // Headless drivers have no screen to put a box on (and SDL would try X11 regardless): stderr is
  // where the text goes, and nothing else could show it.
  if (HeadlessVideoDriver()) return true;
  const Uint32 flags = Kind == TMessageKind::mkError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  // Over its window SDL uses its own X11 box only: without a parent it would try zenity after it,
  // and report that one's failure in place of the X11 box's own.
  SDL_Window* parent = FOwner ? FOwner->Window() : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, Caption.c_str(), Text.c_str(), parent) == 0) return true;
  std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
  return false;
}
