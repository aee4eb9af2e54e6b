/*
 * Builds a menu picture, naming its image before the size is read to turn centre into corner.
 */
#include "frontend/MenuSprite.h"

TMenuSprite::TMenuSprite(TSpriteEngine& Engine, const std::string& AnImageName, double CentreX, double CentreY)
    : TSprite(Engine) {
  SetImageName(AnImageName);
  X = static_cast<float>(CentreX - ImageWidth() / 2.0);
  Y = static_cast<float>(CentreY - ImageHeight() / 2.0);
  SetZ(500);
  SetAlpha(0);
  Collidable = false;
}
