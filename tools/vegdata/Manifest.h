// An archive manifest: the records of one archive in table order, read from JSON.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

struct TSize2 {
  int32_t W = 0;
  int32_t H = 0;
};

// A picture cut into frames of the visible size (row by row), each frame centred in its pattern
// cell, cells laid out row by row into equal textures.
struct TImageEntry {
  std::filesystem::path Source;  // .svg or .png
  TSize2 RenderSize;             // SVG only: size to render at; 0 = the drawing's own size
  TSize2 Visible;                // 0 = the whole picture
  TSize2 Pattern;                // 0 = the visible size
  int32_t PatternCount = 0;      // 0 = every frame of the picture
  TSize2 Texture;                // 0 = all patterns in one row
  int32_t TextureCount = 0;      // 0 = as many as the patterns need
  int32_t Format = 5;
};

// A bitmap font rasterised from a TrueType face; glyph i is character First + i.
struct TFontEntry {
  std::filesystem::path Face;
  int32_t PixelSize = 0;
  int32_t First = 32;
  int32_t Last = 255;
  int32_t GlyphSpacing = 0;
  uint32_t TopColor = 0xFFFFFFFF;  // ARGB, the fill at the top of the line
  uint32_t BottomColor = 0xFFFFFFFF;
  int32_t OutlineWidth = 0;
  uint32_t OutlineColor = 0xFF000000;
  int32_t TextureWidth = 512;
  int32_t Format = 5;
};

// Bytes stored as they are.
struct TRawEntry {
  std::filesystem::path File;
  int32_t Type = 0;
};

struct TManifestRecord {
  std::string Key;
  int Line = 0;  // where the record starts in its manifest
  std::variant<TImageEntry, TFontEntry, TRawEntry> Entry;
};

struct TManifest {
  std::vector<TManifestRecord> Records;
};

// Where relative paths of a manifest resolve.
struct TManifestPaths {
  std::filesystem::path SourceDir;  // sources: relative to the manifest's folder
  std::filesystem::path GenDir;     // "gen:" files: the build's generated-data folder
  std::filesystem::path FontDir = "/usr/share/fonts/truetype/dejavu";
};

// Parses and checks a manifest; throws TDataError naming the record at fault and its line.
TManifest ParseManifest(const std::string& Text, const TManifestPaths& Paths);
TManifest LoadManifest(const std::filesystem::path& File, const TManifestPaths& Paths);
