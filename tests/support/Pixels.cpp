#include "support/Pixels.h"

#include <cstdlib>

#include "platform/GfxDevice.h"

int32_t TFrame::CountOtherThan(const TRect& R, TColorWord Colour, int32_t Tolerance) const {
  int32_t n = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if (!NearColour(At(x, y), Colour, Tolerance)) ++n;
  return n;
}

TFrame ReadFrame(TGfxDevice& Device) {
  TFrame f;
  if (Device.ReadPixels(f.Pixels)) {
    f.Width = Device.Width;
    f.Height = Device.Height;
  }
  return f;
}

bool NearColour(TColorWord A, TColorWord B, int32_t Tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int32_t a = static_cast<int32_t>((A >> shift) & 0xFF), b = static_cast<int32_t>((B >> shift) & 0xFF);
    if (std::abs(a - b) > Tolerance) return false;
  }
  return true;
}

std::string ColourText(TColorWord C) {
  return std::to_string(C & 0xFF) + "," + std::to_string((C >> 8) & 0xFF) + "," + std::to_string((C >> 16) & 0xFF) +
         "," + std::to_string(C >> 24);
}
