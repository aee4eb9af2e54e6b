// A level map from arbitrary bytes, played as the game plays it: the bytes become level 1 of a
// game folder, the play state builds the level, and 40 frames run with the player walking,
// jumping and shooting. The loader and the whole-map check must refuse anything malformed;
// whatever they accept must build and play without reaching the fatal path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/Form1.h"
#include "support/FuzzGame.h"
#include "world/ParticleMath.h"
#include "world/Random.h"

namespace {

constexpr int PlayFrames = 40;
// The level plays on a small screen: the game draws all of it, the renderer fills little.
constexpr int32_t ScreenWidth = 80, ScreenHeight = 60;

// Which game keys are held in a frame: right, then left, jumping twice, firing every other frame.
bool Held(TGameKey Key, int Frame) {
  switch (Key) {
    case gkRight: return Frame < 18;
    case gkLeft: return Frame >= 22;
    case gkJump: return Frame % 16 == 4;
    case gkFire: return Frame % 2 == 0;
  }
  return false;
}

void SetKeys(TForm1& F, int Frame) {
  for (TGameKey k : {gkLeft, gkRight, gkJump, gkFire}) {
    const auto code = static_cast<uint16_t>(GameKeys[static_cast<size_t>(k)]);
    const bool down = Frame >= 0 && Held(k, Frame);
    if (down != (F.KeyDown[code] != 0)) down ? F.Events().KeyDown(code, 0) : F.Events().KeyUp(code, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzGame& game = TFuzzGame::Get(ScreenWidth, ScreenHeight);
  const TFuzzGame::TInFolder in(game);
  TForm1& f = game.Form();
  game.WriteFile("Data/level1.map", Data, Size);

  // The same run for the same bytes.
  SeedProgramRandom(1);
  ParticleRandom().Reset();
  f.LeaveState(GameState);
  f.SetLives(3);
  f.SetScore(0);
  f.LevelDone = false;
  f.PlayerDied = false;
  TForm1::LevelNumber = 1;
  // The map's own bytes ignore what follows them: the length picks the difficulty.
  TForm1::Difficulty = static_cast<TDifficulty>(Size % 3);

  f.EnterState(gsPlaying);
  // Straight into play, as after the how-to-play overlay, without the level's intro.
  if (GameState == gsLevelStart) {
    f.LeaveState(gsLevelStart);
    GameState = gsPlaying;
  }
  if (f.GameLevel && f.GameLevel->Loaded) {
    for (int frame = 0; frame < PlayFrames && !f.Finished(); ++frame) {
      SetKeys(f, frame);
      game.Step(1, 20);
    }
  }
  if (f.FatalError()) {
    std::fprintf(stderr, "the level reached the fatal path: %s\n", game.LastMessage().c_str());
    std::abort();
  }

  // No level and no key held for the next input.
  SetKeys(f, -1);
  if (GameState != gsPlaying) f.LeaveState(GameState);
  f.LeaveState(gsPlaying);
  GameState = gsMainMenu;
  return 0;
}
