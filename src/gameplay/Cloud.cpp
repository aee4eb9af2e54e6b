/*
 * Drifts a cloud of random size, speed and opacity across the sky and counts it in the level. The
 * constructor adds one and the first Kill takes it off again.
 */
#include "gameplay/Cloud.h"

#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "world/Random.h"

TCloud::TCloud(TSpriteEngine& Engine, IGameContext& Context, const std::string& ImageName)
    : TPlayerSprite(Engine), FContext(Context) {
  IRandom& rnd = Context.Random();
  SetImageName(ImageName);
  // Gives 200 to 255, nearly to fully opaque.
  SetAlpha(200 + rnd.Int(56));
  ScaleX = static_cast<float>(0.7 + 1.5 * rnd.Float());
  ScaleY = static_cast<float>(0.8 + 0.4 * rnd.Float());
  // Uses ScaleX from above, so even an enlarged cloud starts wholly beyond the left edge.
  SetX(static_cast<float>(-double(ImageWidth()) * ScaleX - rnd.Int(100)));
  SetY(static_cast<float>(rnd.Int(300) - 50));
  SetZ(-100);
  VelocityX = static_cast<float>(5 + rnd.Int(30));
  VelocityY = 0;
  VisibleArea = {-1000, -1000, 3000, 3000};
  if (TGameLevel* level = Context.Level()) ++level->CloudCount;
}

void TCloud::Kill() {
  // Without this a second Kill would lower the count twice.
  if (Killed()) return;
  if (TGameLevel* level = FContext.Level()) --level->CloudCount;
  TPlayerSprite::Kill();
}

void TCloud::Move(float Seconds) {
  TPlayerSprite::Move(Seconds);
  const double w = double(ImageWidth()) * ScaleX, h = double(ImageHeight()) * ScaleY;
  if ((VelocityX > 0 && X > 900) || (VelocityY > 0 && Y > 700) || (VelocityX < 0 && X < -w - 100) ||
      (VelocityY < 0 && Y < -h - 100))
    Kill();
}
