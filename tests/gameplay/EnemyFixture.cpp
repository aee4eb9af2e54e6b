/*
 * Builds the small world that level tests run in: effect templates, images of fixed sizes and a
 * level compiled from text. SetUp registers the images and enters the temporary folder, then Load
 * writes the map there and has the level read it back. Step advances the sprites first and the
 * effects after them.
 */
#include "EnemyFixture.h"

#include <gtest/gtest.h>

#include "gameplay/GameplayTables.h"

namespace {

TParticleSettings Effect(float SystemLife) {
  TParticleSettings S;
  S.EmitRate = 20;
  S.SystemLife = SystemLife;
  S.LifeMin = S.LifeMax = 0.5f;
  S.MidFraction = 0.5f;
  S.SizeStart = S.SizeMid = S.SizeEnd = 1;
  S.ColorStart = S.ColorMid = S.ColorEnd = 0xFFFFFFFFu;
  return S;
}

}  // namespace

TEffectsContext::TEffectsContext() {
  // 100000 s outlasts any test, while the 0.2 s of the second group is over after 13 frames of
  // 1/64 s.
  for (const char* n : {"stars.pss", "e6_fire_l.pss", "e6_fire_r.pss", "bonus_stand.pss"})
    Manager.AddTemplate(Effect(100000), n);
  for (const char* n : {"monster_die.pss", "bonus_dead.pss", "score_change.pss"}) Manager.AddTemplate(Effect(0.2f), n);
}

void AddEnemyImages(TFakeContext& C) {
  // The three tables are indexed by enemy kind less one: kind 4 is 44 x 44 with 7 jump patterns.
  const int32_t w[] = {40, 36, 44, 44, 44, 48, 40, 44};
  const int32_t h[] = {44, 44, 48, 44, 52, 48, 40, 44};
  const int32_t jump[] = {4, 5, 5, 7, 4, 4, 5, 5};
  for (int k = 1; k <= 8; ++k) {
    const std::string e = "e" + std::to_string(k);
    C.AddImage(e + "_go", w[k - 1], h[k - 1], 4);
    C.AddImage(e + "_alarm", w[k - 1], h[k - 1], 4);
    C.AddImage(e + "_jump", w[k - 1], h[k - 1], jump[k - 1]);
  }
  C.AddImage("e3_fire", 44, 48, 4);
  C.AddImage("e4_fire", 64, 44, 4);
  C.AddImage("e5_fire", 44, 52, 4);
  C.AddImage("e6_fire", 48, 48, 4);
  C.AddImage("e3_shot", 12, 8);
  C.AddImage("e5_shot", 14, 10);
  C.AddImage("booble", 64, 48, 4);
  for (int k : {1, 2, 3, 6, 11, 12, 13, 14}) {
    C.AddImage("bonus" + std::to_string(k), 40, 40, 4);
    C.AddImage("bonus" + std::to_string(k) + "b", 32, 32, 4);
  }
}

void TLevelTest::SetUp() {
  AddActorImages(C);
  AddEnemyImages(C);
  C.AddImage("bg1", 800, 600);
  C.AddImage("fly", 120, 60);
  C.AddImage("floor", 800, 32);
  C.AddImage("wall", 32, 500);
  C.AddImage("plank", 96, 16);
  C.AddImage("stone", 32, 32);
  C.AddImage("spring", 32, 32);
  Dir.Enter();
}

TGameLevel& TLevelTest::Load(const std::string& Source, int N) {
  WriteBytes(Dir, "Data/level" + std::to_string(N) + ".map", CompileMap(Source));
  Level = &C.MakeLevel();
  Level->LoadLevel(N);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(Level->Loaded);
  return *Level;
}

void TLevelTest::Step(int Frames, float Seconds) {
  for (int i = 0; i < Frames; ++i) {
    C.Frame(Seconds);
    C.Manager.Update(Seconds);
  }
}

std::vector<TEnemy*> TLevelTest::Enemies() {
  std::vector<TEnemy*> out;
  for (int32_t i = 0; i < C.Engine().Count(); ++i)
    if (auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i))) out.push_back(e);
  return out;
}

TEnemy* TLevelTest::EnemyOfKind(int32_t Kind) {
  // Finds waiting enemies too, but skips killed ones still in the list; null when none is left.
  for (TEnemy* e : Enemies())
    if (e->Kind == Kind && !e->Killed()) return e;
  return nullptr;
}

std::string FixtureField(int32_t MaxActive, int32_t PlayerX) {
  // The right wall starts at 800 - 32 = 768 to end at the field's edge. The closing line break
  // lets callers append enemy lines directly.
  return "title fixture\nbackground bg1\nmax-active " + std::to_string(MaxActive) +
         "\nclouds fly\n"
         "block block floor 0 500\n"
         "block wall wall 0 0\n"
         "block wall wall 768 0\n"
         "player " + std::to_string(PlayerX) + " 400 right\n";
}
