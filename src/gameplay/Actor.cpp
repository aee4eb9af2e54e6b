/*
 * Turns the held keys into a pose each frame, moves the farmer and rebuilds his look from that
 * pose. SetAnimState is the hub: it picks the images, legs, body box and foot positions, and Move
 * calls it again after the base class has moved him. Contacts come in through HitBy, which may
 * lower Health; a negative value puts him in the dead pose, and Move reports the lost life once
 * that animation ends. Respawn then stands him up again.
 */
#include "gameplay/Actor.h"

#include "assets/GfxImage.h"
#include "gameplay/Bonus.h"
#include "gameplay/Cartridge.h"
#include "gameplay/Enemy.h"
#include "gameplay/Fruit.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "world/ParticleManager.h"
#include "world/Random.h"

namespace {

const char* const LegsImage = "actor_walk_d";

// Characters 7 to 10 of the image name are "fire".
bool IsFireImage(const std::string& Name) { return Name.size() >= 10 && Name.compare(6, 4, "fire") == 0; }

bool IsStanding(uint8_t Pose) { return Pose == asStandLeft || Pose == asStandRight; }

}  // namespace

TActor::TActor(TSpriteEngine& Engine, IGameContext& Context) : TWalking(Engine), FContext(Context) {
  SetX(400);
  SetY(300);
  Legs = Engine.Create<TAnimatedSprite>();
  LegsShown = false;
  Legs->Visible = false;
  Firing = false;
  HitFlags = 2;
  IdleTime = 0;
  HitShape = hsRect;
  Playing = true;
  Collidable = true;
  WalkSpeed = 180;
  Gravity = 1150;
  JumpSpeed = 450;
  MaxFallSpeed = 280;
  SetJumpState(jsFalling);
  FireCooldown = 0;
  // Needs Legs to exist already, and gives the sprite its first image, whose width the muzzle
  // position below reads.
  SetAnimState(asStandRight);
  SetHealth(0);
  WeaponKind = 0;
  MuzzleY = 28;
  MuzzleX = FacingLeft() ? 0 : ImageWidth();
}

bool TActor::InPlay() const { return ::InPlay(FContext.GameState()); }

void TActor::SetZ(int32_t Value) {
  TWalking::SetZ(Value);
  if (Legs) Legs->SetZ(Z() - 1);
}

void TActor::Kill() {
  if (Legs) Legs->Kill();
  TWalking::Kill();
}

void TActor::SetLook(const std::string& Image, float Rate, bool Looped) {
  // A missing image counts as one pattern of size 0.
  const TGfxImage* img = Engine().Images ? Engine().Images->FindImage(Image) : nullptr;
  int32_t count = img && img->PatternCount() > 0 ? img->PatternCount() : 1;
  SetAnimation(Image, 0, count, Rate, Looped, false, true, amForward);
}

// Not a no-op for an unchanged pose: Move calls it every frame with the current one so that
// firing, jumping and the idle clock can change the look. The old image and foot offset are saved
// first because the steps below overwrite them.
void TActor::SetAnimState(uint8_t NewPose) {
  const uint8_t oldPose = Pose;
  const std::string oldImage = ImageName;
  const float oldFootLeft = FootLeft;
  Pose = NewPose;
  const bool left = NewPose == asStandLeft || NewPose == asWalkLeft;

  if (NewPose == asDead) {
    // Entered once per death; a repeated call must not rewind the animation or replay the sound.
    // The direction comes from oldPose, as Pose no longer tells left from right.
    if (oldPose != asDead) {
      SetJumpState(jsFalling);
      const bool wasLeft = oldPose == asStandLeft || oldPose == asWalkLeft;
      SetLook(wasLeft ? "actor_dead_l" : "actor_dead_r", 7, false);
      FramePos = 0;
      Firing = false;
      LegsShown = false;
      IdleTime = 0;
      FContext.PlaySound("dead");
    }
  } else if (NewPose == asFront) {
    SetLook("actor_front", 5, true);
    LegsShown = false;
    IdleTime = 0;
  } else if (NewPose <= asWalkRight) {
    // A burst plays out after the key is released: with 4 frames it counts as running while
    // FramePos is below 3. It must be read before SetLook replaces the image.
    const bool fireRunning = IsFireImage(ImageName) && FramePos < static_cast<float>(FrameCount - 1);
    if (Firing || fireRunning) {
      SetLook(left ? "actor_fire_ul" : "actor_fire_ur", 10, Firing);
      LegsShown = true;
      LegsOffsetX = left ? 16 : 0;
      LegsOffsetY = 40;
      IdleTime = 0;
      MuzzleX = left ? 0 : ImageWidth();
    } else if (IsStanding(NewPose) && IdleTime >= ActorIdleDelay) {
      SetLook(left ? "actor_idle_l" : "actor_idle_r", 5, true);
      LegsShown = false;
    } else {
      // The tiny value arms the idle clock, since Move advances it only when it is above 0.
      // Walking or being in the air puts it back to 0.
      if (IsStanding(NewPose) && JumpState == jsNone && !JumpRequest) {
        if (!(IdleTime > 0)) IdleTime = 0.0001f;
      } else {
        IdleTime = 0;
      }
      SetLook(left ? "actor_walk_ul" : "actor_walk_ur", 5, true);
      LegsShown = true;
      LegsOffsetX = left ? 16 : 0;
      LegsOffsetY = 40;
    }
    if (LegsShown && Legs) {
      const bool running = JumpRequest || JumpState == jsRising || JumpState == jsFalling ||
                           NewPose == asWalkLeft || NewPose == asWalkRight;
      if (running) {
        const TGfxImage* img = Engine().Images ? Engine().Images->FindImage(LegsImage) : nullptr;
        int32_t count = img && img->PatternCount() > 0 ? img->PatternCount() : 1;
        Legs->SetAnimation(LegsImage, 0, count, 10, true, left, true, amForward);
      } else {
        // Frozen on the standing pose: the animation keeps its position unless told.
        Legs->SetAnimation(LegsImage, 0, 1, 0, false, left, false, amForward);
        Legs->FramePos = 0;
        Legs->SetPatternIndex(0);
        Legs->ImageNumber = 0;
      }
    }
  }

  // Body box.
  BoxTop = 0;
  BoxLeft = 0;
  BoxRight = ImageWidth();
  // The box leaves out the part of the image in front of him, on the side he faces.
  if (ImageName == "actor_fire_ul" || ImageName == "actor_walk_ul") BoxLeft = 15;
  if (ImageName == "actor_fire_ur" || ImageName == "actor_walk_ur") BoxRight = 36;

  if (Legs) Legs->Visible = LegsShown && Visible;

  if (LegsShown && Legs) {
    const double w = Legs->ImageWidth(), h = Legs->ImageHeight();
    // Legs 32 wide give feet at 30 and 34 facing left (offset 16), but 14 and 18 facing right
    // (offset 0). Turning from right to left therefore shifts X by 14 - 30 = -16 below, and the
    // feet stay in place on the ground.
    FootLeft = static_cast<float>(RoundEven(w * 0.5 + LegsOffsetX - 2));
    FootRight = static_cast<float>(RoundEven(w * 0.5 + LegsOffsetX + 2));
    BoxBottom = RoundEven(h + LegsOffsetY - 3);
  } else {
    const double w = ImageWidth();
    FootLeft = static_cast<float>(RoundEven(w * 0.5 - 2));
    FootRight = static_cast<float>(RoundEven(w * 0.5 + 2));
    BoxBottom = ImageHeight() - 3;
  }

  // The feet stay where they were when the look changes.
  if (!oldImage.empty()) SetX(X + oldFootLeft - FootLeft);
  if (LegsShown && Legs) {
    Legs->SetX(X + LegsOffsetX);
    Legs->SetY(Y + LegsOffsetY);
  }
}

void TActor::Move(float Seconds) {
  RememberBox();
  FireCooldown -= Seconds;

  // Blinking in quarter seconds while invulnerable.
  if (InvulnerableTime > 0) {
    InvulnerableTime -= Seconds;
    // Death ends the blinking at once, so the dead look is not left hidden.
    if (InvulnerableTime < 0 || Pose == asDead) {
      InvulnerableTime = 0;
      Visible = true;
      if (Legs) Legs->Visible = LegsShown;
    } else {
      // At 2.0 s the product is 8 and he shows, at 1.75 s it is 7 and he is hidden.
      Visible = RoundEven(InvulnerableTime * 4.0f) % 2 == 0;
      if (Legs) Legs->Visible = Visible && LegsShown;
    }
  }

  if (IdleTime > 0 && IdleTime < ActorIdleDelay) {
    IdleTime += Seconds;
    if (IdleTime >= ActorIdleDelay) SetAnimState(Pose);
  }

  const bool inPlay = InPlay();
  const bool fireHeld = FContext.GameKeyHeld(gkFire);
  if (Pose != asDead) {
    // Left is tested after right, so it wins when both keys are held. Outside the play states a
    // walk falls back to standing with the same facing.
    if (FContext.GameKeyHeld(gkRight) && inPlay)
      SetAnimState(asWalkRight);
    else if (Pose == asWalkRight)
      SetAnimState(asStandRight);
    if (FContext.GameKeyHeld(gkLeft) && inPlay)
      SetAnimState(asWalkLeft);
    else if (Pose == asWalkLeft)
      SetAnimState(asStandLeft);
  }

  if (Pose == asWalkRight) SetX(X + WalkSpeed * Seconds * ActorSpeedFactor);
  if (Pose == asWalkLeft) SetX(X - WalkSpeed * Seconds * ActorSpeedFactor);

  const TGameLevel* level = FContext.Level();
  const bool noFire = level && level->NoFireTime > 0;
  if (fireHeld && !noFire && inPlay && Pose != asDead) Fire();
  if (Firing && !(fireHeld && inPlay)) Firing = false;
  if (!Firing && FramePos == static_cast<float>(FrameCount - 1) && IsFireImage(ImageName)) SetAnimState(Pose);

  if (FContext.GameKeyHeld(gkJump) && inPlay && Pose != asDead && JumpState == jsNone) {
    JumpRequest = true;
    FContext.PlaySound("jump");
    IdleTime = 0;
  }

  TWalking::Move(Seconds);
  SetAnimState(Pose);

  // Falling far below the 600 px field costs the life without any death animation. Otherwise the
  // dead look must have reached its last frame.
  if (Y > 880 || (Pose == asDead && FramePos == static_cast<float>(FrameCount - 1))) {
    SetHealth(1.999f);
    FContext.SetPlayerDied(true);
  }

  if (Legs) {
    Legs->SetX(X + LegsOffsetX);
    Legs->SetY(Y + LegsOffsetY);
  }
}

void TActor::UpdateGround() {
  // A spring restarts a walker's animation; the death look must still run to its end, or a dead
  // farmer kept bouncing (a spring under a ledge) would never lose his life.
  const float deathFrame = FramePos;
  TWalking::UpdateGround();
  if (Pose == asDead) FramePos = deathFrame;
}

void TActor::Fire() {
  if (FireCooldown > 0) return;
  const bool right = Pose == asStandRight || Pose == asWalkRight;
  LaunchCartridge(FContext, Engine(), "fire1", X + static_cast<float>(MuzzleX), Y + static_cast<float>(MuzzleY),
                  Z() + 1, right, ShotLife, coPlayer);
  FireCooldown = ShotCooldown;
  Firing = true;
  FContext.PlaySound("shot");
}

// Zero still counts as alive. From 1.999 a shot of Power 1 leaves 0.999 and a second one leaves
// about -0.001, which kills. Outside the play states the value is dropped, not stored for later.
void TActor::SetHealth(float Value) {
  if (!InPlay()) return;
  Health = Value;
  if (Value < 0) SetAnimState(asDead);
}

// Speed and a pending jump are cleared so that nothing carries over from the previous life. The
// pose has to be set here, because Move ignores the keys while he is dead.
void TActor::Respawn() {
  SetX(StartX);
  SetY(StartY);
  SetZ(StartZ);
  VelocityX = 0;
  VelocityY = 0;
  JumpRequest = false;
  Collidable = true;
  SetAnimState(StartFacing < 0 ? asStandLeft : asStandRight);
  SetJumpState(jsFalling);
  SetHealth(1.999f);
}

void TActor::HitBy(TSprite& Other) {
  // Fruit at rest is eaten.
  if (auto* fruit = dynamic_cast<TGreenApple*>(&Other)) {
    if (fruit->JumpState == jsNone && Pose != asDead) {
      FContext.AddScore(5);
      if (TXParticleManager* p = FContext.Particles()) p->Spawn("score_change.pss", HudScorePos);
      fruit->Kill();
      FruitBurst(FContext, fruit->X + static_cast<float>(fruit->ImageWidth()) * 0.5f,
                 fruit->Y + static_cast<float>(fruit->ImageHeight()) * 0.5f);
    }
    return;
  }
  if (auto* bonus = dynamic_cast<TBonus*>(&Other)) {
    if (Pose != asDead) CollectBonus(FContext, *bonus);
    return;
  }
  // The head bumps a solid tile from below; a brick breaks.
  if (auto* tile = dynamic_cast<TTile*>(&Other)) {
    // LastBottom less the box height is where the top of the head was. With LastBottom 461 and a
    // box from 0 to 61 that is 400, so a tile ending at 401 is bumped and one ending at 402 or
    // lower down is not.
    if (JumpState == jsRising && SolidTiles.Contains(tile->Kind) &&
        tile->HitRect.Bottom < LastBottom - BoxBottom + BoxTop + 2) {
      NextJumpState = jsFalling;
      if (tile->Kind == tkBrick) {
        tile->Kill();
        BrickBurst(FContext, tile->X, tile->Y);
        if (FContext.Random().Float() > 0.6) SpawnFruit(FContext, tile->X, tile->Y);
      }
    }
    return;
  }
  auto* enemy = dynamic_cast<TEnemy*>(&Other);
  if (!enemy || !InPlay() || !enemy->Visible || enemy->State == esDying || Pose == asDead) return;
  // For an enemy with its top at 300 and BoxBottom 50, falling feet count as on the upper half
  // down to 325.
  const bool upperHalf = JumpState == jsFalling &&
                         !((Y + static_cast<float>(BoxBottom)) - static_cast<float>(enemy->HitRect.Top) >
                           static_cast<float>(enemy->BoxBottom / 2));
  // Falling onto the upper half of an enemy that is not stunned neither hurts him nor harms it.
  // The two seconds of invulnerability keep a lasting contact from taking health every frame.
  if (!(enemy->StunTimer > 0) && !(InvulnerableTime > 0) && !(enemy->AppearTimer > 0) &&
      (JumpState == jsNone || JumpState == jsRising || !upperHalf)) {
    // A touch.
    SetHealth(Health - ContactDamage);
    if (HitFlags == 2) InvulnerableTime = 2.0f;
    return;
  }
  // Either the earlier or the present feet may be above the centre, so a fast fall still counts:
  // with the centre at 325, feet going from 320 to 330 in one frame make a stomp.
  const float centre = (static_cast<float>(enemy->HitRect.Top) + static_cast<float>(enemy->HitRect.Bottom)) * 0.5f;
  if (JumpState == jsFalling && enemy->StunTimer > 0 &&
      (centre > static_cast<float>(LastBottom) || centre > static_cast<float>(HitRect.Bottom))) {
    // A stomp on a stunned enemy: it dies and the player bounces.
    NextJumpState = jsNone;
    Gravity = 1150.0f;
    JumpSpeed = 360.0f;
    JumpRequest = true;
    // Slightly more than one point, so that a health of exactly 1 ends below zero and not at it.
    enemy->SetHealth(enemy->Health - 1.0001f);
    FContext.AddScore(EnemyScoreValue(enemy->Kind));
    FContext.PlaySound("monster_dead");
    if (TXParticleManager* p = FContext.Particles()) p->Spawn("score_change.pss", HudScorePos);
  }
}
