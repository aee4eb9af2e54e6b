/*
 * Carriers hold a bonus at a fixed offset until ReleaseBonus hands it over to its own movement and
 * life clock. CollectBonus mostly prepares the flight: it sets the target and marks the bonus
 * Collected, Move steers it there, and Kill applies the effect. Because of that, Kill means a
 * reward for a collected bonus and plain removal for any other. HUD icons are switched off at the
 * touch and on again when the effect is applied.
 */
#include "gameplay/Bonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/GfxImage.h"
#include "gameplay/Actor.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"
#include "world/Random.h"

namespace {

// Gives at least 1, so a missing image still makes a valid one-frame animation.
int32_t PatternCountOf(const TSprite& S, const std::string& Image) {
  const TGfxImage* img = S.Engine().Images ? S.Engine().Images->FindImage(Image) : nullptr;
  return img && img->PatternCount() > 0 ? img->PatternCount() : 1;
}

TVec2 CentreOf(const TSprite& S) { return Vec2(S.X + S.ImageWidth() * 0.5, S.Y + S.ImageHeight() * 0.5); }

}  // namespace

// The size is read after SetAnimation, because it belongs to the new image.
void TBonus::SetKind(int32_t K) {
  Kind = K;
  const std::string img = "bonus" + std::to_string(K);
  SetAnimation(img, 0, PatternCountOf(*this, img), 6.0f, true, false, true, amForward);
  Width = ImageWidth();
  Height = ImageHeight();
}

void TBonus::ApplyEffect() {
  TGameLevel* level = FContext.Level();
  // Lower difficulty gives longer boosts: 50 and 20 seconds at 0, 40 and 15 at 1, 30 and 10 at 2.
  // Values outside that range are clamped. The times are added, so a second bonus of a kind
  // extends the first.
  const int32_t d = std::clamp(FContext.Difficulty(), 0, 2);
  const float longBoost = static_cast<float>(30 + 10 * (2 - d));
  const float shortBoost = static_cast<float>(10 + 5 * (2 - d));
  switch (Kind) {
    case bkScore:
      FContext.AddScore(1000 * (1 + FContext.Random().Int(4)));
      break;
    case bkHeart:
      // Health was already restored at the touch; only the display comes back here.
      if (level) level->ShowHearts = true;
      break;
    case bkLife:
      FContext.SetLives(FContext.GetLives() + 1);
      break;
    case bkFireBoost:
      if (level) level->FireBoostTime += longBoost, level->ShowFireBoostIcon = true;
      break;
    case bkSpeed:
      if (level) level->SpeedTime += shortBoost, level->ShowSpeedIcon = true;
      break;
    case bkSlowEnemies:
      if (level) level->SlowEnemiesTime += shortBoost, level->ShowSlowIcon = true;
      break;
    case bkNoFire:
      if (level) level->NoFireTime += shortBoost, level->ShowNoFireIcon = true;
      break;
    default:
      break;
  }
}

void TBonus::Kill() {
  // A second call must not grant the effect again.
  if (Killed()) return;
  if (Collected) {
    ApplyEffect();
    if (TXParticleManager* pm = FContext.Particles())
      pm->Spawn("bonus_dead.pss", Vec2(TargetX + ImageWidth() * 0.5, TargetY + ImageHeight() * 0.5));
  }
  if (TXParticleSystem* e = Effect.Get()) e->Stop(false);
  Effect.Reset();
  TJumperSprite::Kill();
}

void TBonus::Move(float Seconds) {
  float dx = 0, dy = 0;
  if (Collected) {
    dx = TargetX - X;
    dy = TargetY - Y;
    SpeedUp(Seconds);
    VelocityX = VelocityY = 0;
  }
  TJumperSprite::Move(Seconds);
  // The carrier places a held bonus. Its LifeTime is still 0, so going on would kill it in its
  // first frame.
  if (Held) return;

  LifeTime -= Seconds;
  if (LifeTime < 0) {
    Kill();
    return;
  }
  if (TXParticleSystem* e = Effect.Get()) e->MoveTo(CentreOf(*this), false);

  if (Collected) {
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double step = double(Speed) * Seconds;
    // Arrival is being within 5 px or having a step that covers the rest, which prevents
    // overshooting. At speed 300 and 0.02 s the step is 6: from 8 px away it moves, from 2 px away
    // it is done. The test also keeps d above zero for the divisions.
    if (d > 5 && step < d) {
      SetX(static_cast<float>(X + dx / d * step));
      SetY(static_cast<float>(Y + dy / d * step));
    } else {
      Kill();
    }
    return;
  }
  if (!Collidable) return;

  HitRect = {RoundEven(X), RoundEven(Y), RoundEven(double(X) + Width), RoundEven(double(Y) + Height)};
  // Each phase lasts a fifth of a second: at 3.0 s left the product is 15 and it is hidden, at 2.8
  // s it is 14 and it shows.
  if (LifeTime < 4) Visible = RoundEven(LifeTime * 5.0) % 2 == 0;
  if (JumpState == jsFalling) {
    for (int32_t i = Engine().Count() - 1; i >= 0; --i) {
      auto* tile = dynamic_cast<TTile*>(Engine().Items(i));
      if (!tile || !LandTiles.Contains(tile->Kind) || !Overlaps(*tile)) continue;
      SetJumpState(jsNone);
      // Y is only ever raised, so with several tiles under it the highest one counts. A bonus 32
      // high at 372 on a tile at 400 moves up to 368.
      if (tile->Y - static_cast<float>(Height) < Y) SetY(tile->Y - static_cast<float>(Height));
    }
  }
}

void TBonus::Draw() {
  if (TXParticleSystem* e = Effect.Get(); e && Visible) e->Draw(Engine().Canvas, 0, 0);
  TJumperSprite::Draw();
}

TBonusCartridge::TBonusCartridge(TSpriteEngine& Engine, IGameContext& Context, int32_t Kind)
    : TPlayerSprite(Engine), FContext(Context) {
  SetZ(40);
  Bonus = Engine.Create<TBonus>(Context);
  Bonus->Held = true;
  // A heart is only offered to a hurt player.
  const TGameLevel* level = Context.Level();
  // Must precede SetKind, which picks the image. Full health of 1.999 turns the heart into a score
  // bonus; 0.999 after one shot keeps it.
  if (level && level->Actor && level->Actor->Health > 1.0f && Kind == bkHeart) Kind = bkScore;
  Bonus->SetKind(Kind);
  Bonus->JumpRequest = false;
  Bonus->Visible = true;
  Bonus->Collected = false;
  Bonus->SetZ(41);
  Bonus->TargetX = Bonus->TargetY = 0;
}

void TBonusCartridge::Kill() {
  // A carried bonus is not Collected, so it goes without granting anything.
  if (Bonus) Bonus->Kill();
  Bonus = nullptr;
  TPlayerSprite::Kill();
}

void TBonusCartridge::Move(float Seconds) {
  TPlayerSprite::Move(Seconds);
  if (Bonus) {
    Bonus->SetX(X + BonusOffsetX);
    Bonus->SetY(Y + BonusOffsetY);
  }
  HitRect = {RoundEven(X), RoundEven(Y), RoundEven(double(X) + Width), RoundEven(double(Y) + Height)};
  // Only the edge it is heading for counts, otherwise a bird would be removed at its starting
  // place outside the field.
  if ((VelocityX > 0 && X > 800) || (VelocityX < 0 && X < static_cast<float>(-Width)) || (VelocityY > 0 && Y > 600) ||
      (VelocityY < 0 && Y < static_cast<float>(-Height)))
    Kill();
}

void TBonusCartridge::ReleaseBonus() {
  if (TBonus* b = Bonus; b && !b->Killed()) {
    // From here the bonus moves by itself, so its life, size and jump values must be set before
    // its next Move. A further call finds no bonus and changes nothing.
    b->Held = false;
    b->SetImageName(b->ImageName + "b");
    b->Width = b->ImageWidth();
    b->Height = b->ImageHeight();
    b->SetJumpState(jsNone);
    b->JumpRequest = true;
    b->Gravity = 1150.0f;
    b->JumpSpeed = 10.0f;
    b->MaxFallSpeed = 280.0f;
    b->HitShape = hsRect;
    b->Collidable = true;
    b->LifeTime = 10.0f;
    if (TXParticleManager* pm = FContext.Particles()) {
      b->Effect = pm->Spawn("bonus_stand.pss", CentreOf(*b));
      // The bonus draws its glow itself.
      if (TXParticleSystem* e = b->Effect.Get()) e->Name = "dontpaint";
    }
  }
  Bonus = nullptr;
}

TBonusBird::TBonusBird(TSpriteEngine& Engine, IGameContext& Context, int32_t Kind)
    : TBonusCartridge(Engine, Context, Kind) {
  SetAnimation("booble", 0, PatternCountOf(*this, "booble"), 4.0f, true, false, true, amForward);
  HitShape = hsRect;
  Width = ImageWidth();
  Height = ImageHeight();
  Collidable = true;
  const float bonusWidth = Bonus ? static_cast<float>(Bonus->Width) : 0.0f;
  BonusOffsetX = (static_cast<float>(Width) - bonusWidth) * 0.5f;
  BonusOffsetY = static_cast<float>(Height - 2);
  IRandom& rnd = Context.Random();
  if (rnd.Float() > 0.5) {
    SetX(static_cast<float>(-Width));
    VelocityX = 50;
    FlipH = false;
  } else {
    SetX(800);
    VelocityX = -50;
    FlipH = true;
  }
  // A bird of 200 px or more still gets one height to fly at.
  SetY(static_cast<float>(Height + rnd.Int(std::max(400 - 2 * Height, 1))));
  VelocityY = 0;
  // Places the bonus now, because the carrier has not moved yet and the bonus would otherwise wait
  // elsewhere until it does.
  if (Bonus) {
    Bonus->SetX(X + BonusOffsetX);
    Bonus->SetY(Y + BonusOffsetY);
  }
}

void TBonusBird::ReleaseBonus() {
  TBonusCartridge::ReleaseBonus();
  // The frame rate doubles as the mark for a first hit: it starts at 4 and becomes 16 below, so
  // later hits stay silent.
  if (FrameRate < 8) FContext.PlaySound("caw");
  VelocityX = VelocityX > 0 ? 200.0f : -200.0f;
  FrameRate = 16;
}

void CollectBonus(IGameContext& Context, TBonus& B) {
  const float w = static_cast<float>(B.ImageWidth()), h = static_cast<float>(B.ImageHeight());
  B.TargetX = B.X;
  B.TargetY = B.Y;
  TGameLevel* level = Context.Level();
  B.LifeTime = 60;
  auto target = [&](float X, float Y) {
    B.TargetX = X;
    B.TargetY = Y;
  };
  switch (B.Kind) {
    case bkScore:
      target(HudScorePos.X - w / 2, HudScorePos.Y - h / 2);
      break;
    case bkHeart:
      // Healing happens at the touch, not on arrival, so a hit during the flight is taken from
      // full health.
      if (level && level->Actor && level->Actor->Health > 0) level->Actor->SetHealth(1.999f);
      target(36 - w / 2, 36 - h / 2);
      if (level) level->ShowHearts = false;
      break;
    case bkLife:
      target(HudLivesPos.X - w / 2, HudLivesPos.Y - h / 2);
      break;
    case bkFireBoost:
      target(0, 330);
      if (level) level->ShowFireBoostIcon = false;
      break;
    case bkSpeed:
      target(0, 465);
      if (level) level->ShowSpeedIcon = false;
      break;
    case bkSlowEnemies:
      target(0, 420);
      if (level) level->ShowSlowIcon = false;
      break;
    case bkNoFire:
      target(0, 375);
      if (level) level->ShowNoFireIcon = false;
      break;
    default:
      // Stun all acts here and now, and vanishes where it lies.
      if (B.Kind == bkStunAll) {
        TSpriteEngine& engine = B.Engine();
        for (int32_t i = 0; i < engine.Count(); ++i)
          if (auto* e = dynamic_cast<TEnemy*>(engine.Items(i)); e && e->Visible) e->Stun();
      }
      // Hidden below and expired at its next Move, whose Kill shows the burst at the target, here
      // its own position.
      B.LifeTime = 0;
      break;
  }
  B.Collected = true;
  B.Collidable = false;
  B.VelocityX = B.VelocityY = 0;
  B.SetJumpState(jsNone);
  B.JumpRequest = false;
  B.Visible = B.LifeTime > 0;
  B.Acceleration = 500;
  B.MaxSpeed = 1000;
  B.SetSpeed(300);
  Context.PlaySound("bonus");
}
