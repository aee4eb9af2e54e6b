// Where the hit boxes of an engine's sprites lie: square cells, each listing the sprites whose
// box, as last noted, reaches into it, so that finding what meets a box looks only near it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/geometry/Geometry.h"

class TSprite;

class TSpriteGrid {
 public:
  // Places S by its hit box now; nothing to do when the box is the one last noted.
  void Note(TSprite& S);
  void Forget(TSprite& S);
  void Clear();
  // Every sprite, noted or among Extra, whose box may meet Area: each once, in no order. Noted
  // ones by their noted box, so a caller tests the box as it is now.
  void Near(const TRect& Area, const std::vector<TSprite*>& Extra, std::vector<TSprite*>& Out);

 private:
  struct TSpan {
    int32_t X0, Y0, X1, Y1;  // cells, inclusive
  };
  static constexpr int CellShift = 6;  // 64 px
  // A box over more cells than this is kept apart and looked at by every search.
  static constexpr int64_t MaxCells = 256;

  static TSpan SpanOf(const TRect& R);
  static bool Wide(const TSpan& S);
  static uint64_t Key(int32_t X, int32_t Y);
  void Insert(TSprite& S, const TSpan& Span);
  void Erase(TSprite& S, const TSpan& Span);
  void Take(TSprite* S, std::vector<TSprite*>& Out);

  std::unordered_map<uint64_t, std::vector<TSprite*>> FCells;
  std::vector<TSprite*> FWide;
  uint64_t FSearch = 0;
};
