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

// Where two frames of one size differ by more than Tolerance in some channel: how many pixels,
// the first of them and its two colours.
struct TFrameDiff {
  int32_t Count = 0;
  int32_t X = -1, Y = -1;
  TColorWord A = 0, B = 0;
};
TFrameDiff CompareFrames(const TFrame& A, const TFrame& B, int32_t Tolerance);
// "n pixels differ, the first at (x, y): r,g,b,a against r,g,b,a", for failure messages.
std::string DiffText(const TFrameDiff& D);

// Each of red, green, blue and alpha within Tolerance.
bool NearColour(TColorWord A, TColorWord B, int32_t Tolerance);
// "r,g,b,a" for failure messages.
std::string ColourText(TColorWord C);
