#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "platform/GamePath.h"
#include "platform/RegularFile.h"

namespace {

const char* TypeOfExtension(std::string Ext) {
  for (char& c : Ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (Ext == ".bmp") return "BMP";
  if (Ext == ".tga") return "TGA";
  if (Ext == ".jpg" || Ext == ".jpeg") return "JPG";
  if (Ext == ".png") return "PNG";
  return nullptr;
}

}  // namespace

bool LoadPictureFile(const std::string& FileName, TBitmap32& Out) {
  Out = TBitmap32{};
  const std::string path = ResolveGamePath(FileName);
  const char* type = TypeOfExtension(std::filesystem::path(path).extension().string());
  if (!type) return false;
  // Only a regular file reaches the decoders (a FIFO would block them, a folder confuse them).
  uint64_t size = 0;
  FILE* f = OpenRegularFile(path, size);
  if (!f) return false;
  SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
  if (!rw) {
    std::fclose(f);
    return false;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) return false;
  // Before any conversion or copy: a small file can decode to a huge picture.
  if (loaded->w > MaxPictureSide || loaded->h > MaxPictureSide) {
    SDL_FreeSurface(loaded);
    return false;
  }
  // ARGB8888 as a 32-bit value is 0xAARRGGBB, the bitmap's own layout.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  bool ok = s->w > 0 && s->h > 0 && SDL_LockSurface(s) == 0;
  if (ok) {
    Out.Width = s->w;
    Out.Height = s->h;
    Out.Pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&Out.Pixels[static_cast<size_t>(y) * size_t(s->w)], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  size_t(s->w) * 4);
    SDL_UnlockSurface(s);
  }
  SDL_FreeSurface(s);
  if (!ok) Out = TBitmap32{};
  return ok;
}
