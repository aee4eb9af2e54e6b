// What the game objects reach outside themselves: the sprite engine, the level, the fonts and
// effects, the program's random generator and the main window's services (keys, sounds, score,
// lives, the level-done and player-died flags, the game state). The main window implements it;
// tests replace any part.
#pragma once

#include <cstdint>
#include <string>

class IRandom;
class TGameLevel;
class TGfxFonts;
class TSpriteEngine;
class TXParticleManager;

// Positions of the four game keys in the key table.
enum TGameKey : int32_t { gkLeft = 0, gkRight = 1, gkJump = 2, gkFire = 3 };

class IGameContext {
 public:
  virtual ~IGameContext() = default;

  virtual TSpriteEngine& Engine() = 0;
  // The level object; nullptr while there is none.
  virtual TGameLevel* Level() = 0;
  virtual TGfxFonts* Fonts() = 0;
  // The effects; nullptr when there are none.
  virtual TXParticleManager* Particles() = 0;
  virtual IRandom& Random() = 0;

  virtual uint8_t GameState() const = 0;
  // 0 easy, 1 medium, 2 hard.
  virtual int32_t Difficulty() const = 0;
  virtual int32_t LevelNumber() const = 0;
  virtual void SetLevelNumber(int32_t Value) = 0;

  // The virtual-key code held in the game-key table at Index, and whether a key is held.
  virtual int32_t GameKeyCode(int32_t Index) const = 0;
  virtual bool KeyDown(int32_t Code) const = 0;

  virtual void PlaySound(const std::string& Name) = 0;
  virtual int32_t GetScore() = 0;
  virtual void SetScore(int32_t Value) = 0;
  virtual int32_t GetLives() = 0;
  virtual void SetLives(int32_t Value) = 0;
  virtual void SetLevelDone(bool Value) = 0;
  virtual void SetPlayerDied(bool Value) = 0;

  bool GameKeyHeld(int32_t Index) const { return KeyDown(GameKeyCode(Index)); }
  void AddScore(int32_t N) { SetScore(GetScore() + N); }
};
