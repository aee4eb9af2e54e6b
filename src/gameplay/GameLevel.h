// The level: builds a level from its map file into sprites of the one engine, runs the bird and
// power-up timers in the play states, and draws background, sprites and the HUD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/MapLoader.h"

class IGameContext;
class TActor;
class TGfxImage;
class TSpriteEngine;

// One text of the HUD: the font by name (or the first font of the list), centred on CentreX
// when Centred, else starting there.
struct THudText {
  std::string FontName;  // empty: the font at index 0
  std::string Text;
  float X = 0.0f;
  float Y = 0.0f;
  bool Centred = false;
};

class TGameLevel {
 public:
  explicit TGameLevel(IGameContext& Context);
  ~TGameLevel();
  TGameLevel(const TGameLevel&) = delete;
  TGameLevel& operator=(const TGameLevel&) = delete;

  // ".\data\level" N ".map". A missing map, or one that fails to load or to pass the whole-map
  // check, builds nothing and ends the game as after the last level.
  void LoadLevel(int32_t N);
  // Kills every sprite but the pointer and frees them.
  void Clear();
  void Update(float Seconds);
  void Draw();

  // The texts Draw writes, in drawing order, and one of them drawn as Draw draws it.
  std::vector<THudText> HudTexts() const;
  void DrawHudText(const THudText& Text) const;

  static std::string LevelFileName(int32_t N);

  bool Loaded = false;
  TMapLoader Map;
  float BirdTimer = 0.0f;
  int32_t CloudCount = 0;
  int32_t EnemiesLeft = 0;
  TActor* Actor = nullptr;  // none while no level is built
  TSpriteEngine& Engine;
  TGfxImage* Background = nullptr;
  float SlowEnemiesTime = 0.0f;
  float SpeedTime = 0.0f;
  float NoFireTime = 0.0f;
  float FireBoostTime = 0.0f;
  bool ShowSlowIcon = false;
  bool ShowSpeedIcon = false;
  bool ShowNoFireIcon = false;
  bool ShowFireBoostIcon = false;
  bool ShowHearts = false;

 private:
  void BuildBlocks();
  void BuildFruits();
  void BuildEntries();
  void BuildEnemy(const TEnemyInfo& Info);
  std::string CloudImage() const;

  IGameContext& FContext;
};

// FormatFloat("#0.0"): one decimal, "." whatever the locale.
std::string FormatTimer(float Seconds);
