// A level as its author writes it: a readable text with a tile grid and entity lines, in the
// order the game creates things. Writing it as a ".map" hides the file's reversed sections and
// its type bits; reading a ".map" back goes through the game's own loader.
#pragma once

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/MapLoader.h"

class TLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TLevelSource {
  std::string Title;
  int32_t Width = 800;
  int32_t Height = 600;
  std::vector<std::string> Params;  // file order: max active, unused, cloud image, extras
  std::string Background;
  // Creation order (also file order).
  std::vector<TBlockInfo> Blocks;
  std::vector<TFruitInfo> Fruits;
  // Creation order: the first entries start active, the player start is Kind -1. Each Path is
  // in patrol order (Path[0] is the first waypoint).
  std::vector<TEnemyInfo> Entries;
  // Source line of each block, fruit and entry (0 when it came from a map file).
  std::vector<int> BlockLines, FruitLines, EntryLines;
};

// Parses the text; throws TLevelError with "Name:line: why".
TLevelSource ParseLevelSource(const std::string& Text, const std::string& Name);

// The rules our own levels keep (the game loads more than this): a decimal max-active of at
// least 1, a cloud image, a background, tile kinds 0..7, fruit kinds 1..4, enemy kinds 1..8,
// exactly one player start and at least one enemy, every image known, and a safe start: no
// enemy within 150 px of the player's start point, no spring under it or within 64 px of his
// sides. With Images empty the names are not checked. Throws TLevelError.
void CheckOwnLevel(const TLevelSource& Level, const std::set<std::string>& Images, const std::string& Name);

// The ".map" bytes; throws TLevelError when a string or a path does not fit the format.
std::vector<uint8_t> WriteMapBytes(const TLevelSource& Level);

// A loaded map as source, and that source as text.
TLevelSource SourceFromMap(const TMapLoader& Map);
std::string FormatLevelSource(const TLevelSource& Level);

// Tile kind names of the source ("platform", "wall", ...), or the number for other values.
std::string TileKindName(int32_t Kind);

// Image keys of the data manifests: a .json manifest, or every .json in a folder. Keys are
// lower-cased (the game compares names ignoring ASCII case).
std::set<std::string> LoadImageNames(const std::vector<std::string>& Sources);
std::string LowerName(const std::string& S);
