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

// A reader that fills what lies past the end of the file with zeros. The PNG decoder goes on after
// a short read with whatever its buffer held, so a chunk claiming more bytes than the file has
// makes it read the same chunk header again and again, for ever; zeros end it at an invalid chunk.
size_t ReadZeroFilled(SDL_RWops* Self, void* Into, size_t Size, size_t Count) {
  auto* file = static_cast<SDL_RWops*>(Self->hidden.unknown.data1);
  const size_t got = SDL_RWread(file, Into, Size, Count);
  if (got < Count) std::memset(static_cast<uint8_t*>(Into) + got * Size, 0, (Count - got) * Size);
  return got;
}

SDL_RWops* ZeroFilledPastEnd(SDL_RWops* File) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_RWclose(File);
    return nullptr;
  }
  rw->hidden.unknown.data1 = File;
  rw->size = [](SDL_RWops* Self) { return SDL_RWsize(static_cast<SDL_RWops*>(Self->hidden.unknown.data1)); };
  rw->seek = [](SDL_RWops* Self, Sint64 Offset, int Whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(Self->hidden.unknown.data1), Offset, Whence);
  };
  rw->read = &ReadZeroFilled;
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* Self) {
    const int rc = SDL_RWclose(static_cast<SDL_RWops*>(Self->hidden.unknown.data1));
    SDL_FreeRW(Self);
    return rc;
  };
  return rw;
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
  SDL_RWops* file = SDL_RWFromFP(f, SDL_TRUE);
  if (!file) {
    std::fclose(f);
    return false;
  }
  SDL_RWops* rw = ZeroFilledPastEnd(file);
  if (!rw) return false;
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
