/*
 * Exercises a sprite engine through small scenes and checks list order, deferred freeing, passes
 * that change the list they walk, culling, drawing, image look-up, area search and hit tests.
 * Sprites are created through the engine, which owns them, so the tests keep plain pointers that
 * hold only until the engine frees the sprite. Handlers write tags to a shared log, and draws land
 * on the fixture's canvas, from which the quads are read back. Most scenes rest on one ordering
 * rule: the list is sorted by rising Z, and a sprite that gets a new Z goes before those that
 * already have it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "world/SpriteEngine.h"

namespace {

// Logs what the engine does to it; Spawn runs once inside the sprite's first Move.
class LogSprite : public TSprite {
 public:
  // Log and Alive are borrowed and may be null. Alive goes up here and down in the destructor, so
  // it holds the number of living sprites that share the counter.
  LogSprite(TSpriteEngine& E, std::string Tag, std::vector<std::string>* Log, int* Alive = nullptr)
      : TSprite(E), FTag(std::move(Tag)), FLog(Log), FAlive(Alive) {
    ImageName = "ball";
    if (FAlive) ++*FAlive;
  }
  ~LogSprite() override {
    if (FAlive) --*FAlive;
  }
  void Move(float) override {
    ++Moves;
    if (FLog) FLog->push_back("move " + FTag);
    if (OnMove) {
      // The handler is moved to a local and the member cleared before the call, so it runs once
      // and may set a new OnMove without destroying the function being run. A moved-from
      // std::function has no specified content, hence the explicit null.
      auto F = std::move(OnMove);
      OnMove = nullptr;
      F(*this);
    }
  }
  void Draw() override {
    ++Draws;
    TSprite::Draw();
  }
  void HitBy(TSprite& Other) override {
    // The cast is unchecked, so the sprites that collide in these tests must all be LogSprite.
    if (FLog) FLog->push_back(FTag + " hit by " + static_cast<LogSprite&>(Other).FTag);
  }
  int Moves = 0, Draws = 0;
  std::function<void(LogSprite&)> OnMove;
  std::string FTag;

 private:
  std::vector<std::string>* FLog;
  int* FAlive;
};

// Log is shared by the sprites that Make creates, so its entries show the order of events across
// sprites.
struct EngineTest : ::testing::Test, WorldFixture {
  std::vector<std::string> Log;
  // The sprite first enters the list with its initial Z and is then put in its place by SetZ, so
  // every call also exercises the reordering.
  LogSprite* Make(const std::string& Tag, int32_t Z) {
    LogSprite* S = Engine.Create<LogSprite>(Tag, &Log);
    S->SetZ(Z);
    return S;
  }
  // Tags are joined from index 0 upwards, so the leftmost letter is the sprite with the lowest Z,
  // which is drawn first. The cast needs a list made up of LogSprite only.
  std::string Order() const {
    std::string O;
    for (int32_t i = 0; i < Engine.Count(); ++i) O += static_cast<LogSprite*>(Engine.Items(i))->FTag;
    return O;
  }
};

TEST_F(EngineTest, NewSpriteGoesBeforeEqualZ) {
  Make("a", 5);
  Make("b", 5);
  Make("c", 5);
  EXPECT_EQ(Order(), "cba");  // the newest of equal Z is drawn first, underneath
  Make("d", 4);
  EXPECT_EQ(Order(), "dcba");
  LogSprite* E = Make("e", 7);
  EXPECT_EQ(Order(), "dcbae");
  // Lowering e from 7 to 5 treats it like a new arrival: it leaves the end, passes a, b and c, and
  // stops after d, whose Z is 4.
  E->SetZ(5);
  EXPECT_EQ(Order(), "decba");
  E->SetZ(5);  // the same Z leaves the order alone
  EXPECT_EQ(Order(), "decba");
  Make("f", -3);
  EXPECT_EQ(Order(), "fdecba");
  // An index just outside either end gives null instead of reading past the list.
  EXPECT_EQ(Engine.Items(-1), nullptr);
  EXPECT_EQ(Engine.Items(Engine.Count()), nullptr);
}

TEST_F(EngineTest, KillIsDeferredAndFreesOnce) {
  int Alive = 0;
  auto* A = Engine.Create<LogSprite>("a", &Log, &Alive);
  auto* B = Engine.Create<LogSprite>("b", &Log, &Alive);
  A->Collidable = B->Collidable = true;
  A->HitRadius = B->HitRadius = 10;
  A->X = B->X = 10;
  EXPECT_TRUE(A->Overlaps(*B));
  B->Kill();
  // The second Kill must not queue the sprite again, or FreeKilled would delete it twice.
  B->Kill();
  EXPECT_EQ(Engine.KillCount(), 1);
  EXPECT_FALSE(A->Overlaps(*B));
  // The successful test above had set Collided; a failed one clears it again, so the flag holds
  // the result of the latest Overlaps call.
  EXPECT_FALSE(A->Collided);
  // Still moved and drawn for the rest of the frame.
  Engine.MoveAll(0.1f);
  Engine.DrawAll();
  EXPECT_EQ(B->Moves, 1);
  // Two quads mean that the killed sprite was drawn too, as it leaves the list only in FreeKilled.
  EXPECT_EQ(Quads().size(), 2u);
  Engine.FreeKilled();
  EXPECT_EQ(Alive, 1);
  EXPECT_EQ(Engine.Count(), 1);
  EXPECT_EQ(Engine.KillCount(), 0);
  EXPECT_FALSE(Engine.Contains(B));
  // With the kill list empty this does nothing, and the living sprite stays.
  Engine.FreeKilled();
  EXPECT_EQ(Alive, 1);
}

TEST_F(EngineTest, FreeKilledTakesTheLastKilledFirst) {
  std::vector<std::string> Freed;
  // The destructor records the tag, which makes the order of freeing visible. Both sprites are
  // freed inside the test, while the vector they write to still exists.
  struct Noting : TSprite {
    Noting(TSpriteEngine& E, std::string T, std::vector<std::string>* L) : TSprite(E), Tag(std::move(T)), Log(L) {}
    ~Noting() override { Log->push_back(Tag); }
    std::string Tag;
    std::vector<std::string>* Log;
  };
  auto* A = Engine.Create<Noting>("a", &Freed);
  auto* B = Engine.Create<Noting>("b", &Freed);
  A->Kill();
  B->Kill();
  Engine.FreeKilled();
  EXPECT_EQ(Freed, (std::vector<std::string>{"b", "a"}));
}

// A sprite created during a pass: the one being handled is not handled again, every sprite of
// the start is handled once, and the new one is handled only when it lands further on.
struct CreatedDuringPass {
  // Z given to the sprite that b creates while it is being moved, with the list standing at b a c
  // and Z values 0, 0, 1.
  int32_t NewZ;
  // Moves expected of the new sprite by the end of the pass that created it, 0 or 1.
  int NewMoves;
};

class CreatedDuringPassTest : public EngineTest, public ::testing::WithParamInterface<CreatedDuringPass> {};

TEST_P(CreatedDuringPassTest, EachStartingSpriteMovesOnce) {
  LogSprite* A = Make("a", 0);
  LogSprite* B = Make("b", 0);  // list: b a
  LogSprite* C = Make("c", 1);  // list: b a c
  LogSprite* New = nullptr;
  // b is first in the list, so a new sprite of Z 0 lands at index 0 and shifts b to index 1. A
  // pass that only counted indexes would then meet b a second time.
  B->OnMove = [&](LogSprite&) { New = Make("n", GetParam().NewZ); };
  Engine.MoveAll(0.1f);
  ASSERT_NE(New, nullptr);
  EXPECT_EQ(A->Moves, 1);
  EXPECT_EQ(B->Moves, 1);
  EXPECT_EQ(C->Moves, 1);
  EXPECT_EQ(New->Moves, GetParam().NewMoves);
  // OnMove was used up in the first pass, so nothing is created now and each sprite, the new one
  // included, moves exactly once more.
  Engine.MoveAll(0.1f);
  EXPECT_EQ(A->Moves, 2);
  EXPECT_EQ(C->Moves, 2);
  EXPECT_EQ(New->Moves, GetParam().NewMoves + 1);
}

// Z 1 puts the new sprite before c but after a and b, giving b a n c, so the running pass still
// reaches it. Z 0 gives n b a c, which is already behind the pass.
INSTANTIATE_TEST_SUITE_P(Lands, CreatedDuringPassTest,
                         ::testing::Values(CreatedDuringPass{0, 0},    // before the mover: next pass
                                           CreatedDuringPass{-5, 0},   // at the front
                                           CreatedDuringPass{1, 1},    // after: this pass
                                           CreatedDuringPass{9, 1}));  // at the end

TEST_F(EngineTest, SpritesChangingPlaceDuringAPassMoveOnce) {
  LogSprite* A = Make("a", 1);
  LogSprite* B = Make("b", 2);
  LogSprite* C = Make("c", 3);
  // a raises itself past the others; b pushes the not yet moved c to the front.
  A->OnMove = [](LogSprite& S) { S.SetZ(10); };
  // When a has moved, the list is b c a; when b has moved, it is c b a. A walk by bare index would
  // take a, then c, then a again, and miss b. Each sprite must move once wherever it now stands.
  B->OnMove = [&](LogSprite&) { C->SetZ(0); };
  Engine.MoveAll(0.1f);
  EXPECT_EQ(A->Moves, 1);
  EXPECT_EQ(B->Moves, 1);
  EXPECT_EQ(C->Moves, 1);
  EXPECT_EQ(Order(), "cba");
}

struct CullCase {
  float X;
  float ViewX;
  bool Drawn;
  // Expected left edge on the canvas, read only when Drawn is true.
  float DrawnX;
};

class CullTest : public EngineTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, VisibleAreaAndTruncation) {
  const CullCase& K = GetParam();
  LogSprite* S = Make("s", 0);
  S->X = K.X;
  S->Y = 0;
  Engine.ViewX = K.ViewX;
  Engine.DrawAll();
  auto Q = Quads();
  ASSERT_EQ(Q.size(), K.Drawn ? 1u : 0u);
  if (K.Drawn) {
    EXPECT_EQ(Q[0].Quad.P[0].X, K.DrawnX);
    // The right edge is one image width further on, as ball is 32 wide.
    EXPECT_EQ(Q[0].Quad.P[1].X, K.DrawnX + 32);
  }
}

// X minus ViewX must lie strictly between -132 and 4400. With a view of 50, 4420 gives 4370 and is
// drawn, while 4460 gives 4410 and is not. The position is then cut toward zero: -131.5 becomes
// -131 and -0.7 becomes 0, where rounding down would give -132 and -1.
INSTANTIATE_TEST_SUITE_P(Table, CullTest,
                         ::testing::Values(CullCase{-132.0f, 0, false, 0}, CullCase{-131.5f, 0, true, -131},
                                           CullCase{4400.0f, 0, false, 0}, CullCase{4399.5f, 0, true, 4399},
                                           CullCase{-0.7f, 0, true, 0}, CullCase{-1.2f, 0, true, -1},
                                           CullCase{-132.0f, -50, true, -82}, CullCase{4420.0f, 50, true, 4370},
                                           CullCase{4460.0f, 50, false, 0}));

TEST_F(EngineTest, RenderModesCallTheCanvasAsTheyShould) {
  LogSprite* S = Make("s", 0);
  S->X = 10.5f;
  S->Y = 20.25f;
  // The offsets are added before the fraction is cut: 10.5 + 1 gives 11 and 20.25 + 2 gives 22,
  // the corner expected in the modes placed by X and Y.
  S->OffsetX = 1;
  S->ExtraOffsetY = 2;
  S->Red = 1;
  S->Green = 2;
  S->Blue = 3;
  S->Alpha = 0x104;  // only the low byte goes out as a colour byte
  S->CornerColors = CornerColors4(10, 20, 30, 40);
  // In the free quad modes the corners are moved by the offsets (1, 2) alone, and X and Y play no
  // part: the corner (5, 5) comes out as (6, 7).
  S->QuadCorners = QuadFromPoints(0, 0, 5, 0, 5, 5, 0, 5);
  S->FlipH = true;
  // 260 does not fit in a byte and would arrive as 4 if narrowed, so the check below shows that
  // the effect reaches the canvas whole.
  S->BlendEffect = 260;

  struct Case {
    int32_t Mode;
    TQuad Quad;
    TCornerColors Colors;
  };
  // With the zoom left as it was, zoomed mode must give the same quad and colours as plain mode.
  // The corner colour modes ignore Red, Green, Blue and Alpha.
  const Case Cases[] = {
      {rmPlain, QuadFromBounds(11, 22, 32, 32), CornerColorsOf(PackColor(1, 2, 3, 4))},
      {rmRotated, RotatedQuadCentred(Vec2(11, 22), Vec2(32, 32), 0, 1, 1), CornerColorsRGBA(1, 2, 3, 0x104)},
      {rmCornerColors, QuadFromBounds(11, 22, 32, 32), CornerColors4(10, 20, 30, 40)},
      {rmFreeQuad, QuadFromPoints(1, 2, 6, 2, 6, 7, 1, 7), CornerColorsRGBA(1, 2, 3, 0x104)},
      {rmFreeQuadCornerColors, QuadFromPoints(1, 2, 6, 2, 6, 7, 1, 7), CornerColors4(10, 20, 30, 40)},
      {rmZoomed, QuadFromBounds(11, 22, 32, 32), CornerColorsOf(PackColor(1, 2, 3, 4))},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Mode);
    // Quads pile up on the canvas, so it is emptied to leave just the one of this mode.
    Canvas.Clear();
    S->SetRenderMode(K.Mode);
    S->Draw();
    auto Q = Quads();
    ASSERT_EQ(Q.size(), 1u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(Q[0].Quad.P[i].X, K.Quad.P[i].X);
      EXPECT_FLOAT_EQ(Q[0].Quad.P[i].Y, K.Quad.P[i].Y);
      EXPECT_EQ(Q[0].Colors.C[i], K.Colors.C[i]);
    }
    EXPECT_EQ(Q[0].Effect, 260);
    EXPECT_EQ(Q[0].Ref.FlipH, 1);
    EXPECT_EQ(Q[0].Ref.FlipV, 0);
  }
}

TEST_F(EngineTest, RenderModeLimitsAndImageNaming) {
  LogSprite* S = Make("s", 0);
  S->SetRenderMode(7);
  EXPECT_EQ(S->RenderMode, rmPlain);
  // The setter limits the mode upwards only: 7 ends as rmPlain, while a negative mode is stored as
  // given and simply draws nothing.
  S->SetRenderMode(-2);
  EXPECT_EQ(S->RenderMode, -2);
  S->Draw();
  // Writing the field directly goes round the setter; drawing must cope with a mode it has no case
  // for.
  S->RenderMode = 6;
  S->Draw();
  EXPECT_TRUE(Quads().empty());

  AddLayoutImage(Images, "ball12", 8, 8, 1);
  AddLayoutImage(Images, "Ball-3", 9, 9, 1);
  S->RenderMode = rmPlain;
  S->ImageNaming = inNumbered;
  // Numbered naming appends the number in decimal to ImageName, so ball and 12 look for ball12,
  // and a negative number brings its minus sign along.
  S->ImageNumber = 12;
  EXPECT_EQ(S->FindImage(), Images.FindImage("ball12"));
  S->ImageNumber = -3;
  EXPECT_EQ(S->FindImage(), Images.FindImage("ball-3"));
  // No image is called ball4, and the look-up does not fall back to plain ball.
  S->ImageNumber = 4;
  EXPECT_EQ(S->FindImage(), nullptr);
  S->ImageNaming = 7;
  EXPECT_EQ(S->FindImage(), nullptr);
}

// Zoom other than 1: rmZoomed, and any mode whose plain test fails, is drawn through the zoomed
// test, scaled and unrotated, at the truncated zoomed position.
TEST_F(EngineTest, ZoomedDrawing) {
  struct Case {
    const char* What;
    int32_t Mode;
    float ZoomX, ZoomY, X;
    bool Drawn;
    TQuad Quad;
  };
  // View (10, 4); Y 40, OffsetX 1, ExtraOffsetY 2, scales 1.5 and 1; the image is 32 x 32.
  const Case Cases[] = {
      {"zoomed mode", rmZoomed, 2.0f, 0.5f, 30.0f, true, QuadFromBounds(52, 17, 96, 16)},
      {"a plain sprite outside its area, inside once zoomed", rmPlain, 0.5f, 0.5f, 4450.0f, true,
       QuadFromBounds(2215, 17, 24, 16)},
      {"a rotated sprite likewise: scaled, not turned", rmRotated, 0.5f, 0.5f, 4450.0f, true,
       QuadFromBounds(2215, 17, 24, 16)},
      {"zoomed mode outside once zoomed, though inside unzoomed", rmZoomed, 2.0f, 1.0f, 2300.0f, false, {}},
      {"truncated toward zero", rmZoomed, 1.5f, 1.0f, -10.0f, true, QuadFromBounds(-23, 38, 72, 32)},
  };
  LogSprite* S = Make("s", 0);
  S->Y = 40;
  S->OffsetX = 1;
  S->ExtraOffsetY = 2;
  S->ScaleX = 1.5f;
  S->FlipV = true;
  S->BlendEffect = 260;
  Engine.ViewX = 10;
  Engine.ViewY = 4;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    Canvas.Clear();
    S->RenderMode = K.Mode;
    S->X = K.X;
    Engine.ZoomX = K.ZoomX;
    Engine.ZoomY = K.ZoomY;
    S->Draw();
    auto Q = Quads();
    ASSERT_EQ(Q.size(), K.Drawn ? 1u : 0u);
    if (!K.Drawn) continue;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(Q[0].Quad.P[i].X, K.Quad.P[i].X) << i;
      EXPECT_FLOAT_EQ(Q[0].Quad.P[i].Y, K.Quad.P[i].Y) << i;
      EXPECT_EQ(Q[0].Colors.C[i], PackColor(255, 255, 255, 255));
    }
    EXPECT_EQ(Q[0].Effect, 260);
    EXPECT_EQ(Q[0].Ref.FlipV, 1);
  }
}

// A sprite keeps the image it found; every change that could make the look-up find another one
// (its image name, number or naming, the engine's image list, that list's contents) is seen.
TEST_F(EngineTest, KeptImageFollowsEveryChangeOfWhatItWasFoundBy) {
  LogSprite* S = Make("s", 0);
  TGfxImage* Ball = Images.FindImage("ball");
  TGfxImage* Ball12 = AddLayoutImage(Images, "ball12", 12, 12, 1);
  TGfxImage* Ball13 = AddLayoutImage(Images, "ball13", 13, 13, 1);
  EXPECT_EQ(S->FindImage(), Ball);
  // Names match without regard to case.
  S->ImageName = "BALL12";
  EXPECT_EQ(S->FindImage(), Ball12) << "name";
  S->ImageName = "ball";
  S->ImageNaming = inNumbered;
  S->ImageNumber = 12;
  EXPECT_EQ(S->FindImage(), Ball12) << "naming";
  EXPECT_EQ(S->ImageWidth(), 32) << "the size is always that of ImageName";
  S->ImageNumber = 13;
  EXPECT_EQ(S->FindImage(), Ball13) << "number";
  S->ImageNaming = inPlain;
  EXPECT_EQ(S->FindImage(), Ball);

  // The list: an earlier image renamed to the name, the found one renamed away, deleted, added.
  Ball12->SetName("Ball");
  EXPECT_EQ(S->FindImage(), Ball) << "the first match still wins";
  // Two images now answer to ball. Once the earlier one is renamed the later one must take over,
  // although the sprite itself has not changed.
  Ball->SetName("gone");
  EXPECT_EQ(S->FindImage(), Ball12);
  EXPECT_EQ(S->ImageWidth(), 12);
  Images.Delete(Images.IndexOf(Ball12));
  // The deleted image was the one last found, so a kept pointer would now dangle. ball13 is still
  // in the list but does not match.
  EXPECT_EQ(S->FindImage(), nullptr);
  EXPECT_EQ(S->ImageWidth(), 0);
  TGfxImage* Again = AddLayoutImage(Images, "ball", 20, 20, 1);
  EXPECT_EQ(S->FindImage(), Again) << "a name missed before is found once it is added";
  S->Draw();
  ASSERT_EQ(Quads().size(), 1u);
  EXPECT_EQ(Quads()[0].Image, Again);

  // Another list, and a list made where a freed one was: nothing of the old list is used.
  TGfxImages Other(nullptr);
  TGfxImage* OtherBall = AddLayoutImage(Other, "ball", 7, 7, 1);
  Engine.Images = &Other;
  EXPECT_EQ(S->FindImage(), OtherBall);
  Engine.Images = &Images;
  EXPECT_EQ(S->FindImage(), Again);
  // Raw storage lets two lists live one after the other at the same address, so comparing the list
  // pointer alone cannot reveal the change. Placement new needs the alignment and the explicit
  // destructor calls.
  alignas(TGfxImages) unsigned char Place[sizeof(TGfxImages)];
  auto* First = new (Place) TGfxImages(nullptr);
  AddLayoutImage(*First, "ball", 5, 5, 1);
  Engine.Images = First;
  EXPECT_EQ(S->ImageWidth(), 5);
  First->~TGfxImages();
  auto* Second = new (Place) TGfxImages(nullptr);
  AddLayoutImage(*Second, "ball", 6, 6, 1);
  // Engine.Images was not assigned again, yet the width must come from the second list's image, 6,
  // and not from the 5 found before.
  EXPECT_EQ(S->ImageWidth(), 6);
  EXPECT_EQ(S->FindImage(), Second->Items(0));
  Second->Clear();
  EXPECT_EQ(S->FindImage(), nullptr);
  Second->~TGfxImages();
  // The engine outlives the local lists, so it is pointed back to the fixture's list before they
  // go.
  Engine.Images = &Images;
}

// What lies in an area, found through the grid, is what the plain walk over every sprite finds,
// in the same order: boxes of no width, inside out, far off, very wide; outside a pass and
// inside one, after a sprite moved its own box and made a new one.
TEST_F(EngineTest, SpritesInAreaAgreeWithThePlainWalk) {
  std::vector<std::string> Found;
  // Runs the same query through the grid and through the full walk, and compares pointers and
  // order. Found keeps the tags for checks against a fixed list, since agreement alone would not
  // show that both are right. The default Before sets no limit on which sprites count.
  auto Both = [&](const TRect& A, uint64_t Before = UINT64_MAX) {
    std::vector<TSprite*> Grid, Plain;
    Engine.SpritesInArea(A, Grid, Before);
    Engine.ScanEverySprite = true;
    Engine.SpritesInArea(A, Plain, Before);
    Engine.ScanEverySprite = false;
    EXPECT_EQ(Grid, Plain) << A.Left << "," << A.Top << "," << A.Right << "," << A.Bottom;
    Found.clear();
    for (TSprite* S : Grid) Found.push_back(static_cast<LogSprite*>(S)->FTag);
  };
  // Box b has no width, c is inside out, e is very wide and f is empty, while h straddles 64 on
  // both axes.
  const struct {
    const char* Tag;
    int32_t Z;
    TRect Box;
  } Boxes[] = {{"a", 3, {0, 0, 10, 10}},         {"b", 1, {5, 5, 5, 8}},       {"c", 3, {30, 30, 20, 20}},
               {"d", 2, {-200, -90, -130, -70}}, {"e", 1, {-100000, -5, 100000, 5}}, {"f", 0, {}},
               {"g", 3, {1000, 1000, 1064, 1128}}, {"h", 2, {63, 63, 65, 65}}};
  std::vector<LogSprite*> Made;
  for (const auto& B : Boxes) {
    Made.push_back(Make(B.Tag, B.Z));
    Made.back()->HitRect = B.Box;
  }
  Made[0]->SetZ(1);  // moves before the others of Z 1
  const TRect Areas[] = {{-1000000, -1000000, 1000000, 1000000}, {4, 4, 6, 9}, {25, 25, 26, 26}, {-150, -80, -149, -79},
                         {-1, -1, 1, 1},  {64, 64, 65, 65}, {1063, 1127, 2000, 2000}, {10, 10, 0, 0}, {200, 200, 300, 300}};
  for (const TRect& A : Areas) Both(A);
  Both({-1000000, -1000000, 1000000, 1000000});
  // Later arrivals stand first among equal Z: e before b, h before d, g before c. a came last to Z
  // 1 and so leads that group. The empty and inverted boxes are found too.
  EXPECT_EQ(Found, (std::vector<std::string>{"f", "a", "e", "b", "h", "d", "g", "c"}));
  Both({4, 4, 6, 9});
  // b has no width but its x of 5 lies strictly between 4 and 6, so it counts; f sits at 0 and
  // stays out.
  EXPECT_EQ(Found, (std::vector<std::string>{"a", "e", "b"}));

  // A pass: the first sprite moves its box far off and makes one before itself in the list (so
  // it is not moved in this pass); the last one looks, with and without the new one.
  LogSprite* First = Make("first", -5);
  LogSprite* Last = Make("last", 50);
  // Taken before the pass starts, so the sprite created during it gets a serial that this limit
  // shuts out.
  const uint64_t Before = Engine.NextSerial();
  First->OnMove = [&](LogSprite& S) {
    S.HitRect = {500, 500, 520, 520};
    LogSprite* New = Engine.Create<LogSprite>("new", &Log);
    New->HitRect = {0, 0, 4, 4};
    New->SetZ(-10);
  };
  // With Z 50 this sprite moves last, so its queries must already reflect the box that first moved
  // and the sprite it made, within the same pass.
  Last->OnMove = [&](LogSprite&) {
    Both({0, 0, 8, 8});
    EXPECT_EQ(Found, (std::vector<std::string>{"new", "a", "e", "b"}));
    Both({0, 0, 8, 8}, Before);
    EXPECT_EQ(Found, (std::vector<std::string>{"a", "e", "b"}));
    Both({510, 510, 511, 511});
    EXPECT_EQ(Found, (std::vector<std::string>{"first"}));
  };
  Engine.MoveAll(0.01f);
  EXPECT_EQ(Last->Moves, 1);
  EXPECT_EQ(static_cast<LogSprite*>(Engine.Items(0))->Moves, 0) << "the new one";
  // Killed sprites are still found until they are freed; freed ones are gone.
  Made[0]->Kill();
  Both({3, 3, 6, 9});
  EXPECT_EQ(Found, (std::vector<std::string>{"new", "a", "e", "b"}));
  Engine.FreeKilled();
  Both({3, 3, 6, 9});
  // Freeing a leaves its pointer in Made dangling; it is not used again.
  EXPECT_EQ(Found, (std::vector<std::string>{"new", "e", "b"}));
}

TEST_F(EngineTest, MissingImageHasNoSizeAndDrawsNothing) {
  LogSprite* S = Make("s", 0);
  EXPECT_EQ(S->ImageWidth(), 32);
  EXPECT_EQ(S->ImageHeight(), 32);
  S->ImageName = "nothing";
  EXPECT_EQ(S->ImageWidth(), 0);
  EXPECT_EQ(S->ImageHeight(), 0);
  S->Draw();
  S->ImageName = "ball";
  S->Visible = false;
  S->Draw();
  // The canvas is not cleared between the two draws, so this one check covers both the missing
  // image and the hidden sprite.
  EXPECT_TRUE(Quads().empty());
}

struct HitCase {
  const char* What;
  uint8_t Shape;
  float DX;  // the other sprite's circle centre, on x
  TRect A, B;
  TQuad QA, QB;
  bool Hit;
};

class HitShapeTest : public EngineTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitShapeTest, Table) {
  const HitCase& K = GetParam();
  LogSprite* A = Make("a", 0);
  LogSprite* B = Make("b", 0);
  A->Collidable = B->Collidable = true;
  A->HitShape = K.Shape;
  B->HitShape = 9;  // only the asking sprite's shape counts
  A->HitRadius = 10;
  B->HitRadius = 5;
  // The other centre stays at its initial place, so DX is the distance between the circles, to be
  // compared with the radius sum of 10 + 5.
  B->HitCentreX = K.DX;
  A->HitRect = K.A;
  B->HitRect = K.B;
  A->HitQuad = K.QA;
  B->HitQuad = K.QB;
  EXPECT_EQ(A->Overlaps(*B), K.Hit) << K.What;
  EXPECT_EQ(A->Collided, K.Hit) << K.What;
}

// Small spans 40 to 50 on both axes, so all its corners lie within Big, while no corner of Big
// lies within Small.
const TQuad Big = QuadFromBounds(0, 0, 100, 100);
const TQuad Small = QuadFromBounds(40, 40, 10, 10);

// Touching is not a hit: circles exactly 15 apart and boxes that share x = 10 both miss. The quad
// test is one-sided, as the same pair hits when Big asks and misses when Small asks. A shape with
// no test of its own never hits.
INSTANTIATE_TEST_SUITE_P(
    Table, HitShapeTest,
    ::testing::Values(HitCase{"circles 15 apart", hsCircle, 15.0f, {}, {}, {}, {}, false},
                      HitCase{"circles 14.9 apart", hsCircle, 14.9f, {}, {}, {}, {}, true},
                      HitCase{"boxes sharing an edge", hsRect, 0, {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {}, false},
                      HitCase{"boxes overlapping", hsRect, 0, {0, 0, 10, 10}, {9, 0, 20, 10}, {}, {}, true},
                      HitCase{"small quad inside", hsQuad, 0, {}, {}, Big, Small, true},
                      HitCase{"asked the other way", hsQuad, 0, {}, {}, Small, Big, false},
                      HitCase{"unknown shape", 3, 0, {}, {}, {}, {}, false}));

TEST_F(EngineTest, HitNeedsBothCollidableAndNeitherKilled) {
  LogSprite* A = Make("a", 0);
  LogSprite* B = Make("b", 0);
  A->HitRadius = B->HitRadius = 5;
  A->Collidable = true;
  EXPECT_FALSE(A->Overlaps(*B));
  B->Collidable = true;
  EXPECT_TRUE(A->Overlaps(*B));
  A->Kill();
  EXPECT_FALSE(B->Overlaps(*A));
}

TEST_F(EngineTest, CollideWithCallsBothHandlersInOrder) {
  LogSprite* A = Make("a", 0);
  LogSprite* B = Make("b", 0);
  A->Collidable = B->Collidable = true;
  A->HitRadius = B->HitRadius = 5;
  // A flag already set on the other sprite must not keep the pair from being handled.
  B->Collided = true;
  A->CollideWith(*B);
  // The sprite that asked has its handler called first, then the other one.
  EXPECT_EQ(Log, (std::vector<std::string>{"a hit by b", "b hit by a"}));
  EXPECT_TRUE(A->Collided);
}

TEST_F(EngineTest, CollideWithAllTriesEveryOtherSpriteFromTheEnd) {
  LogSprite* A = Make("a", 1);
  Make("b", 2);
  Make("c", 3);
  for (int32_t i = 0; i < Engine.Count(); ++i) {
    Engine.Items(i)->Collidable = true;
    Engine.Items(i)->HitRadius = 5;
  }
  A->CollideWithAll();
  // The list is a b c and is walked from the end, so c comes before b, and a is not tested against
  // itself.
  EXPECT_EQ(Log, (std::vector<std::string>{"a hit by c", "c hit by a", "a hit by b", "b hit by a"}));
}

TEST_F(EngineTest, AssignKeepsOrderAndKillListSound) {
  LogSprite* A = Make("a", 1);
  LogSprite* B = Make("b", 5);
  LogSprite* C = Make("c", 3);
  A->Kill();
  A->X = 7;
  // Assign copies Z through the ordering, so b goes from the end to just before a. The killed
  // state is not copied: if it were, the Kill below would count as a repeat and b would never be
  // queued for freeing.
  B->Assign(*A);
  EXPECT_EQ(B->X, 7.0f);
  EXPECT_EQ(B->Z(), 1);
  EXPECT_EQ(Order(), "bac");
  EXPECT_FALSE(B->Killed());
  B->Kill();
  EXPECT_EQ(Engine.KillCount(), 2);
  Engine.FreeKilled();
  EXPECT_EQ(Engine.Count(), 1);
  EXPECT_EQ(Engine.Items(0), C);
}

TEST_F(EngineTest, DestroyingTheEngineFreesEverySprite) {
  int Alive = 0;
  {
    TSpriteEngine E;
    for (int i = 0; i < 5; ++i) E.Create<LogSprite>("x", nullptr, &Alive)->SetZ(i % 2);
    // A sprite waiting on the kill list is also in the main list, so the engine's destructor must
    // delete it once, not twice; the counter would otherwise miss 0.
    E.Items(2)->Kill();
    EXPECT_EQ(Alive, 5);
  }
  EXPECT_EQ(Alive, 0);
}

}  // namespace
