#include "gameplay/Cartridge.h"

#include <algorithm>
#include <vector>

#include "gameplay/Actor.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameplayTables.h"

void TCartridge::Move(float Seconds) {
  const float oldX = X;
  TPlayerSprite::Move(Seconds);

  // An expired shot is killed here, and a killed sprite overlaps nothing.
  LifeTime -= Seconds;
  if (LifeTime < 0.0f) Kill();

  HitRect = {RoundEven(std::min(oldX, X)), RoundEven(Y), RoundEven(double(std::max(oldX, X)) + Width),
             RoundEven(double(Y) + Height)};

  const bool inPlay = InPlay(FContext.GameState());
  std::vector<TSprite*> sprites;
  for (int32_t i = 0; i < Engine().Count(); ++i) sprites.push_back(Engine().Items(i));
  for (size_t i = sprites.size(); i-- > 0;) {
    TSprite* s = sprites[i];
    if (s == this) continue;
    if (inPlay && s->Visible && (Owner & coEnemy) != 0) {
      auto* actor = dynamic_cast<TActor*>(s);
      if (actor && !(actor->InvulnerableTime > 0.0f) && Overlaps(*actor)) {
        actor->SetHealth(actor->Health - Power);
        if ((actor->HitFlags & 2) != 0) actor->InvulnerableTime = 2.0f;
        SetX(actor->X + static_cast<float>(actor->BoxRight) * 0.5f);
        Kill();
        return;
      }
    }
  }

  if (Y + static_cast<float>(ImageHeight()) < 0.0f || Y > 600.0f || X + static_cast<float>(ImageWidth()) < 0.0f ||
      X > 800.0f)
    Kill();
}
