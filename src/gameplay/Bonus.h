// Bonuses and the birds that carry them: a bird crosses the sky with a bonus hanging below it;
// shot, it cries, speeds away and drops the bonus, which lies on the ground for ten seconds
// (blinking in the last four). Touched, the bonus acts at once (stun all) or flies to its HUD
// place and takes effect on arrival.
#pragma once

#include <cstdint>

#include "world/ParticleManager.h"
#include "world/SpriteKinds.h"

class IGameContext;

enum TBonusKind : int32_t {
  bkScore = 1,
  bkHeart = 2,
  bkLife = 3,
  bkFireBoost = 6,
  bkSpeed = 11,
  bkSlowEnemies = 12,
  bkStunAll = 13,
  bkNoFire = 14,
};

class TBonus : public TJumperSprite {
 public:
  TBonus(TSpriteEngine& Engine, IGameContext& Context) : TJumperSprite(Engine), FContext(Context) {}

  // First Kill only: a collected bonus applies its effect where it arrives.
  void Kill() override;
  void Move(float Seconds) override;
  // The glow first, so it blinks with the bonus.
  void Draw() override;

  void ApplyEffect();
  // "bonus" + K, 6 frames/s looped; the hit box is the image's size.
  void SetKind(int32_t K);

  int32_t Kind = 0;
  TParticleHandle Effect;
  float TargetX = 0.0f, TargetY = 0.0f;
  int32_t Width = 0, Height = 0;
  bool Collected = false;
  bool Held = false;
  float LifeTime = 0.0f;

 private:
  IGameContext& FContext;
};

class TBonusCartridge : public TPlayerSprite {
 public:
  TBonusCartridge(TSpriteEngine& Engine, IGameContext& Context, int32_t Kind);

  // A bonus still carried dies with its carrier.
  void Kill() override;
  void Move(float Seconds) override;
  virtual void ReleaseBonus();

  TBonus* Bonus = nullptr;  // owned by the engine; none once released
  float BonusOffsetX = 0.0f, BonusOffsetY = 0.0f;
  int32_t Width = 0, Height = 0;

 protected:
  IGameContext& FContext;
};

class TBonusBird : public TBonusCartridge {
 public:
  TBonusBird(TSpriteEngine& Engine, IGameContext& Context, int32_t Kind);
  // Cries once, then flies off four times faster.
  void ReleaseBonus() override;
};

// The player touches a dropped bonus.
void CollectBonus(IGameContext& Context, TBonus& Bonus);
