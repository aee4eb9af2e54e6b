// A picture in memory: straight (not premultiplied) ARGB pixels, row by row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct TRaster {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;

  TRaster() = default;
  TRaster(int32_t W, int32_t H) : Width(W), Height(H), Pixels(static_cast<size_t>(W) * H, 0) {}
  uint32_t& At(int32_t X, int32_t Y) { return Pixels[static_cast<size_t>(Y) * Width + X]; }
  uint32_t At(int32_t X, int32_t Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
};

// Throws TDataError unless File is a regular file (sources are checked before a library reads them).
void RequireSource(const std::filesystem::path& File);
// Renders an SVG drawing scaled to Width x Height (0 x 0: its own size). Throws TDataError.
TRaster RenderSvg(const std::filesystem::path& File, int32_t Width, int32_t Height);
// Reads a PNG picture at its own size. Throws TDataError.
TRaster LoadPng(const std::filesystem::path& File);
