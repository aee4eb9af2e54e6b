// The main window as the game objects' context: the sprite engine, the level, fonts, effects,
// the program's random generator, keys and flags. The lives, score and sounds are the window's
// own members (they override the context's calls directly).
#pragma once

#include <cstdint>

#include "gameplay/GameContext.h"

class TForm1;

// A base of TForm1. It answers the calls whose names the window uses for its own fields and for
// the game's globals (Fonts, KeyDown, GameState, LevelNumber, Difficulty), so the window keeps
// those names for what they always meant.
class TFormContext : public IGameContext {
 public:
  TSpriteEngine& Engine() override;
  TGameLevel* Level() override;
  TGfxFonts* Fonts() override;
  TXParticleManager* Particles() override;
  IRandom& Random() override;
  uint8_t GameState() const override;
  int32_t Difficulty() const override;
  int32_t LevelNumber() const override;
  void SetLevelNumber(int32_t Value) override;
  int32_t GameKeyCode(int32_t Index) const override;
  bool KeyDown(int32_t Code) const override;
  void SetLevelDone(bool Value) override;
  void SetPlayerDied(bool Value) override;

 private:
  TForm1& Form();
  const TForm1& Form() const;
};
