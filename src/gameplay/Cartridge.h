// A shot: flies straight at a fixed speed until its life runs out, it hits, or it leaves the
// 800 x 600 field. Its box sweeps the whole way of each frame so it cannot pass a thin target.
#pragma once

#include <cstdint>
#include <string>

#include "world/SpriteKinds.h"

class IGameContext;

enum TCartridgeOwner : int32_t { coPlayer = 1, coEnemy = 2 };

class TCartridge : public TPlayerSprite {
 public:
  TCartridge(TSpriteEngine& Engine, IGameContext& Context) : TPlayerSprite(Engine), FContext(Context) {}

  void Move(float Seconds) override;

  int32_t Owner = 0;
  float Power = 0.0f;
  float LifeTime = 0.0f;
  int32_t Width = 0;
  int32_t Height = 0;

 private:
  IGameContext& FContext;
};

// A shot of Image (pattern 0, mirrored when flying left) leaving its top-left (X, Y) at 400 px/s,
// with its box set; Power 1.
TCartridge* LaunchCartridge(IGameContext& Context, TSpriteEngine& Engine, const std::string& Image, float X, float Y,
                            int32_t Z, bool Right, float Life, int32_t Owner);
