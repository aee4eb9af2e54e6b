// The level map file: a plain little-endian stream of strings, counts and entries, read into
// records. Blocks, fruits, enemies and each enemy's waypoints are stored reversed (the first
// entry in the file becomes the last element); Params keep file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/geometry/Geometry.h"

struct TMapInfo {
  int32_t Width = 800;
  int32_t Height = 600;
  std::string Background;
  std::string Title;
  std::vector<std::string> Params;
};

struct TBlockInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0;
  std::string Image;
};

struct TFruitInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Reserved = 0;
};

// Kind -1 is the player's start; otherwise bits 0-3 are the enemy kind and 0x20, 0x40, 0x80
// the chase, follow-vertically and always-act bits of the file.
struct TEnemyInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Param = 0;
  std::vector<TPoint> Path;
};

inline constexpr int32_t MapPlayerStartKind = -1;
inline constexpr int32_t MapTypeChase = 0x20;
inline constexpr int32_t MapTypeFollowVertical = 0x40;
inline constexpr int32_t MapTypeAlwaysAct = 0x80;

class TMapLoader {
 public:
  TMapInfo Info;
  std::vector<TBlockInfo> Blocks;
  std::vector<TFruitInfo> Fruits;
  std::vector<TEnemyInfo> Enemies;
  // Why the last load or check failed; empty after a success.
  std::string LastError;

  TMapLoader() { Clear(); }

  // Width 800, Height 600, everything else empty.
  void Clear();

  // Reads the whole file; every count is checked against the bytes left before anything is
  // allocated and a short file fails. Never throws. On failure the loader is left cleared.
  bool LoadFromFile(const std::string& FileName);
  bool LoadFromBytes(const uint8_t* Data, size_t Size);

  // What a level needs beyond a readable file: at least 3 Params, Params[0] a decimal integer,
  // and every enemy entry either the player start or of kind 1..8 in its low four bits.
  bool CheckLevel();
};

// Params[0] as the level reads it: an optional sign and decimal digits, within Int32.
bool ParseMapDecimal(const std::string& Text, int32_t& Value);
