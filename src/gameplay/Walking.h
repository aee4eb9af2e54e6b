// The walker base of the player and the enemies: a jumper that stands on tiles, follows their
// slopes, is stopped by solid tiles at its sides, bounces on springs and lands when it falls.
#pragma once

#include <cstdint>

#include "gameplay/Tile.h"
#include "world/SpriteKinds.h"

class TWalking : public TJumperSprite {
 public:
  explicit TWalking(TSpriteEngine& Engine) : TJumperSprite(Engine) {}

  // Jumper move, ground logic, then the hit box becomes the body box.
  void Move(float Seconds) override;
  virtual void UpdateGround();

  // The previous frame's body box; subclasses call this first in their Move.
  void RememberBox();
  // The tile last landed on; none once it is killed or freed.
  TTile* StandingTile() const { return FStandingTile.Get(); }
  void SetStandingTile(TTile* Tile) { FStandingTile = TTileRef(Tile); }

  int32_t LastBottom = 0, LastLeft = 0, LastTop = 0, LastRight = 0;
  float FootLeft = 0.0f, FootRight = 0.0f;
  float LastFeetY = 0.0f;
  uint8_t NextJumpState = jsNone;
  int32_t BoxLeft = 0, BoxTop = 0, BoxRight = 0, BoxBottom = 0;

 protected:
  void SetBodyBox();

 private:
  void SweptHorizontal();
  TTileRef FStandingTile;
};
