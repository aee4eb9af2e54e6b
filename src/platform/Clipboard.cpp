/*
 * Copies SDL's clipboard text and releases the buffer with SDL_free.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

std::string SdlClipboard::GetText() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string out(text);
  SDL_free(text);
  return out;
}
