// A stand-in for the main window and the program around the game objects: a sprite engine with
// an image list of given sizes and no textures, a recording canvas, held keys, a scripted random
// generator, and records of the sounds, score, lives and flags.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/Tile.h"
#include "support/RecordingCanvas.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

// Hands out the scripted values in order, then 0.
class TScriptedRandom : public IRandom {
 public:
  std::deque<int32_t> Ints;
  std::deque<double> Floats;
  std::vector<int32_t> IntRanges;  // the N of every Int call

  int32_t Int(int32_t N) override;
  double Float() override;
};

class TFakeContext : public IGameContext {
 public:
  TFakeContext();
  ~TFakeContext() override;

  // An image with patterns of W x H.
  TGfxImage* AddImage(const std::string& Name, int32_t W, int32_t H, int32_t Patterns = 1);
  // The level object (made on first use).
  TGameLevel& MakeLevel();

  TSpriteEngine& Engine() override { return FEngine; }
  TGameLevel* Level() override { return FLevel.get(); }
  TGfxFonts* Fonts() override { return FontList ? FontList : &FFonts; }
  TXParticleManager* Particles() override { return nullptr; }
  IRandom& Random() override { return Rnd; }
  uint8_t GameState() const override { return State; }
  int32_t Difficulty() const override { return Diff; }
  int32_t LevelNumber() const override { return Level_; }
  void SetLevelNumber(int32_t Value) override { Level_ = Value; }
  int32_t GameKeyCode(int32_t Index) const override { return 100 + Index; }
  bool KeyDown(int32_t Code) const override { return Held.count(Code) > 0; }
  void PlaySound(const std::string& Name) override { Sounds.push_back(Name); }
  int32_t GetScore() override { return Score; }
  void SetScore(int32_t Value) override { Score = Value; }
  int32_t GetLives() override { return Lives; }
  void SetLives(int32_t Value) override { Lives = Value; }
  void SetLevelDone(bool Value) override { LevelDone = Value; }
  void SetPlayerDied(bool Value) override { PlayerDied = Value; }

  void Hold(TGameKey Key) { Held.insert(GameKeyCode(Key)); }
  void Release(TGameKey Key) { Held.erase(GameKeyCode(Key)); }
  // Count of sprites of a type in the engine (killed ones included until freed).
  template <class T>
  int CountOf(bool AliveOnly = true) {
    int n = 0;
    for (int32_t i = 0; i < FEngine.Count(); ++i)
      if (auto* s = dynamic_cast<T*>(FEngine.Items(i)); s && (!AliveOnly || !s->Killed())) ++n;
    return n;
  }
  // One frame as the play loop runs it.
  void Frame(float Seconds);

  TScriptedRandom Rnd;
  RecordingCanvas Canvas;
  TGfxImages Images{nullptr};
  uint8_t State = 11;  // playing
  int32_t Diff = 0;
  int32_t Level_ = 1;
  std::set<int32_t> Held;
  std::vector<std::string> Sounds;
  int32_t Score = 0;
  int32_t Lives = 3;
  bool LevelDone = false;
  bool PlayerDied = false;
  TGfxFonts* FontList = nullptr;  // a font list of the test's own, else an empty one

 private:
  TSpriteEngine FEngine;
  TGfxFonts FFonts{nullptr};
  std::unique_ptr<TGameLevel> FLevel;
};

// A collidable tile of that kind, size and place.
TTile* MakeTile(TSpriteEngine& Engine, int32_t Kind, float X, float Y, int32_t W, int32_t H, int32_t Z = 0);

// The look sizes the data set uses: bodies 52 x 56 (8 walk frames), legs 36 x 32, whole-body
// looks 52 x 72, the shot 16 x 8.
void AddActorImages(TFakeContext& C, int32_t DeadFrames = 8);
