// The farmer: an upper body with a legs sprite of its own below it. Reads the four game keys,
// walks, jumps, fires, eats fruit, breaks bricks with its head, takes damage, blinks while
// invulnerable and tells the main window when a life is over.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/Walking.h"

class IGameContext;

enum TActorAnim : uint8_t {
  asStandLeft = 0,
  asStandRight = 1,
  asWalkLeft = 2,
  asWalkRight = 3,
  asDead = 4,
  asFront = 6,
};

enum TWeaponKind : int32_t { wkShot = 2 };

class TActor : public TWalking {
 public:
  TActor(TSpriteEngine& Engine, IGameContext& Context);

  void SetZ(int32_t Value) override;
  void Kill() override;
  void HitBy(TSprite& Other) override;
  void Move(float Seconds) override;
  void UpdateGround() override;

  void SetAnimState(uint8_t NewPose);
  void Fire();
  // Only in the play states; below 0 the player dies.
  void SetHealth(float Value);
  void Respawn();

  bool FacingLeft() const { return Pose == asStandLeft || Pose == asWalkLeft; }

  int32_t WeaponKind = 0;
  float Health = 1.999f;
  uint8_t Pose = asStandLeft;
  float WalkSpeed = 180.0f;
  float FireCooldown = 0.0f;
  bool Firing = false;
  TAnimatedSprite* Legs = nullptr;  // owned by the engine, killed with the player
  float LegsOffsetX = 0.0f;
  float LegsOffsetY = 40.0f;
  bool LegsShown = false;
  float InvulnerableTime = 0.0f;
  float IdleTime = 0.0f;
  float StartX = 0.0f, StartY = 0.0f;
  int32_t StartFacing = 0;
  int32_t StartZ = 0;
  int32_t HitFlags = 0;
  int32_t MuzzleX = 0;
  int32_t MuzzleY = 28;

 private:
  void SetLook(const std::string& Image, float Rate, bool Looped);
  bool InPlay() const;

  IGameContext& FContext;
};

// Seconds the player must stand still before the idle look.
inline constexpr float ActorIdleDelay = 10.0f;
