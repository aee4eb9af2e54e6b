// What the level benches share: the main window's part for the game objects (no sound, keys
// from a mask), a canvas that only counts calls (or, given a device, the real canvas with the
// images and fonts of the archives), the shipped sizes of the level's images, and the farmer's
// key pattern.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "platform/GfxCanvas.h"
#include "world/ParticleManager.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

class TCountingCanvas : public TGfxCanvas {
 public:
  TCountingCanvas() : TGfxCanvas(nullptr) {}
  void DrawTexturedQuad(const TDXMultiTexture*, const TQuad&, TDrawEffect, const TPatternRef&,
                        const TCornerColors&) override {
    ++Calls;
  }
  uint64_t Calls = 0;
};

class TBenchLevelContext : public IGameContext {
 public:
  TBenchLevelContext(int32_t LevelNumber, int32_t Difficulty, uint32_t Seed, bool WithEffects,
                     TGfxDevice* Device = nullptr)
      : Rnd(Seed),
        Images(Device),
        Screen(Device ? std::make_unique<TGfxCanvas>(Device) : nullptr),
        FLevelNumber(LevelNumber),
        FDifficulty(Difficulty),
        FWithEffects(WithEffects),
        FFonts(Device) {
    TGfxCanvas* canvas = Screen ? Screen.get() : &Canvas;
    FEngine.Images = &Images;
    FEngine.SetCanvas(canvas);
    Effects.Canvas = canvas;
    if (Screen) FFonts.Canvas = canvas;
  }
  ~TBenchLevelContext() override { Level_.reset(); }

  TSpriteEngine& Engine() override { return FEngine; }
  TGameLevel* Level() override { return Level_.get(); }
  TGfxFonts* Fonts() override { return &FFonts; }
  TXParticleManager* Particles() override { return FWithEffects ? &Effects : nullptr; }
  IRandom& Random() override { return Rnd; }
  uint8_t GameState() const override { return 11; }
  int32_t Difficulty() const override { return FDifficulty; }
  int32_t LevelNumber() const override { return FLevelNumber; }
  void SetLevelNumber(int32_t) override {}
  int32_t GameKeyCode(int32_t Index) const override { return Index; }
  bool KeyDown(int32_t Code) const override { return (Keys >> Code) & 1u; }
  void PlaySound(const std::string&) override {}
  int32_t GetScore() override { return Score; }
  void SetScore(int32_t Value) override { Score = Value; }
  int32_t GetLives() override { return 3; }
  void SetLives(int32_t) override {}
  void SetLevelDone(bool) override {}
  void SetPlayerDied(bool) override {}

  // The images, then the fonts, of one archive, as the game loads them at start-up.
  bool LoadArchive(TAssetDb& Archive) { return Images.LoadFromAssetDb(Archive) && FFonts.LoadFromAssetDb(Archive); }

  void AddImage(const std::string& Name, int32_t W, int32_t H, int32_t Patterns) {
    TGfxImage* I = Images.Add();
    I->SetName(Name);
    I->SetSize(W * Patterns, H);
    I->SetImageSize(1, TPoint{W, H});
    I->SetImageSize(0, TPoint{W, H});
    I->ComputeLayout();
  }

  // The farmer, the tiles, fruit, HUD and clouds at their shipped sizes.
  void AddLevelImages() {
    const struct {
      const char* Name;
      int32_t W, H, N;
    } images[] = {{"actor_walk_ul", 52, 56, 4}, {"actor_walk_ur", 52, 56, 4}, {"actor_fire_ul", 52, 56, 4},
                  {"actor_fire_ur", 52, 56, 4}, {"actor_idle_l", 52, 72, 4},  {"actor_idle_r", 52, 72, 4},
                  {"actor_front", 52, 72, 4},   {"actor_dead_l", 52, 72, 8},  {"actor_dead_r", 52, 72, 8},
                  {"actor_walk_d", 36, 32, 8},  {"fire1", 16, 8, 1},          {"ground", 32, 32, 1},
                  {"stone", 32, 32, 1},         {"wall", 32, 64, 1},          {"brick", 32, 32, 1},
                  {"plank", 96, 16, 1},         {"ramp_up", 64, 32, 1},       {"ramp_down", 64, 32, 1},
                  {"flower", 32, 32, 1},        {"spring", 32, 32, 1},        {"Spring1", 32, 32, 6},
                  {"Star", 16, 16, 1},          {"Fruit1", 24, 24, 1},        {"Fruit2", 24, 24, 1},
                  {"Fruit3", 24, 24, 1},        {"Fruit4", 24, 24, 1},        {"heart", 32, 32, 1},
                  {"bg_level1", 800, 600, 1},   {"fly", 128, 64, 1}};
    for (const auto& i : images) AddImage(i.Name, i.W, i.H, i.N);
  }

  // Two seconds right, two left, a jump every second, fire held half the time (5 ms frames).
  void SetKeysForFrame(int64_t Frame) {
    const int64_t t = Frame % 800;
    Keys = (t < 400 ? 2u : 1u) | (Frame % 200 == 0 ? 4u : 0u) | ((Frame / 100) % 2 ? 8u : 0u);
  }

  TLcgRandom Rnd;
  TCountingCanvas Canvas;
  TGfxImages Images;
  std::unique_ptr<TGfxCanvas> Screen;  // with a device: what everything draws on
  TXParticleManager Effects;
  uint32_t Keys = 0;
  int32_t Score = 0;
  std::unique_ptr<TGameLevel> Level_;

 private:
  int32_t FLevelNumber;
  int32_t FDifficulty;
  bool FWithEffects;
  TSpriteEngine FEngine;
  TGfxFonts FFonts;
};
