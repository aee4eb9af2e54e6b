// Fruit and the two star bursts: level fruit waits where it was placed; fruit thrown out of a
// broken brick hops, falls and rests on a platform. Stars sink back over 2 s; sparks fade in
// 86 frames.
#pragma once

#include <cstdint>

#include "world/SpriteKinds.h"

class IGameContext;

class TGreenApple : public TJumperSprite {
 public:
  explicit TGreenApple(TSpriteEngine& Engine) : TJumperSprite(Engine) {}

  void HitBy(TSprite& Other) override;
  void Move(float Seconds) override;

  int32_t Width = 0;
  int32_t Height = 0;
};

class TSpray : public TPlayerSprite {
 public:
  explicit TSpray(TSpriteEngine& Engine) : TPlayerSprite(Engine) {}
  void Move(float Seconds) override;
};

// A fruit thrown out of a brick whose top-left is (X, Y).
TGreenApple* SpawnFruit(IGameContext& Context, float X, float Y);
// Seven stars at a broken brick's top-left.
void BrickBurst(IGameContext& Context, float X, float Y);
// Sixteen sparks around an eaten fruit's centre.
void FruitBurst(IGameContext& Context, float X, float Y);
