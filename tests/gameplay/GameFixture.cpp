/*
 * Backs the gameplay tests with scripted random numbers, a sprite engine wired to a recording
 * canvas, and a level made on demand. Tests queue random values and register images, then call
 * Frame to advance the world. The shared gameplay tables are reset at both ends of the context's
 * life, so that values set in one test do not reach the next.
 */
#include "GameFixture.h"

#include "gameplay/GameplayTables.h"

// N is recorded even when the script has run out. A scripted value is returned as it stands, not
// reduced to the range, so the test must queue values that fit N.
int32_t TScriptedRandom::Int(int32_t N) {
  IntRanges.push_back(N);
  if (Ints.empty()) return 0;
  int32_t v = Ints.front();
  Ints.pop_front();
  return v;
}

double TScriptedRandom::Float() {
  if (Floats.empty()) return 0.0;
  double v = Floats.front();
  Floats.pop_front();
  return v;
}

TFakeContext::TFakeContext() {
  ResetGameplayTables();
  FEngine.Images = &Images;
  FEngine.Canvas = &Canvas;
}

TFakeContext::~TFakeContext() {
  // The level's sprites go with the engine; drop the level first so nothing observes them.
  FLevel.reset();
  ResetGameplayTables();
}

TGfxImage* TFakeContext::AddImage(const std::string& Name, int32_t W, int32_t H, int32_t Patterns) {
  TGfxImage* img = Images.Add();
  img->SetName(Name);
  img->SetImageSize(1, {W, H});
  img->SetImageSize(0, {W, H});
  img->SetPatternCount(Patterns);
  return img;
}

TGameLevel& TFakeContext::MakeLevel() {
  if (!FLevel) FLevel = std::make_unique<TGameLevel>(*this);
  return *FLevel;
}

// Sprites killed during a frame stay in the engine until the next call frees them, so a test can
// still inspect them in between.
void TFakeContext::Frame(float Seconds) {
  FEngine.FreeKilled();
  FEngine.MoveAll(Seconds);
  if (FLevel) FLevel->Update(Seconds);
  if (FLevel) FLevel->Draw();
}

void AddActorImages(TFakeContext& C, int32_t DeadFrames) {
  for (const char* n : {"actor_walk_ul", "actor_walk_ur"}) C.AddImage(n, 52, 56, 8);
  for (const char* n : {"actor_fire_ul", "actor_fire_ur"}) C.AddImage(n, 52, 56, 4);
  for (const char* n : {"actor_idle_l", "actor_idle_r", "actor_front"}) C.AddImage(n, 52, 72, 4);
  for (const char* n : {"actor_dead_l", "actor_dead_r"}) C.AddImage(n, 52, 72, DeadFrames);
  C.AddImage("actor_walk_d", 36, 32, 8);
  C.AddImage("fire1", 16, 8);
  C.AddImage("Star", 12, 12);
  C.AddImage("Fruit1", 24, 24);
  C.AddImage("Fruit2", 24, 24);
  C.AddImage("Fruit3", 24, 24);
}

TTile* MakeTile(TSpriteEngine& Engine, int32_t Kind, float X, float Y, int32_t W, int32_t H, int32_t Z) {
  auto* t = Engine.Create<TTile>();
  t->Kind = Kind;
  t->SetWidth(W);
  t->SetHeight(H);
  t->SetX(X);
  t->SetY(Y);
  t->SetZ(Z);
  t->HitShape = hsRect;
  t->Collidable = true;
  return t;
}
