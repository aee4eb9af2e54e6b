// The platform's 32-bit bitmap and picture-file loader, as the image code sees them.
#pragma once

#if __has_include("platform/Picture.h")
#include "platform/Picture.h"
#else
#include <cstdint>
#include <string>
#include <vector>
// Stand-in until the platform's picture loader is in the tree: same layout, no loading.
struct TBitmap32 {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};
inline bool LoadPictureFile(const std::string&, TBitmap32&) { return false; }
#endif
