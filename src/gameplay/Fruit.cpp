/*
 * Moves fruit and sparks and creates the sprites that a broken brick or an eaten fruit throws out;
 * each spawner sets its sprites up once, and from then on their own Move carries them.
 */
#include "gameplay/Fruit.h"

#include "gameplay/GameContext.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"
#include "world/Random.h"

void TGreenApple::HitBy(TSprite& Other) {
  auto* tile = dynamic_cast<TTile*>(&Other);
  if (tile && tile->Kind == tkPlatform) {
    SetJumpState(jsNone);
    SetY(tile->Y - static_cast<float>(Height));
  }
}

void TGreenApple::Move(float Seconds) {
  TJumperSprite::Move(Seconds);
  HitRect = {RoundEven(X), RoundEven(Y), RoundEven(double(X) + Width), RoundEven(double(Y) + Height)};
  // Tested only on the way down, so a rising fruit passes through platforms, and only after
  // HitRect has been set to the new position.
  if (JumpState == jsFalling) CollideWithAll();
}

void TSpray::Move(float Seconds) {
  TPlayerSprite::Move(Seconds);
  // The step is per call, whatever Seconds is: from 255, 85 calls reach 0 and the 86th gives -3,
  // which ends the spark.
  SetAlpha(Alpha - 3);
  if (Alpha < 0) {
    SetAlpha(0);
    Kill();
  }
}

TGreenApple* SpawnFruit(IGameContext& Context, float X, float Y) {
  IRandom& rnd = Context.Random();
  auto* f = Context.Engine().Create<TGreenApple>();
  f->SetImageName("Fruit" + std::to_string(2 + rnd.Int(2)));
  f->SetX(X);
  f->SetY(Y);
  f->SetZ(5);
  f->SetJumpState(jsNone);
  f->Gravity = 1150.0f;
  f->JumpSpeed = 135.0f;
  f->MaxFallSpeed = 280.0f;
  f->HitShape = hsRect;
  // Read after SetImageName, because the size comes from the image; HitBy needs Height to set the
  // fruit on top of a platform.
  f->Width = f->ImageWidth();
  f->Height = f->ImageHeight();
  f->Collidable = true;
  f->JumpRequest = true;
  return f;
}

void BrickBurst(IGameContext& Context, float X, float Y) {
  IRandom& rnd = Context.Random();
  for (int i = 0; i < 7; ++i) {
    auto* s = Context.Engine().Create<TParticleSprite>();
    s->SetImageName("Star");
    s->SetX(X + static_cast<float>(rnd.Int(20)));
    s->SetY(Y + static_cast<float>(rnd.Int(20)));
    s->SetZ(5);
    s->LifeTime = 2.0;
    s->ScaleX = s->ScaleY = 1.2f;
    s->BlendEffect = 1284;
    s->VelocityX = rnd.Int(41) - 20;
    s->VelocityY = -rnd.Int(50);
    s->AccelX = 0;
    s->AccelY = 50 + rnd.Int(40);
  }
}

void FruitBurst(IGameContext& Context, float X, float Y) {
  IRandom& rnd = Context.Random();
  for (int i = 0; i < 16; ++i) {
    auto* s = Context.Engine().Create<TSpray>();
    s->SetImageName("Star");
    s->SetX(X + static_cast<float>(rnd.Int(20)));
    s->SetY(Y + static_cast<float>(rnd.Int(20)));
    s->SetZ(5);
    s->ScaleX = s->ScaleY = 1.2f;
    s->BlendEffect = 1284;
    s->VelocityX = static_cast<float>(rnd.Int(41) - 20);
    s->VelocityY = static_cast<float>(-rnd.Int(50));
  }
}
