// A cloud drifting right behind everything, in the level and in the menus; the level object
// counts the clouds alive.
#pragma once

#include <string>

#include "world/SpriteKinds.h"

class IGameContext;

class TCloud : public TPlayerSprite {
 public:
  TCloud(TSpriteEngine& Engine, IGameContext& Context, const std::string& ImageName);

  void Kill() override;
  void Move(float Seconds) override;

 private:
  IGameContext& FContext;
};
