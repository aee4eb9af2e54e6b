// Lays frames out into textures and writes them as an image record: a 33-byte header (format,
// pattern, visible, pattern count, texture size and count), then every texture row in the format.
#pragma once

#include <cstdint>
#include <vector>

#include "Manifest.h"
#include "Raster.h"

struct TImageGeometry {
  int32_t Format = 5;
  TSize2 Pattern;
  TSize2 Visible;
  int32_t PatternCount = 0;
  TSize2 Texture;
  int32_t TextureCount = 0;

  int32_t PatternsPerRow() const { return Texture.W / Pattern.W; }
  int32_t PatternsPerTexture() const { return PatternsPerRow() * (Texture.H / Pattern.H); }
};

// Fills in the manifest's defaults for frames of Visible size and checks that the layout holds
// (visible within pattern within texture, every pattern in a texture). Throws TDataError.
TImageGeometry CompleteGeometry(const TImageEntry& E, TSize2 Visible, int32_t FramesAvailable);

// Cuts a picture into frames of Visible size, row by row, the partial edges left out.
std::vector<TRaster> CutFrames(const TRaster& Picture, TSize2 Visible);

// Frame i becomes pattern i, its visible area centred in its cell; unused texels are transparent.
std::vector<uint8_t> EncodeImageRecord(const TImageGeometry& G, const std::vector<TRaster>& Frames);

// The header fields of an image record as stored (for listing); false when too short.
bool DecodeImageHeader(const uint8_t* Data, size_t Size, TImageGeometry& G);
