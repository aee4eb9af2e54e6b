/*
 * Keeps a tile's hit box in step with its position and size, hands out references that notice a
 * tile's end, and computes the height at which a walker stands on it. Each tile owns a shared cell
 * holding its own address, and references hold that cell weakly.
 */
#include "gameplay/Tile.h"

#include "gameplay/GameplayTables.h"

TTileRef::TTileRef(TTile* Tile) {
  if (Tile) FToken = Tile->FToken;
}

TTile* TTileRef::Get() const {
  std::shared_ptr<TTile*> t = FToken.lock();
  if (!t || *t == nullptr || (*t)->Killed()) return nullptr;
  return *t;
}

TTile::TTile(TSpriteEngine& Engine) : TAnimatedSprite(Engine), FToken(std::make_shared<TTile*>(this)) {}

TTile::~TTile() { *FToken = nullptr; }

void TTile::UpdateBox() {
  // Kind has no setter, so a change of it reaches the box only at the next position or size
  // setter.
  if (Kind == tkSpring)
    HitRect = {RoundEven(X), RoundEven(double(Y) + 25), RoundEven(double(X) + Height), RoundEven(double(Y) + Height)};
  else
    HitRect = {RoundEven(X), RoundEven(Y), RoundEven(double(X) + Width), RoundEven(double(Y) + Height)};
}

void TTile::SetX(float Value) {
  TAnimatedSprite::SetX(Value);
  UpdateBox();
}

void TTile::SetY(float Value) {
  TAnimatedSprite::SetY(Value);
  UpdateBox();
}

void TTile::SetWidth(int32_t Value) {
  Width = Value;
  UpdateBox();
}

void TTile::SetHeight(int32_t Value) {
  Height = Value;
  UpdateBox();
}

float TileSurfaceY(const TSprite& Sprite, int32_t Offset, float X) {
  // The subtraction is done in 64 bits so that extreme coordinates cannot overflow.
  float result = static_cast<float>(int64_t(Sprite.HitRect.Top) - Offset + 2);
  const TTile* tile = dynamic_cast<const TTile*>(&Sprite);
  if (!tile) return result;
  // Width 0 gives an infinite or undefined f, which the clamp absorbs.
  float f = (X - static_cast<float>(Sprite.HitRect.Left)) / static_cast<float>(tile->Width);
  // Written as a negation so that NaN, from 0 / 0, also becomes 0.
  if (!(f >= 0.0f)) f = 0.0f;
  if (f > 1.0f) f = 1.0f;
  const float h = static_cast<float>(tile->Height);
  switch (tile->Kind) {
    case tkHalfRampUp:
      // With Height 40, f = 0.25 lowers the surface by 10 px; from the middle on it is level.
      if (f < 0.5f) result += (0.5f - f) * h;
      break;
    case tkHalfRampDown:
      if (f > 0.5f) result += (f - 0.5f) * h;
      break;
    case tkRampUp:
      result += (1.0f - f) * h;
      break;
    case tkRampDown:
      result += f * h;
      break;
    default:
      break;
  }
  return result;
}
