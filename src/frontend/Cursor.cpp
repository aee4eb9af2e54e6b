/*
 * Keeps the pointer sprite on the mouse by reading the position through a callback, once at
 * construction and again after each animation step.
 */
#include "frontend/Cursor.h"

#include "assets/GfxImage.h"

TCursor::TCursor(TSpriteEngine& Engine, TMouseReader ReadMouse)
    : TAnimatedSprite(Engine), FReadMouse(std::move(ReadMouse)) {
  SetName("cursor");
  SetImageName("cursor");
  // The hot spot is still (0, 0) here; a value set later counts from the next Move.
  FollowMouse();
  SetZ(1000);
  HitShape = hsRect;
  Collidable = false;
  // Without its image the pointer has no frames and simply stands still.
  const TGfxImage* Img = Engine.Images ? Engine.Images->FindImage("cursor") : nullptr;
  FrameCount = Img ? Img->PatternCount() : 0;
  FrameRate = 2.0f;
  LoopAnim = true;
  Playing = FrameCount > 1;
}

void TCursor::FollowMouse() {
  TPoint M = FReadMouse ? FReadMouse() : TPoint{};
  // Subtracting the hot spot puts the image's tip, not its corner, on the mouse.
  X = static_cast<float>(double(M.X) - HotSpotX);
  Y = static_cast<float>(double(M.Y) - HotSpotY);
}

void TCursor::Move(float Seconds) {
  TAnimatedSprite::Move(Seconds);
  FollowMouse();
}
