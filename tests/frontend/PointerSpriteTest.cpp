/*
 * Checks the mouse cursor sprite and the centred menu logo in a bare sprite engine, with no window
 * or game. Each test puts images of a chosen size and pattern count into a list, lets the engine
 * create the sprites from it, then moves time forward by hand and reads positions and frames. The
 * cursor gets its position from a callback onto a point that the test changes. The image must be
 * in the list before the sprite is created, as size and pattern count are checked from creation
 * on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assets/GfxImage.h"
#include "frontend/Cursor.h"
#include "frontend/MenuSprite.h"

namespace {

// The patterns lie side by side in one row, so three patterns of 32 by 32 need a sheet 96 wide.
TGfxImage* AddImage(TGfxImages& Images, const char* Name, int32_t W, int32_t H, int32_t Count) {
  TGfxImage* I = Images.Add();
  I->SetName(Name);
  I->SetSize(W * Count, H);
  I->SetImageSize(1, TPoint{W, H});
  I->SetImageSize(0, TPoint{W, H});
  I->ComputeLayout();
  return I;
}

struct PointerTest : ::testing::Test {
  TGfxImages Images{nullptr};
  TSpriteEngine Engine;
  TPoint Mouse{100, 50};
  PointerTest() { Engine.Images = &Images; }
  TCursor* MakeCursor() {
    auto* C = Engine.Create<TCursor>([this] { return Mouse; });
    C->HotSpotX = 13;
    C->HotSpotY = 3;
    return C;
  }
};

TEST_F(PointerTest, FollowsTheMouseByItsHotSpot) {
  AddImage(Images, "Cursor", 32, 32, 1);
  Engine.Create<TSprite>()->SetZ(999);
  TCursor* C = MakeCursor();
  // The hot spot is assigned only after Create returns. The first Move then subtracts it: 100 - 13
  // = 87 and 50 - 3 = 47.
  EXPECT_EQ(C->X, 100.0f);  // placed before its hot spot was known
  EXPECT_EQ(C->Y, 50.0f);
  EXPECT_EQ(C->Z(), 1000);
  EXPECT_EQ(Engine.Items(Engine.Count() - 1), C);  // above every other sprite
  EXPECT_EQ(C->Name, "cursor");
  EXPECT_EQ(C->ImageName, "cursor");
  EXPECT_FALSE(C->Collidable);
  EXPECT_EQ(C->HitShape, hsRect);
  C->Move(0.1f);
  EXPECT_EQ(C->X, 87.0f);
  EXPECT_EQ(C->Y, 47.0f);
  Mouse = TPoint{-40, 900};  // outside the window: simply not seen
  Engine.MoveAll(0.1f);
  EXPECT_EQ(C->X, -53.0f);
  EXPECT_EQ(C->Y, 897.0f);
}

TEST_F(PointerTest, AnimatesOnlyWithSeveralPatterns) {
  struct Case {
    int32_t Patterns;  // 0: no image at all
    std::vector<int32_t> Frames;  // PatternIndex after each quarter second
  };
  // Each Move of a quarter second adds half a pattern, so 0.5 still reads 0 and 1.0 reads 1.
  const Case Cases[] = {
      {3, {0, 1, 1, 2, 2, 3, 0, 0, 1}},  // 2 per second, looped
      {1, {0, 0, 0, 0}},
      {0, {0, 0, 0, 0}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Patterns);
    TGfxImages Own(nullptr);
    if (K.Patterns > 0) AddImage(Own, "cursor", 32, 32, K.Patterns);
    Engine.Images = &Own;
    TCursor* C = MakeCursor();
    EXPECT_EQ(C->FrameCount, K.Patterns);
    EXPECT_EQ(C->Playing, K.Patterns > 1);
    std::vector<int32_t> Got;
    for (size_t i = 0; i < K.Frames.size(); ++i) {
      C->Move(0.25f);
      Got.push_back(C->PatternIndex);
    }
    EXPECT_EQ(Got, K.Frames);
    C->Kill();
    Engine.FreeKilled();
    // Own dies at the end of this pass, so the engine must stop pointing at it; the cursor made
    // from it is freed first.
    Engine.Images = &Images;
  }
}

TEST_F(PointerTest, LogoIsCentredByItsPatternAndStartsInvisible) {
  AddImage(Images, "logo", 300, 100, 1);
  // Found although the case differs, and centred: 400 - 300 / 2 = 250 and 280 - 100 / 2 = 230.
  auto* L = Engine.Create<TMenuSprite>("LOGO", 400.0, 280.0);
  EXPECT_EQ(L->X, 250.0f);
  EXPECT_EQ(L->Y, 230.0f);
  EXPECT_EQ(L->Alpha, 0);
  EXPECT_EQ(L->Z(), 500);
  EXPECT_FALSE(L->Collidable);
  Engine.MoveAll(1.0f);
  EXPECT_EQ(L->X, 250.0f);
  auto* Odd = Engine.Create<TMenuSprite>("missing", 400.0, 280.0);  // no image: centred on nothing
  EXPECT_EQ(Odd->X, 400.0f);
}

}  // namespace
