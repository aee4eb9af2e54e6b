// A picture file from arbitrary bytes, decoded through SDL_image as the quit screen decodes its
// pictures: the same bytes under each name the game decodes by (".bmp", ".tga", ".jpg",
// ".png"). A decoded picture is whole and within the size cap; loaded as the quit screen's
// background it fills its texture or fails cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/GfxImage.h"
#include "platform/Picture.h"
#include "support/FuzzDevice.h"
#include "support/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  for (const char* name : {"picture.bmp", "picture.tga", "picture.jpg", "picture.png"}) {
    const std::string file = WriteFuzzFile(name, Data, Size);
    TBitmap32 bitmap;
    if (!LoadPictureFile(file, bitmap)) {
      if (bitmap.Width != 0 || bitmap.Height != 0 || !bitmap.Pixels.empty()) std::abort();
      continue;
    }
    if (bitmap.Width < 1 || bitmap.Height < 1 || bitmap.Width > MaxPictureSide || bitmap.Height > MaxPictureSide ||
        bitmap.Pixels.size() != static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height))
      std::abort();
    TGfxImage background(FuzzDevice());
    background.SetSize(1024, 1024);
    background.SetTextureCount(1);
    background.SetPatternCount(1);
    background.SetImageSize(1, TPoint{800, 600});
    background.SetImageSize(0, TPoint{800, 600});
    background.LoadFromFile(file, false, 0, 0);
  }
  return 0;
}
