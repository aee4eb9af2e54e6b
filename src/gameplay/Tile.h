// A block of the level: a picture with a tile kind and a collision box kept in step with its
// position and size. A spring's box starts 25 px below its top and is Height wide.
#pragma once

#include <cstdint>
#include <memory>

#include "world/SpriteKinds.h"

class TTile;

// A reference to a tile that reports none once the tile is killed or freed.
class TTileRef {
 public:
  TTileRef() = default;
  TTileRef(TTile* Tile);
  TTile* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { FToken.reset(); }

 private:
  std::weak_ptr<TTile*> FToken;
};

class TTile : public TAnimatedSprite {
 public:
  explicit TTile(TSpriteEngine& Engine);
  ~TTile() override;

  void SetX(float Value) override;
  void SetY(float Value) override;
  virtual void SetWidth(int32_t Value);
  virtual void SetHeight(int32_t Value);

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Kind = 0;

 private:
  friend class TTileRef;
  void UpdateBox();
  std::shared_ptr<TTile*> FToken;
};

// Where a walker whose feet lie Offset px below its Y stands on Sprite at X: the box top minus
// Offset plus 2 (the feet 2 px inside), plus the slope of a ramp tile. Offset 0 gives the surface.
float TileSurfaceY(const TSprite& Sprite, int32_t Offset, float X);
