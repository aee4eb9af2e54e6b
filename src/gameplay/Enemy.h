// The vegetable monsters: walkers of eight kinds that patrol their waypoints, jump up to ledges,
// turn at walls, attack (flame, short shots, lunges), are stunned by shots and die when stomped
// while stunned. A death brings in one waiting enemy; the last death ends the level.
// TActionEnemy, the kind the level builds, adds the behaviour flags: attack only when the player
// is in reach, face him, chase him on his level, follow him up and down, turn apart from others.
#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/Walking.h"
#include "world/ParticleManager.h"
#include "world/geometry/Geometry.h"

class IGameContext;
class TActor;

enum TEnemyState : uint8_t {
  esStunnedLeft = 0,
  esStunnedRight = 1,
  esWalkLeft = 2,
  esWalkRight = 3,
  esDying = 4,
  esAttack = 5,
};

enum TAttackKind : int32_t { akNone = 0, akFlame = 1, akShortShot = 3, akLunge = 4 };

enum TEnemyFlag : int32_t {
  efAlwaysAct = 0x01,
  efFireAtPlayer = 0x02,
  efFacePlayer = 0x04,
  efRangeCheck = 0x10,
  efFollowVertical = 0x20,
  efChase = 0x40,
};

class TEnemy : public TWalking {
 public:
  TEnemy(TSpriteEngine& Engine, IGameContext& Context);

  void Kill() override;
  void HitBy(TSprite& Other) override;
  void Move(float Seconds) override;
  void Draw() override;

  // State, look, body box and foot span; the feet keep their place when the image changes.
  virtual void SetState(uint8_t NewState);
  virtual bool CanAttack();
  void Attack();
  void StopAttack();
  // Below 0 the enemy dies.
  void SetHealth(float Value);
  // The first climbable tile in list order right above the feet, or none.
  TTile* FindLedge();
  // A player's shot or the stun-all bonus: StunTime seconds, facing kept.
  void Stun();

  bool FacingLeft() const { return FlipH; }
  bool Walking() const { return State == esWalkLeft || State == esWalkRight; }

  uint8_t State = esWalkRight;
  float Health = 0.0f;
  bool AttackDone = false;
  bool Climbing = false;
  bool Chasing = false;
  float AttackCooldown = 0.0f;
  int32_t Kind = 0;
  int32_t AttackKind = akNone;
  int32_t MuzzleX = 0, MuzzleY = 0;
  TParticleHandle FlameEffect;
  TParticleHandle StunStars;
  float StunTimer = 0.0f;
  float AppearTimer = 0.0f;
  float WalkSpeed = 0.0f;
  std::vector<TPoint> Waypoints;
  int32_t WaypointIndex = 0;
  int32_t WaypointStep = 0;
  // The pending jump is the enemy's own (a ledge or the player), not a spring's throw: only its
  // own jump waits for the take-off animation.
  bool TakingOff = false;

 protected:
  TActor* LevelActor() const;
  bool InPlay() const;
  IGameContext& FContext;

 private:
  void SetLook(const std::string& Image, int32_t First, int32_t Count, float Rate, bool Looped, bool Mirrored);
  int32_t PatternCountOf(const std::string& Image) const;
  int32_t WaypointAt(int64_t Index) const;
  void FollowWaypoints();
  void BurnPlayer(float Seconds);
  bool FKillDone = false;
};

class TActionEnemy : public TEnemy {
 public:
  TActionEnemy(TSpriteEngine& Engine, IGameContext& Context) : TEnemy(Engine, Context) {}

  void HitBy(TSprite& Other) override;
  void Move(float Seconds) override;
  void SetState(uint8_t NewState) override { TEnemy::SetState(NewState); }
  bool CanAttack() override;

  bool WasChasing = false;
  int32_t Flags = 0;
};

// The remainder of Index by N in 0..N-1 (N > 0), whatever the signs.
int32_t WrapIndex(int64_t Index, int32_t N);
