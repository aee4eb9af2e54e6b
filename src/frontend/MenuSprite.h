// A still picture of the menus (the start-up logos), centred on a point and faded in by its owner.
#pragma once

#include <string>

#include "world/SpriteEngine.h"

class TMenuSprite : public TSprite {
 public:
  // Centred on (CentreX, CentreY) by the pattern size; invisible (alpha 0) until faded in.
  TMenuSprite(TSpriteEngine& Engine, const std::string& AnImageName, double CentreX, double CentreY);
  // Never moved or animated by the engine.
  void Move(float Seconds) override { (void)Seconds; }
};
