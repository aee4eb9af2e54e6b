// The game's own mouse pointer: an animated sprite above everything that follows the mouse.
#pragma once

#include <functional>

#include "world/SpriteKinds.h"

class TCursor : public TAnimatedSprite {
 public:
  // Where the mouse is, in client coordinates (it may lie outside the window).
  using TMouseReader = std::function<TPoint()>;

  TCursor(TSpriteEngine& Engine, TMouseReader ReadMouse);
  // The animation step, then the position from the mouse.
  void Move(float Seconds) override;

  float HotSpotX = 0.0f, HotSpotY = 0.0f;  // the tip inside the image

 private:
  void FollowMouse();
  TMouseReader FReadMouse;
};
