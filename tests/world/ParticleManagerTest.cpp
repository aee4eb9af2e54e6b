/*
 * Exercises the particle manager from loading templates out of archives to spawning, updating,
 * drawing and clearing systems. Tests that need an archive write one into a temporary folder and
 * open it read-only; the others add templates directly. Spawning returns a handle that outlives
 * its system, and much of what is checked is that such a handle turns empty once the manager has
 * freed the system. Finished systems leave in Update and not before, so counts are compared around
 * that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "WorldFixture.h"
#include "assets/AssetDb.h"
#include "world/ParticleManager.h"

namespace {

// Every particle lives exactly Life seconds, since the minimum and maximum are equal. The rate
// also serves as a mark by which a test recognises a template.
TParticleSettings Burst(int32_t Rate, float SystemLife, float Life) {
  TParticleSettings S;
  S.EmitRate = Rate;
  S.SystemLife = SystemLife;
  S.LifeMin = S.LifeMax = Life;
  S.MidFraction = 0.5f;
  S.SizeStart = S.SizeMid = S.SizeEnd = 1;
  S.ColorStart = S.ColorMid = S.ColorEnd = 0xFFFFFFFFu;
  return S;
}

struct ManagerTest : ::testing::Test {
  TXParticleManager M;
  TempDir Dir;

  // All systems draw from this one generator, so without the reset a test's particles would depend
  // on the tests run before it.
  void SetUp() override { ParticleRandom().Reset(); }

  // An archive holding Records (key, template) in that order; keys not ending in .pss get junk.
  std::string WriteArchive(const std::string& Name, const std::vector<std::pair<std::string, int32_t>>& Records) {
    TAssetDbWriter W;
    // The number in each pair becomes the record's EmitRate, which later shows which archive a
    // template came from.
    for (const auto& [Key, Rate] : Records) {
      auto Raw = EncodeParticleSettings(Burst(Rate, 1, 1));
      EXPECT_TRUE(W.Add(Key, 7, Raw.data(), Raw.size()));
    }
    std::string File = (Dir / Name).string();
    EXPECT_TRUE(W.WriteFile(File));
    return File;
  }
  // ASSERT_TRUE returns from the function on failure and so needs one that returns void; hence the
  // database is passed in by reference.
  static void Open(TAssetDb& Db, const std::string& File) {
    Db.SetFileName(File);
    Db.SetOpenMode(TOpenModes::opReadOnly);
    ASSERT_TRUE(Db.Update());
  }
};

TEST_F(ManagerTest, LoadsPssRecordsAndFindsThemInAnyCase) {
  TAssetDb First, Second;
  Open(First, WriteArchive("a.kxq", {{"Score_Change.pss", 11}, {"stars.PSS", 12}, {"fx\\stars.pss", 13},
                                     {"readme.txt", 14}, {"x.pss.bak", 15}}));
  Open(Second, WriteArchive("b.kxq", {{"score_change.pss", 21}, {"life_change.pss", 22}}));
  // Two of five: the key must end in .pss in lower case, which leaves out stars.PSS, readme.txt
  // and x.pss.bak.
  EXPECT_EQ(M.LoadTemplates(First), 2);
  EXPECT_EQ(M.LoadTemplates(Second), 2);
  // The second score_change.pss is stored as well, making 2 + 2 templates, but a lookup by name
  // stops at the first one.
  EXPECT_EQ(M.TemplateCount(), 4);
  EXPECT_EQ(M.TemplateName(0), "score_change.pss");
  EXPECT_EQ(M.IndexOfTemplate("SCORE_CHANGE.PSS"), 0);  // the first archive wins
  EXPECT_EQ(M.Template(0).EmitRate, 11);
  EXPECT_EQ(M.IndexOfTemplate("stars.pss"), -1);         // its key ended in upper case
  EXPECT_EQ(M.IndexOfTemplate("fx\\stars.pss"), 1);      // the whole key is the name
  EXPECT_EQ(M.Template(M.IndexOfTemplate("Life_Change.pss")).EmitRate, 22);
  EXPECT_EQ(M.IndexOfTemplate("missing.pss"), -1);
}

TEST_F(ManagerTest, UnreadableRecordGivesAnAllZeroTemplate) {
  TAssetDb Db;
  Open(Db, WriteArchive("a.kxq", {{"one.pss", 5}}));
  // A missing record still takes up an index, so the name stays known and can be spawned.
  EXPECT_EQ(M.LoadTemplate(Db, "nothere.pss"), 0);
  EXPECT_EQ(M.Template(0), TParticleSettings{});
  // It spawns a system that never emits and is gone at the next update.
  TParticleHandle H = M.Spawn("NotHere.pss", Vec2(1, 2));
  ASSERT_TRUE(H);
  // It has nothing to emit, yet the handle stays valid until Update removes the system.
  EXPECT_FALSE(H.Get()->Emitting());
  M.Update(0.01f);
  EXPECT_EQ(M.Count(), 0);
  EXPECT_FALSE(H);
}

TEST_F(ManagerTest, SpawnPlacesAndStartsTheSystem) {
  M.AddTemplate(Burst(10, 2, 1), "Puff.pss");
  TParticleHandle H = M.Spawn("puff.PSS", Vec2(30, 40));
  ASSERT_TRUE(H);
  TXParticleSystem* S = H.Get();
  EXPECT_EQ(S->X, 30.0f);
  // Starting with LastX equal to X keeps the first particles from being spread along a path from
  // somewhere else.
  EXPECT_EQ(S->LastX, 30.0f);
  EXPECT_EQ(S->Y, 40.0f);
  EXPECT_TRUE(S->Emitting());
  EXPECT_EQ(S->Capacity(), 5000);
  EXPECT_EQ(M.Items(0), S);
  EXPECT_EQ(M.Items(1), nullptr);
  EXPECT_FALSE(M.Spawn("none.pss", Vec2(0, 0)));
  // -1 is also what a failed lookup returns, so an unknown name can be passed straight on and
  // gives an empty handle.
  EXPECT_FALSE(M.SpawnByIndex(-1, Vec2(0, 0)));
  EXPECT_FALSE(M.SpawnByIndex(M.TemplateCount(), Vec2(0, 0)));
}

// The dud has no emission and no life, so it is finished at once, but it holds its slot until the
// next update: 1 + 99 fills the limit of 100, and the next spawn returns an empty handle.
TEST_F(ManagerTest, AtMostAHundredSystems) {
  M.AddTemplate(Burst(10, 100, 1), "long.pss");
  M.AddTemplate(Burst(0, 0, 1), "dud.pss");
  M.Spawn("dud.pss", Vec2(0, 0));
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(M.Spawn("long.pss", Vec2(0, 0)));
  EXPECT_EQ(M.Count(), 100);
  EXPECT_FALSE(M.Spawn("long.pss", Vec2(0, 0)));
  M.Update(0.01f);  // the dud is freed
  EXPECT_EQ(M.Count(), 99);
  EXPECT_TRUE(M.Spawn("long.pss", Vec2(0, 0)));
}

TEST_F(ManagerTest, FinishedSystemLeavesAndTheLastTakesItsSlot) {
  M.AddTemplate(Burst(10, 100, 1), "long.pss");
  std::vector<TParticleHandle> H;
  for (int i = 0; i < 5; ++i) H.push_back(M.Spawn("long.pss", Vec2(float(i), 0)));
  // Passing true drops the particles as well, so nothing keeps the system alive.
  H[1].Get()->Stop(true);  // B finishes in the next update
  M.Update(0.05f);
  ASSERT_EQ(M.Count(), 4);
  // B leaves slot 1 and E moves there from the end. The update loop has to visit slot 1 again, or
  // E would miss this step; an EmitTime of 0.05 shows that it got exactly one.
  const int Want[] = {0, 4, 2, 3};  // A, E, C, D
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(M.Items(i), H[size_t(Want[i])].Get());
    EXPECT_FLOAT_EQ(M.Items(i)->EmitTime, 0.05f);  // each one updated once
  }
  EXPECT_FALSE(H[1]);
  // The last one finishing leaves cleanly too.
  H[3].Get()->Stop(true);
  M.Update(0.05f);
  EXPECT_EQ(M.Count(), 3);
  EXPECT_FALSE(H[3]);
}

TEST_F(ManagerTest, HolderSeesItsSystemGoneAfterItFinished) {
  // Emission lasts 0.2 s and the last particle 0.3 s more, about ten frames of 0.05 s; the bound
  // of 20 below leaves room for rounding.
  M.AddTemplate(Burst(20, 0.2f, 0.3f), "stars.pss");
  TParticleHandle Held = M.Spawn("stars.pss", Vec2(100, 100));
  ASSERT_TRUE(Held);
  Held.Get()->Name = "dontpaint";
  int Frames = 0;
  RecordingCanvas Canvas;
  // What an owner does every frame: drag its effect along and draw it itself while it lasts.
  while (Frames < 100) {
    // The handle is asked again before each use. Update may free the system, so a pointer kept
    // from before it could dangle.
    if (TXParticleSystem* S = Held.Get()) S->X += 1;
    M.Update(0.05f);
    if (TXParticleSystem* S = Held.Get()) S->Draw(&Canvas, 0, 0);
    ++Frames;
    if (!Held) break;
  }
  EXPECT_FALSE(Held.Alive());
  EXPECT_EQ(Held.Get(), nullptr);
  EXPECT_LT(Frames, 20);
  EXPECT_EQ(M.Count(), 0);
  TParticleHandle Copy = Held;
  EXPECT_FALSE(Copy);
}

TEST_F(ManagerTest, DontpaintIsUpdatedButNotDrawnByTheManager) {
  TGfxImages Images(nullptr);
  // A system without an image draws nothing, and the count of draw calls below would then prove
  // nothing.
  M.Image = AddLayoutImage(Images, "particles", 16, 16, 1);
  M.AddTemplate(Burst(100, 5, 5), "a.pss");
  TParticleHandle Own = M.Spawn("a.pss", Vec2(100, 100));
  TParticleHandle Other = M.Spawn("a.pss", Vec2(200, 100));
  Own.Get()->Name = "dontpaint";
  M.Update(0.1f);
  // 100 a second for 0.1 s. The system the manager skips when drawing has still been advanced.
  EXPECT_EQ(Own.Get()->ParticleCount(), 10);
  RecordingCanvas Canvas;
  M.DrawSystems(&Canvas);
  EXPECT_EQ(Canvas.Calls.size(), size_t(Other.Get()->ParticleCount()));
  // The skipped system sits at about x = 100 and the other at about 200, so 150 tells their quads
  // apart.
  for (const TDrawCall& C : Canvas.Calls) EXPECT_GT(C.Quad.P[0].X, 150.0f);
}

// Templates and their names must go together: a name left behind would shift the lookup, and
// c.pss, now at index 0, would be found at the wrong place or not at all.
TEST_F(ManagerTest, ClearDropsTemplatesWithTheirNames) {
  M.AddTemplate(Burst(1, 1, 1), "a.pss");
  M.AddTemplate(Burst(2, 1, 1), "b.pss");
  TParticleHandle H = M.Spawn("a.pss", Vec2(0, 0));
  M.Clear();
  EXPECT_FALSE(H);
  EXPECT_EQ(M.Count(), 0);
  EXPECT_EQ(M.TemplateCount(), 0);
  EXPECT_EQ(M.IndexOfTemplate("a.pss"), -1);
  EXPECT_EQ(M.AddTemplate(Burst(3, 1, 1), "c.pss"), 0);
  EXPECT_EQ(M.Template(M.IndexOfTemplate("c.pss")).EmitRate, 3);
}

}  // namespace
