/*
 * Drives the walking enemies through patrol, ledge jumps, attacks, stun and death. Each frame
 * TActionEnemy::Move decides whether to climb or chase, then TEnemy::Move counts the timers, runs
 * the attack, follows the waypoints, lets TWalking move the body and refreshes the look. State
 * changes go through SetState, which picks the image from state and jump together. ActiveEnemies,
 * MaxActiveEnemies and ReserveEnemies are shared with the level, which fills them while building;
 * Kill then draws replacements from the reserve.
 */
#include "gameplay/Enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "assets/GfxImage.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"
#include "world/Random.h"

int32_t WrapIndex(int64_t Index, int32_t N) {
  if (N <= 0) return 0;
  int64_t r = Index % N;
  // % takes the sign of Index, so a step back from the first waypoint comes out negative: -1 % 4
  // is -1, and adding 4 gives 3, the last one.
  if (r < 0) r += N;
  return static_cast<int32_t>(r);
}

TEnemy::TEnemy(TSpriteEngine& Engine, IGameContext& Context) : TWalking(Engine), FContext(Context) {
  SetHealth(0);
  if (TXParticleManager* pm = FContext.Particles()) {
    StunStars = pm->Spawn("stars.pss", {0, 0});
    // Drawn by the enemy itself, only while stunned.
    if (TXParticleSystem* s = StunStars.Get()) s->Name = "dontpaint";
  }
  if (TGameLevel* level = FContext.Level()) ++level->EnemiesLeft;
}

TActor* TEnemy::LevelActor() const {
  TGameLevel* level = FContext.Level();
  return level ? level->Actor : nullptr;
}

bool TEnemy::InPlay() const { return ::InPlay(FContext.GameState()); }

int32_t TEnemy::PatternCountOf(const std::string& Image) const {
  // A missing image counts as one pattern of size 0.
  const TGfxImage* img = Engine().Images ? Engine().Images->FindImage(Image) : nullptr;
  return img && img->PatternCount() > 0 ? img->PatternCount() : 1;
}

void TEnemy::SetLook(const std::string& Image, int32_t First, int32_t Count, float Rate, bool Looped, bool Mirrored) {
  SetAnimation(Image, First, std::max(Count, 1), Rate, Looped, Mirrored, true, amForward);
}

// Move calls this every frame with the state unchanged, so a repeated call must only refresh look
// and box: the jump may have changed although the state has not.
void TEnemy::SetState(uint8_t NewState) {
  const uint8_t oldState = State;
  State = NewState;
  const std::string oldImage = ImageName;
  const float feetY = Y + static_cast<float>(BoxBottom);
  const float oldFootLeft = FootLeft;
  int32_t first = 0;

  if (NewState <= esWalkRight) {
    const bool left = NewState == esStunnedLeft || NewState == esWalkLeft;
    // Patterns 0 to j are the rise, j to e the fall. With j = 3 and e = 7 the fall plays 5
    // patterns, starting at 3.
    const int32_t j = EnemyJumpFrame[Kind];
    const int32_t e = EnemyJumpEndFrame[Kind];
    if (JumpRequest || JumpState == jsRising) {
      SetLook(Name + "_jump", 0, j + 1, 18.0f / static_cast<float>(std::max(j + 1, 1)), false, left);
    } else if (JumpState == jsFalling) {
      first = j;
      SetLook(Name + "_jump", j, e - j + 1, 16.0f / static_cast<float>(std::max(e - j + 1, 1)), false, left);
    } else if (NewState <= esStunnedRight) {
      const std::string img = Name + "_alarm";
      SetLook(img, 0, PatternCountOf(img), 8.0f, false, FlipH);
    } else {
      const std::string img = Name + "_go";
      SetLook(img, 0, PatternCountOf(img), static_cast<float>(EnemyAnimSpeed[Kind]), true, left);
    }
    AttackDone = false;
    StopAttack();
  } else if (NewState == esDying) {
    // Health is written directly because SetHealth would come back here. The test on oldState lets
    // the burst and Kill run once.
    if (oldState != esDying) {
      Health = -0.1f;
      Collidable = false;
      if (TXParticleManager* pm = FContext.Particles())
        pm->Spawn("monster_die.pss",
                  Vec2(X + (BoxLeft + BoxRight) * 0.5, Y + (BoxTop + BoxBottom) * 0.5));
      Kill();
    }
  } else if (NewState == esAttack) {
    const std::string img = Name + "_fire";
    SetLook(img, 0, PatternCountOf(img), 11.0f, false, FlipH);
  }

  // Rewound only for a new image, or the refresh in each Move would hold the animation on its
  // first pattern.
  if (ImageName != oldImage) {
    FramePos = static_cast<float>(first);
    SetPatternIndex(first);
    ImageNumber = first;
  }

  const int32_t w = ImageWidth();
  if (Kind == 4 && State == esAttack) {
    // The lunge: the feet near the rear edge, so the wider image reaches forward.
    FootLeft = static_cast<float>(FlipH ? w - 13 : 9);
    FootRight = static_cast<float>(FlipH ? w - 9 : 13);
  } else {
    FootLeft = static_cast<float>(RoundEven(w * 0.5 - 2));
    FootRight = static_cast<float>(RoundEven(w * 0.5 + 2));
  }
  BoxTop = 0;
  BoxBottom = ImageHeight();
  BoxLeft = 0;
  BoxRight = w;

  // X and Y shift so that the feet stay on their spot. Going from an image 64 wide and 60 high to
  // one 80 by 70, FootLeft changes from 30 to 38, so X drops by 8 and Y by 10. The first image has
  // no earlier feet to match.
  if (!oldImage.empty()) {
    SetX(X + oldFootLeft - FootLeft);
    SetY(feetY - static_cast<float>(BoxBottom));
  }
}

void TEnemy::SetHealth(float Value) {
  Health = Value;
  if (Value < 0) SetState(esDying);
}

void TEnemy::Stun() {
  StunTimer = StunTime;
  SetState(State == esStunnedRight || State == esWalkRight ? esStunnedRight : esStunnedLeft);
}

// A flame thrower also passes while already in esAttack, because Move asks again each frame
// whether the flame may go on.
bool TEnemy::CanAttack() {
  return InPlay() && !(AppearTimer > 0) && (Walking() || (State == esAttack && AttackKind == akFlame)) &&
         JumpState == jsNone && AttackKind != akNone && !(AttackCooldown > 0);
}

// Move may call this on many frames of the same attack; AttackDone keeps the later calls from
// repeating the effect.
void TEnemy::Attack() {
  switch (AttackKind) {
    case akFlame:
      if (!AttackDone) {
        if (TXParticleManager* pm = FContext.Particles())
          FlameEffect = pm->Spawn(Name + (FlipH ? "_fire_l.pss" : "_fire_r.pss"),
                                  Vec2(X + static_cast<float>(MuzzleX), Y + static_cast<float>(MuzzleY)));
        AttackDone = true;
      }
      break;
    case akShortShot:
      if (!AttackDone && !(AttackCooldown > 0)) {
        LaunchCartridge(FContext, Engine(), Name + "_shot", X + static_cast<float>(MuzzleX),
                        Y + static_cast<float>(MuzzleY), Z() + 1, !FlipH, 0.6f, coEnemy);
        AttackCooldown = 4.0f;
        AttackDone = true;
        FContext.PlaySound("pop");
      }
      break;
    case akLunge:
      if (!AttackDone) {
        FContext.PlaySound("fire4");
        AttackDone = true;
      }
      break;
    default:
      break;
  }
}

void TEnemy::StopAttack() {
  // The flame's particles live on; only the jet stops.
  if (TXParticleSystem* f = FlameEffect.Get()) f->Stop(false);
  FlameEffect.Reset();
  AttackDone = false;
}

// Searches a band 32 to 74 px above the feet. With the feet at 100 to 104 and HitRect.Bottom at
// 400, a tile must start left of 96, end right of 108 and overlap 326 to 368, with its surface at
// the foot centre below 326.
TTile* TEnemy::FindLedge() {
  const int32_t b = HitRect.Bottom;
  const TRect area{RoundEven(X + FootLeft), b - 74, RoundEven(X + FootRight), b - 32};
  const float footCentre = X + (FootLeft + FootRight) * 0.5f;
  // A ledge reaches past the area on both sides and into it from above or below: its box meets
  // the area widened by 4 px on each side.
  auto within = [](int64_t V) {
    return static_cast<int32_t>(std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  const int32_t l = within(int64_t(area.Left) - 4), r = within(int64_t(area.Right) + 4);
  std::vector<TSprite*> near;
  Engine().SpritesInArea({std::min(l, r), area.Top, std::max(l, r), area.Bottom}, near);
  for (TSprite* s : near) {
    auto* tile = dynamic_cast<TTile*>(s);
    if (!tile || !tile->Collidable || tile->Killed() || !ClimbTiles.Contains(tile->Kind)) continue;
    const TRect& t = tile->HitRect;
    if (int64_t(t.Left) < int64_t(area.Left) - 4 && int64_t(t.Right) > int64_t(area.Right) + 4 &&
        t.Top < area.Bottom && t.Bottom > area.Top && TileSurfaceY(*tile, 0, footCentre) > static_cast<float>(area.Top))
      return tile;
  }
  return nullptr;
}

int32_t TEnemy::WaypointAt(int64_t Index) const { return WrapIndex(Index, static_cast<int32_t>(Waypoints.size())); }

// Coming within 20 px of any waypoint, not just the current target, selects the one after it, so
// an enemy led off its route can rejoin anywhere. Waypoints must not be empty, which Move checks:
// index 0 would not exist.
void TEnemy::FollowWaypoints() {
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  for (int32_t i = 0; i < n; ++i) {
    const double dx = double(Waypoints[static_cast<size_t>(i)].X) - X;
    const double dy = double(Waypoints[static_cast<size_t>(i)].Y) - Y;
    if (!(dx * dx + dy * dy < 400.0)) continue;
    // With three waypoints and a step of 1, reaching number 2 targets 0; with a step of -1,
    // reaching 0 targets 2.
    WaypointIndex = WaypointAt(int64_t(i) + WaypointStep);
    if (Climbing || Chasing) continue;
    const TPoint& t = Waypoints[static_cast<size_t>(WaypointIndex)];
    if (X + 10 < static_cast<float>(t.X))
      SetState(esWalkRight);
    else if (X - 10 > static_cast<float>(t.X))
      SetState(esWalkLeft);
  }
  if (Climbing || Chasing || JumpState != jsNone) return;
  WaypointIndex = WaypointAt(WaypointIndex);
  const TPoint& t = Waypoints[static_cast<size_t>(WaypointIndex)];
  // The target must be nearly straight above and have a ledge on the way. The index then moves on
  // at once, before the enemy has landed.
  if (std::fabs(X - static_cast<float>(t.X)) < 10 && Y - static_cast<float>(t.Y) > 4 && FindLedge() != nullptr) {
    WaypointIndex = WaypointAt(int64_t(WaypointIndex) + WaypointStep);
    JumpRequest = true;
    TakingOff = true;
  }
}

void TEnemy::BurnPlayer(float Seconds) {
  TActor* p = LevelActor();
  if (!p) return;
  // The box is centred on the muzzle in height and reaches from it to the facing side. FlameDamage
  // is scaled by Seconds, so the harm depends on the time spent in the flame, not on the number of
  // frames.
  const double top = Y + MuzzleY - FlameBoxHeight * 0.5;
  const double bottom = Y + MuzzleY + FlameBoxHeight * 0.5;
  const double muzzle = double(X) + MuzzleX;
  const double left = FlipH ? muzzle - FlameBoxWidth : muzzle;
  const double right = FlipH ? muzzle : muzzle + FlameBoxWidth;
  const TRect flame{RoundEven(left), RoundEven(top), RoundEven(right), RoundEven(bottom)};
  if (!(p->InvulnerableTime > 0) && RectsOverlap(p->HitRect, flame)) p->SetHealth(p->Health - FlameDamage * Seconds);
}

void TEnemy::Move(float Seconds) {
  // Waiting in the reserve, or dead.
  if (!Visible) return;
  RememberBox();
  AttackCooldown -= Seconds;
  float speedScale = 1.0f;

  if (AppearTimer > 0) {
    AppearTimer -= Seconds;
    if (AppearTimer < 0) {
      AppearTimer = 0;
      SetAlpha(255);
    } else if (AppearTimer > 2) {
      SetAlpha(0);
    } else {
      // AppearTimer starts at 5 for an enemy from the reserve: 3 s invisible, then 2 s of fading
      // in. With 1 s left the alpha is half of 255.
      SetAlpha(TruncSat((1.0 - AppearTimer / 2.0) * 255.0));
    }
  }

  if (StunTimer > 0) {
    StunTimer -= Seconds;
    if (!(StunTimer > 0)) {
      StunTimer = 0;
      SetState(State == esStunnedRight || State == esWalkRight ? esWalkRight : esWalkLeft);
    } else {
      speedScale = 0;
    }
  }

  if (TXParticleSystem* s = StunStars.Get()) s->MoveTo(Vec2(X + ImageWidth() * 0.5, Y), false);

  if (State == esAttack) {
    if (FramePos > static_cast<float>(FrameCount / 2) && !(AttackCooldown > 0)) Attack();
    if (AttackDone && AttackKind == akFlame) {
      // CanAttack is virtual, so for TActionEnemy the flame also ends when the player gets out of
      // reach, unless efAlwaysAct is set.
      AttackDone = CanAttack();
      // The attack look holds its frame while the flame goes on.
      Playing = !AttackDone;
      if (!AttackDone) StopAttack();
    }
    if (FramePos == static_cast<float>(FrameCount - 1)) SetState(FlipH ? esWalkLeft : esWalkRight);
  } else if (CanAttack()) {
    SetState(esAttack);
  }

  if (Walking() && !Waypoints.empty()) FollowWaypoints();

  // In the air or with a jump pending, only kinds 1 and 4 still take their sideways step here.
  if ((JumpState == jsNone && !JumpRequest) || ((Kind == 1 || Kind == 4) && Visible && Alpha > 0)) {
    const float step = WalkSpeed * speedScale * Seconds * EnemySpeedFactor;
    if (State == esWalkLeft) SetX(X - step);
    if (State == esWalkRight) SetX(X + step);
  }

  // The enemy leaves the ground only once its take-off has come to the jump frame. A spring
  // restarts the walker's animation and stands it on nothing, so holding its throw would keep
  // the enemy hovering on the spring for ever: a spring throws at once.
  const bool hold = JumpRequest && TakingOff && static_cast<float>(EnemyJumpFrame[Kind]) > FramePos;
  // The request is hidden from TWalking::Move while the take-off plays and put back before the
  // SetState below, which needs it to keep the jump image; with the walk image back, the jump
  // frame would not be reached.
  if (hold) JumpRequest = false;
  TWalking::Move(Seconds);
  if (hold) JumpRequest = true;
  if (!JumpRequest || JumpState != jsNone) TakingOff = false;

  if (AttackDone && AttackKind == akFlame && InPlay()) BurnPlayer(Seconds);

  SetState(State);
}

// Only a solid tile that rises more than 4 px above the feet counts as a wall; the floor underfoot
// is ignored.
void TEnemy::HitBy(TSprite& Other) {
  auto* tile = dynamic_cast<TTile*>(&Other);
  if (!tile || !SolidTiles.Contains(tile->Kind) ||
      !(static_cast<float>(tile->HitRect.Top) < Y + static_cast<float>(BoxBottom) - 4.0f))
    return;
  // The side is judged by the earlier box, since the present one may already overlap the tile.
  // With LastLeft 100 and a width of 64, a tile starting at 162 or further right is a wall on the
  // right.
  const int32_t prevLeft = LastLeft;
  const int32_t prevRight = LastLeft + BoxRight - BoxLeft;
  if (tile->HitRect.Right <= prevLeft + 2) SetState(esWalkRight);
  if (tile->HitRect.Left >= prevRight - 2) SetState(esWalkLeft);
}

void TEnemy::Kill() {
  // The bookkeeping runs once, whoever kills first.
  if (FKillDone) return;
  FKillDone = true;
  Visible = false;
  if (TXParticleSystem* f = FlameEffect.Get()) f->Stop(true);
  if (TXParticleSystem* s = StunStars.Get()) s->Stop(false);
  FlameEffect.Reset();
  StunStars.Reset();
  TWalking::Kill();
  // A killed enemy never waits in the reserve.
  std::erase(ReserveEnemies, this);

  --ActiveEnemies;
  if (ActiveEnemies < MaxActiveEnemies && !ReserveEnemies.empty()) {
    const int32_t count = static_cast<int32_t>(ReserveEnemies.size());
    const int32_t p = count > 1 ? std::clamp(FContext.Random().Int(count), 0, count - 1) : 0;
    TEnemy* next = ReserveEnemies[static_cast<size_t>(p)];
    next->SetAlpha(0);
    next->Visible = true;
    next->AppearTimer = 5.0f;
    ++ActiveEnemies;
    ReserveEnemies.erase(ReserveEnemies.begin() + p);
  }
  if (ActiveEnemies <= 0) {
    FContext.SetLevelDone(true);
    // When the level is cleared the player may already be killed but not yet freed, so the pointer
    // alone is not enough.
    if (TActor* p = LevelActor(); p && !p->Killed()) p->SetAnimState(asFront);
  }
  if (TGameLevel* level = FContext.Level()) --level->EnemiesLeft;
}

void TEnemy::Draw() {
  TWalking::Draw();
  if (TXParticleSystem* s = StunStars.Get(); s && StunTimer > 0 && Alpha > 200) s->Draw(Engine().Canvas, 0, 0);
}

// Not a pure question: when the player is in reach it also turns the enemy to him. Without
// efFacePlayer the enemy must already face him, so nothing changes.
bool TActionEnemy::CanAttack() {
  if (!TEnemy::CanAttack()) return false;
  TActor* p = LevelActor();
  if (p && (Flags & efFireAtPlayer) != 0 && !(StunTimer > 0)) {
    const double feet = std::fabs((double(p->Y) + p->BoxBottom) - (double(Y) + BoxBottom));
    const double centres =
        std::fabs((double(X) * 2 + BoxLeft + BoxRight) - (double(p->X) * 2 + p->BoxLeft + p->BoxRight)) * 0.5;
    const bool inRange = (Flags & efRangeCheck) == 0 || centres < EnemyRange[Kind];
    const bool facing = (!FlipH && X < p->X) || (FlipH && X >= p->X) || (Flags & efFacePlayer) != 0;
    if (feet < 40 && inRange && facing) {
      FlipH = X >= p->X;
      return true;
    }
  }
  return (Flags & efAlwaysAct) != 0 && !(StunTimer > 0);
}

// The decisions come before TEnemy::Move because Climbing and Chasing stop FollowWaypoints from
// turning the enemy in that same frame.
void TActionEnemy::Move(float Seconds) {
  if (StunTimer > 0) {
    TEnemy::Move(Seconds);
    return;
  }
  Climbing = false;
  Chasing = false;
  TActor* p = LevelActor();

  if (p && (Flags & efFollowVertical) != 0 && JumpState == jsNone && !JumpRequest) {
    TTile* playerTile = p->StandingTile();
    // The player's floor must be more than 38 px above the enemy's feet: with the feet at 400, a
    // tile top of 361 gives 5 and counts, 362 gives 4 and does not.
    if (playerTile && int64_t(HitRect.Bottom) - playerTile->HitRect.Top - 34 > 4) {
      if (const TTile* ledge = FindLedge()) {
        JumpRequest = true;
        TakingOff = true;
        const int32_t kind = ledge->Kind;
        if (kind == tkHalfRampUp)
          SetState(esWalkRight);
        else if (kind == tkHalfRampDown)
          SetState(esWalkLeft);
        else if ((Flags & efChase) != 0)
          SetState(p->X > X ? esWalkRight : esWalkLeft);
        Climbing = true;
      }
    } else if (int64_t(p->HitRect.Bottom) - HitRect.Bottom > 4) {
      // The player is lower: walk on regardless of the waypoints and drop after him.
      Climbing = true;
    }
  }

  if (p && State != esAttack && !(p->InvulnerableTime > 0) && p->Pose != asDead && (Flags & efChase) != 0) {
    TTile* playerTile = p->StandingTile();
    if (playerTile && std::abs(int64_t(playerTile->HitRect.Top) - HitRect.Bottom) < 30) {
      Chasing = true;
      // The direction is chosen only as the chase begins, and only if the player is over 50 px
      // away, so an enemy that runs past him keeps going instead of turning back and forth.
      if (!WasChasing) {
        if (X + 50 < p->X)
          SetState(esWalkRight);
        else if (X - 50 > p->X)
          SetState(esWalkLeft);
      }
    }
  }

  TEnemy::Move(Seconds);
  WasChasing = Chasing;
}

void TActionEnemy::HitBy(TSprite& Other) {
  TEnemy::HitBy(Other);
  auto* other = dynamic_cast<TEnemy*>(&Other);
  // Only enemies walking the same way are parted, as when one catches up with the other. One still
  // fading in, at alpha 128 or less, is left alone.
  if (!other || !Walking() || other->State != State || !Visible || !other->Visible || !(Alpha > 128) ||
      !(other->Alpha > 128))
    return;
  if (X < other->X) {
    SetState(esWalkLeft);
    other->SetState(esWalkRight);
  } else {
    SetState(esWalkRight);
    other->SetState(esWalkLeft);
  }
}
