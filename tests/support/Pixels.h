// Pixel checks on a frame read back from the device (colour words, red in the low byte).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/geometry/Geometry.h"

struct TFrame {
  int32_t Width = 0, Height = 0;
  std::vector<TColorWord> Pixels;
  TColorWord At(int32_t X, int32_t Y) const { return Pixels[static_cast<size_t>(Y) * size_t(Width) + size_t(X)]; }
  // Pixels in the rectangle (right and bottom exclusive) whose colour is not Colour.
  int32_t CountOtherThan(const TRect& R, TColorWord Colour, int32_t Tolerance = 0) const;
};

class TGfxDevice;
// The device's current frame; Width 0 when it cannot be read.
TFrame ReadFrame(TGfxDevice& Device);

// Each of red, green, blue and alpha within Tolerance.
bool NearColour(TColorWord A, TColorWord B, int32_t Tolerance);
// "r,g,b,a" for failure messages.
std::string ColourText(TColorWord C);
