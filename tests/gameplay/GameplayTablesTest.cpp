/*
 * Checks the numbers behind the game's tiles, enemies and birds: where a surface lies under a
 * given x, how a hit box follows a tile's kind and position, which kinds belong to which set, and
 * what the tables hold. The tile tests create their sprites through a fake context's engine and
 * read the results back from them. The other tests read shared tables directly, and the bird delay
 * test also changes a shared value, so it has to reset the tables before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"

namespace {

// Offset is taken off the surface height: a block with its top at 300 gives 300 + 2 - 40 = 262 for
// Offset 40.
struct TSurfaceCase {
  int32_t Kind;
  int32_t Offset;
  float X;
  float Expected;
};

TEST(GameplayTables, TileSurfaceY) {
  TFakeContext c;
  // Box left 100, top 300, 64 x 32.
  const TSurfaceCase cases[] = {
      {tkBlock, 40, 120, 262},        {tkBlock, 0, 120, 302},         {tkHalfRampUp, 0, 100, 318},
      {tkHalfRampUp, 0, 116, 310},    {tkHalfRampUp, 0, 132, 302},    {tkHalfRampUp, 0, 200, 302},
      {tkHalfRampUp, 0, 90, 318},     {tkHalfRampDown, 0, 164, 318},  {tkHalfRampDown, 0, 132, 302},
      {tkHalfRampDown, 0, 100, 302},  {tkRampUp, 0, 100, 334},        {tkRampUp, 0, 164, 302},
      {tkRampDown, 0, 100, 302},      {tkRampDown, 0, 164, 334},      {tkPlatform, 10, 50, 292},
  };
  // A half ramp slopes over half its width only: x 116 is 16 / 64 = 0.25 across, so 318 - 0.25 *
  // 32 = 310, and from x 132 on it stays at 302. An x outside the box takes the height of the
  // nearer end, as x 90 does with 318.
  for (const TSurfaceCase& k : cases) {
    TTile* t = MakeTile(c.Engine(), k.Kind, 100, 300, 64, 32);
    EXPECT_FLOAT_EQ(TileSurfaceY(*t, k.Offset, k.X), k.Expected) << "kind " << k.Kind << " x " << k.X;
  }
  // A sprite that is no tile: the flat rule from its box top.
  auto* s = c.Engine().Create<TSprite>();
  s->HitRect = {0, 150, 10, 170};
  EXPECT_FLOAT_EQ(TileSurfaceY(*s, 40, 5), 112);
  // Width 0 makes f undefined; the clamp takes it to the flat top or the low end, never NaN.
  auto* z = c.Engine().Create<TTile>();
  z->Kind = tkRampUp;
  z->SetHeight(32);
  z->SetY(300);
  z->SetX(100);
  EXPECT_FALSE(std::isnan(TileSurfaceY(*z, 0, 100)));
}

TEST(GameplayTables, SpringBoxIsHeightWideFrom25PxDown) {
  TFakeContext c;
  auto* t = c.Engine().Create<TTile>();
  t->Kind = tkSpring;
  // The spring's width of 40 must not show in its box, which runs 32 px, its height, from 10 to
  // 42.
  t->SetWidth(40);
  t->SetHeight(32);
  t->SetX(10.5f);
  t->SetY(100);
  EXPECT_EQ(t->HitRect.Left, 10);  // halves go to even
  EXPECT_EQ(t->HitRect.Top, 125);
  EXPECT_EQ(t->HitRect.Right, 42);
  EXPECT_EQ(t->HitRect.Bottom, 132);
  t->Kind = tkWall;
  // Moving the tile after its kind has changed must give the whole box anew, not just shift the
  // spring's.
  t->SetX(11.5f);
  EXPECT_EQ(t->HitRect.Left, 12);
  EXPECT_EQ(t->HitRect.Top, 100);
  EXPECT_EQ(t->HitRect.Right, 52);
}

TEST(GameplayTables, KindSets) {
  const bool land[] = {false, true, false, true, true, true, true, true, false, false, false};
  const bool climb[] = {false, true, false, false, true, false, true, true, false, false, false};
  const bool solid[] = {false, false, false, true, true, true, false, false, false, false, false};
  // The index into the three arrays is the tile kind itself.
  for (int32_t k = 0; k <= 10; ++k) {
    EXPECT_EQ(LandTiles.Contains(k), land[k]) << k;
    EXPECT_EQ(ClimbTiles.Contains(k), climb[k]) << k;
    EXPECT_EQ(SolidTiles.Contains(k), solid[k]) << k;
  }
  EXPECT_TRUE(HalfRampUpTiles.Contains(6));
  EXPECT_FALSE(HalfRampUpTiles.Contains(7));
  EXPECT_TRUE(HalfRampDownTiles.Contains(7));
  EXPECT_FALSE(LandTiles.Contains(-1));
}

TEST(GameplayTables, KindTablesAndRules) {
  EXPECT_EQ(EnemyWalkSpeed[2], 160);
  EXPECT_EQ(EnemyJumpEndFrame[4], 6);
  EXPECT_FLOAT_EQ(EnemyRange[6], 130);
  EXPECT_EQ(EnemyAnimSpeed[0], 0);  // kinds from files never read outside the table
  EXPECT_EQ(EnemyAnimSpeed[9], 0);
  EXPECT_EQ(EnemyScoreValue(3), 300);
  EXPECT_TRUE(InPlay(11));
  EXPECT_TRUE(InPlay(27));
  EXPECT_FALSE(InPlay(16));
  EXPECT_FALSE(InPlay(23));
  int counts[15] = {};
  // Each entry indexes counts, so the table may hold only 0 to 14.
  for (const auto& row : BirdDropTable)
    for (int32_t k : row) ++counts[k];
  EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[6] + counts[11] + counts[12] + counts[13] + counts[14], 63);
  EXPECT_EQ(counts[14], 5);  // no penalty on easy: 0 + 2 + 3
}

TEST(GameplayTables, NextBirdDelayBounds) {
  TScriptedRandom r;
  const std::pair<int32_t, std::pair<int32_t, int32_t>> cases[] = {{15, {15, 29}}, {40, {15, 54}}};
  for (const auto& [range, bounds] : cases) {
    BirdDelayRange = range;
    // The scripted lowest and highest draws give the two bounds: for range 40, 15 + 0 and 15 + 39
    // = 54.
    r.Ints = {0, range - 1};
    EXPECT_EQ(NextBirdDelay(r), bounds.first);
    EXPECT_EQ(NextBirdDelay(r), bounds.second);
    EXPECT_EQ(r.IntRanges.back(), range);
  }
  // BirdDelayRange outlives the test, so the last range of 40 would otherwise reach later ones.
  ResetGameplayTables();
}

}  // namespace
