// A game played headless the way the main window runs it, for bots: the level intro (3 s, the
// world already moving), play, a lost life (the world moves on for 2.2 s, then the farmer starts
// over, untouchable for 2 s), game over when the last life goes, and the stage-complete pause
// before the next level. The images have the data set's sizes and no textures; everything random
// comes from one generator seeded by the caller, so a run repeats exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

// Every image record of the data manifests at its frame size (the first of a name wins).
void AddShippedImages(TGfxImages& Images);

// The level sources of a folder (levelN.lvl) compiled into Data/levelN.map of a temporary game
// folder, which stays the current directory while the set lives.
class TLevelSet {
 public:
  explicit TLevelSet(const std::filesystem::path& SourceDir = DefaultSourceDir());
  ~TLevelSet();
  TLevelSet(const TLevelSet&) = delete;
  TLevelSet& operator=(const TLevelSet&) = delete;

  static std::filesystem::path DefaultSourceDir();
  // The level numbers found, 1 up.
  const std::set<int32_t>& Levels() const { return FLevels; }

 private:
  TempDir FDir;
  std::set<int32_t> FLevels;
};

enum class TBotPhase : uint8_t { Intro, Playing, LostLife, Cleared, GameOver, Finished };

class TBotGame : public IGameContext {
 public:
  TBotGame(int32_t Difficulty, uint32_t Seed);
  ~TBotGame() override;
  TBotGame(const TBotGame&) = delete;
  TBotGame& operator=(const TBotGame&) = delete;

  // A new game's score and lives, then level N with its intro.
  void NewGame(int32_t FirstLevel);
  // One frame: the state's own step, then the world as that state shows it.
  void Frame(float Seconds);
  // After a cleared level: the next one, or Finished after the last.
  void NextLevel();

  TBotPhase Phase() const { return FPhase; }
  TGameLevel& GameLevel() { return *FLevel; }
  // Seconds since the level was built (intro included), and in the present phase.
  float LevelTime() const { return FLevelTime; }
  float PhaseTime() const { return FStateTime; }
  int32_t LivesLost() const { return FLivesLost; }

  // Holds exactly the keys of a TBotKeys mask.
  void HoldKeys(uint8_t Keys);

  TSpriteEngine& Engine() override { return FEngine; }
  TGameLevel* Level() override { return FLevel.get(); }
  TGfxFonts* Fonts() override { return &FFonts; }
  TXParticleManager* Particles() override { return nullptr; }
  IRandom& Random() override { return FRandom; }
  uint8_t GameState() const override { return FState; }
  int32_t Difficulty() const override { return FDifficulty; }
  int32_t LevelNumber() const override { return FLevelNumber; }
  void SetLevelNumber(int32_t Value) override { FLevelNumber = Value; }
  int32_t GameKeyCode(int32_t Index) const override { return 100 + Index; }
  bool KeyDown(int32_t Code) const override { return FHeld.count(Code) > 0; }
  void PlaySound(const std::string&) override {}
  int32_t GetScore() override { return FScore; }
  void SetScore(int32_t Value) override { FScore = Value; }
  int32_t GetLives() override { return FLives; }
  void SetLives(int32_t Value) override { FLives = Value; }
  void SetLevelDone(bool Value) override { FLevelDone = Value; }
  void SetPlayerDied(bool Value) override { FPlayerDied = Value; }

 private:
  void StartLevel();
  void World(float Seconds, bool LevelTimers);

  TLcgRandom FRandom;
  int32_t FDifficulty;
  TGfxImages FImages{nullptr};
  TGfxFonts FFonts{nullptr};
  RecordingCanvas FCanvas;
  TSpriteEngine FEngine;
  std::unique_ptr<TGameLevel> FLevel;
  std::set<int32_t> FHeld;
  TBotPhase FPhase = TBotPhase::Finished;
  uint8_t FState = 0;
  float FStateTime = 0.0f;
  float FLevelTime = 0.0f;
  int32_t FLevelNumber = 1;
  int32_t FScore = 0;
  int32_t FLives = 0;
  int32_t FLivesLost = 0;
  bool FLevelDone = false;
  bool FPlayerDied = false;
};
