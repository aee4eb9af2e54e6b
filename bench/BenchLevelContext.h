// What the level benches share: the main window's part for the game objects (no sound, keys
// from a mask), a canvas that only counts calls (or, given a device, the real canvas with the
// images and fonts of the archives), the shipped sizes of the level's and the enemies' images,
// and the farmer's key pattern.
#pragma once

#include <cstdint>
#include <filesystem>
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

  // Level N built from the map under Folder, a folder laid out as the game folder is.
  bool LoadLevelFrom(const std::filesystem::path& Folder, int32_t N) {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(Folder);
    Level_ = std::make_unique<TGameLevel>(*this);
    Level_->LoadLevel(N);
    std::filesystem::current_path(old);
    return Level_->Loaded;
  }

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

  // What the enemies, their attacks and the effects add to the level's images, at their sizes.
  void AddEnemyImages() {
    const struct {
      const char* Name;
      int32_t W, H, N;
    } images[] = {{"particles", 32, 32, 8}, {"e3_fire", 44, 48, 4}, {"e4_fire", 64, 44, 4}, {"e5_fire", 44, 52, 4},
                  {"e6_fire", 48, 48, 4},   {"e3_shot", 12, 8, 1},  {"e5_shot", 14, 10, 1}, {"booble", 64, 48, 4}};
    for (const auto& i : images) AddImage(i.Name, i.W, i.H, i.N);
    const int32_t w[] = {40, 36, 44, 44, 44, 48, 40, 44}, h[] = {44, 44, 48, 44, 52, 48, 40, 44};
    const int32_t jump[] = {4, 5, 5, 7, 4, 4, 5, 5};
    for (int k = 1; k <= 8; ++k) {
      const std::string e = std::to_string(k).insert(0, 1, 'e');
      AddImage(e + "_go", w[k - 1], h[k - 1], 4);
      AddImage(e + "_alarm", w[k - 1], h[k - 1], 4);
      AddImage(e + "_jump", w[k - 1], h[k - 1], jump[k - 1]);
    }
    for (int k : {1, 2, 3, 6, 11, 12, 13, 14}) {
      AddImage("bonus" + std::to_string(k), 40, 40, 4);
      AddImage("bonus" + std::to_string(k) + "b", 32, 32, 4);
    }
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
