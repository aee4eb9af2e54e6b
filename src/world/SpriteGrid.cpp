/*
 * Files sprites under the square cells their hit boxes reach, so that a search gathers candidates
 * from a few cells. Note and Forget erase by the box saved in the sprite, not its present one, so
 * the cells emptied are those once filled. Near stamps each sprite with the search's number and
 * leaves the exact test to its caller.
 */
#include "world/SpriteGrid.h"

#include <algorithm>

#include "world/SpriteEngine.h"

namespace {

// Order in a cell means nothing, so the last entry fills the gap.
void RemoveOne(std::vector<TSprite*>& V, const TSprite* S) {
  auto It = std::find(V.begin(), V.end(), S);
  if (It == V.end()) return;
  *It = V.back();
  V.pop_back();
}

bool SameRect(const TRect& A, const TRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

}  // namespace

TSpriteGrid::TSpan TSpriteGrid::SpanOf(const TRect& R) {
  // Either corner may be the smaller one: boxes turned inside out still meet others.
  return {std::min(R.Left, R.Right) >> CellShift, std::min(R.Top, R.Bottom) >> CellShift,
          std::max(R.Left, R.Right) >> CellShift, std::max(R.Top, R.Bottom) >> CellShift};
}

// 16 by 16 cells is exactly 256 and still filed cell by cell. The product of two long sides needs
// 64 bits.
bool TSpriteGrid::Wide(const TSpan& S) {
  return (int64_t{S.X1} - S.X0 + 1) * (int64_t{S.Y1} - S.Y0 + 1) > MaxCells;
}

// The casts to unsigned keep a negative Y from spreading its sign over the X half.
uint64_t TSpriteGrid::Key(int32_t X, int32_t Y) {
  return (uint64_t{static_cast<uint32_t>(X)} << 32) | static_cast<uint32_t>(Y);
}

void TSpriteGrid::Insert(TSprite& S, const TSpan& Span) {
  if (Wide(Span)) {
    FWide.push_back(&S);
    return;
  }
  for (int32_t X = Span.X0; X <= Span.X1; ++X)
    for (int32_t Y = Span.Y0; Y <= Span.Y1; ++Y) FCells[Key(X, Y)].push_back(&S);
}

void TSpriteGrid::Erase(TSprite& S, const TSpan& Span) {
  if (Wide(Span)) {
    RemoveOne(FWide, &S);
    return;
  }
  for (int32_t X = Span.X0; X <= Span.X1; ++X)
    for (int32_t Y = Span.Y0; Y <= Span.Y1; ++Y) {
      auto It = FCells.find(Key(X, Y));
      if (It == FCells.end()) continue;
      RemoveOne(It->second, &S);
      // Dropping empty cells keeps FCells.size() the number of occupied ones, which Near weighs
      // against the area.
      if (It->second.empty()) FCells.erase(It);
    }
}

void TSpriteGrid::Note(TSprite& S) {
  if (S.FNoted && SameRect(S.FNotedRect, S.HitRect)) return;
  if (S.FNoted) Erase(S, SpanOf(S.FNotedRect));
  S.FNoted = true;
  S.FNotedRect = S.HitRect;
  Insert(S, SpanOf(S.FNotedRect));
}

void TSpriteGrid::Forget(TSprite& S) {
  if (!S.FNoted) return;
  Erase(S, SpanOf(S.FNotedRect));
  S.FNoted = false;
}

void TSpriteGrid::Clear() {
  FCells.clear();
  FWide.clear();
}

void TSpriteGrid::Take(TSprite* S, std::vector<TSprite*>& Out) {
  if (S->FSeenBySearch == FSearch) return;
  S->FSeenBySearch = FSearch;
  Out.push_back(S);
}

void TSpriteGrid::Near(const TRect& Area, const std::vector<TSprite*>& Extra, std::vector<TSprite*>& Out) {
  ++FSearch;
  const TSpan Span = SpanOf(Area);
  // When the area spans more cells than are occupied, walking the occupied ones takes fewer steps.
  if (Wide(Span) || int64_t{Span.X1 - Span.X0 + 1} * (Span.Y1 - Span.Y0 + 1) > int64_t(FCells.size())) {
    for (auto& [Key, Cell] : FCells)
      for (TSprite* S : Cell) Take(S, Out);
  } else {
    for (int32_t X = Span.X0; X <= Span.X1; ++X)
      for (int32_t Y = Span.Y0; Y <= Span.Y1; ++Y) {
        auto It = FCells.find(Key(X, Y));
        if (It != FCells.end())
          for (TSprite* S : It->second) Take(S, Out);
      }
  }
  for (TSprite* S : FWide) Take(S, Out);
  for (TSprite* S : Extra) Take(S, Out);
}
