/*
 * Shots of the farmer and of enemies share one Move, and the Owner bits choose what they can hit.
 * After moving, a shot tests its swept box against the sprites: the farmer loses health at once,
 * while enemies are compared first and only the nearest is stunned. LaunchCartridge sets
 * everything Move relies on.
 */
#include "gameplay/Cartridge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameplayTables.h"

void TCartridge::Move(float Seconds) {
  const float oldX = X;
  TPlayerSprite::Move(Seconds);

  // An expired shot is killed here, and a killed sprite overlaps nothing.
  LifeTime -= Seconds;
  if (LifeTime < 0.0f) Kill();

  // A shot 10 wide going from 100 to 120 gets a box from 100 to 130.
  HitRect = {RoundEven(std::min(oldX, X)), RoundEven(Y), RoundEven(double(std::max(oldX, X)) + Width),
             RoundEven(double(Y) + Height)};

  const bool inPlay = InPlay(FContext.GameState());
  // Works on a copy of the list, as hits below can kill sprites or release a bonus while the loop
  // runs.
  std::vector<TSprite*> sprites;
  for (int32_t i = 0; i < Engine().Count(); ++i) sprites.push_back(Engine().Items(i));
  TEnemy* nearest = nullptr;
  for (size_t i = sprites.size(); i-- > 0;) {
    TSprite* s = sprites[i];
    if (s == this) continue;
    if (inPlay && s->Visible && (Owner & coPlayer) != 0) {
      // Distance is measured from where the frame began, so of two enemies in the box the one
      // reached first is chosen, whatever their order in the list.
      auto* enemy = dynamic_cast<TEnemy*>(s);
      // An enemy still fading in is left alone.
      if (enemy && !(enemy->AppearTimer > 0.0f) && Overlaps(*enemy) &&
          (!nearest || std::fabs(enemy->X - oldX) < std::fabs(nearest->X - oldX)))
        nearest = enemy;
    }
    if (inPlay && s->Visible && (Owner & coEnemy) != 0) {
      auto* actor = dynamic_cast<TActor*>(s);
      if (actor && !(actor->InvulnerableTime > 0.0f) && Overlaps(*actor)) {
        actor->SetHealth(actor->Health - Power);
        if ((actor->HitFlags & 2) != 0) actor->InvulnerableTime = 2.0f;
        // Puts the shot at the middle of his box, where it ends.
        SetX(actor->X + static_cast<float>(actor->BoxRight) * 0.5f);
        Kill();
        return;
      }
    }
    // A bird drops its bonus; the shot flies on.
    if ((Owner & coPlayer) != 0)
      if (auto* bird = dynamic_cast<TBonusCartridge*>(s); bird && Overlaps(*bird)) bird->ReleaseBonus();
  }

  if (nearest) {
    nearest->Stun();
    SetX(nearest->X + static_cast<float>(nearest->BoxRight) * 0.5f);
    Kill();
  }

  if (Y + static_cast<float>(ImageHeight()) < 0.0f || Y > 600.0f || X + static_cast<float>(ImageWidth()) < 0.0f ||
      X > 800.0f)
    Kill();
}

TCartridge* LaunchCartridge(IGameContext& Context, TSpriteEngine& Engine, const std::string& Image, float X, float Y,
                            int32_t Z, bool Right, float Life, int32_t Owner) {
  auto* shot = Engine.Create<TCartridge>(Context);
  shot->SetAnimation(Image, 0, 1, 0, false, !Right, false, amForward);
  shot->SetX(X);
  shot->SetY(Y);
  shot->SetZ(Z);
  shot->VelocityX = Right ? 400.0f : -400.0f;
  shot->VelocityY = 0;
  shot->LifeTime = Life;
  shot->Power = 1.0f;
  shot->Owner = Owner;
  shot->HitShape = hsRect;
  // Width and height need the image set above, and the box needs both.
  shot->Width = shot->ImageWidth();
  shot->Height = shot->ImageHeight();
  shot->HitRect = {RoundEven(shot->X), RoundEven(shot->Y), RoundEven(double(shot->X) + shot->Width),
                   RoundEven(double(shot->Y) + shot->Height)};
  shot->Collidable = true;
  shot->Visible = true;
  return shot;
}
