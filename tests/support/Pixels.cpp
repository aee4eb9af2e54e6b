/*
 * Reads frames back from the device and compares them pixel by pixel. Both counting functions rely
 * on NearColour, and DiffText words the result of CompareFrames for a failure message.
 */
#include "support/Pixels.h"

#include <cstdlib>

#include "platform/GfxDevice.h"

// The rectangle must lie inside the frame, as At does not check its bounds.
int32_t TFrame::CountOtherThan(const TRect& R, TColorWord Colour, int32_t Tolerance) const {
  int32_t n = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if (!NearColour(At(x, y), Colour, Tolerance)) ++n;
  return n;
}

// A failed read leaves both sizes 0. Two such frames compare as equal, so a test should check
// Width first.
TFrame ReadFrame(TGfxDevice& Device) {
  TFrame f;
  if (Device.ReadPixels(f.Pixels)) {
    f.Width = Device.Width;
    f.Height = Device.Height;
  }
  return f;
}

TFrameDiff CompareFrames(const TFrame& A, const TFrame& B, int32_t Tolerance) {
  TFrameDiff d;
  if (A.Width != B.Width || A.Height != B.Height || A.Pixels.size() != B.Pixels.size()) {
    // -1 rather than 0, so that a check for no differences fails.
    d.Count = -1;
    return d;
  }
  for (size_t i = 0; i < A.Pixels.size(); ++i) {
    if (NearColour(A.Pixels[i], B.Pixels[i], Tolerance)) continue;
    // Only the first difference in row order is kept: at width 800, index 1605 is (5, 2).
    if (d.Count++ == 0) {
      d.X = static_cast<int32_t>(i % size_t(A.Width));
      d.Y = static_cast<int32_t>(i / size_t(A.Width));
      d.A = A.Pixels[i];
      d.B = B.Pixels[i];
    }
  }
  return d;
}

std::string DiffText(const TFrameDiff& D) {
  if (D.Count < 0) return "the frames differ in size";
  if (D.Count == 0) return "no pixel differs";
  return std::to_string(D.Count) + " pixels differ, the first at (" + std::to_string(D.X) + ", " + std::to_string(D.Y) +
         "): " + ColourText(D.A) + " against " + ColourText(D.B);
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
