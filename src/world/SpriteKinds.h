// The sprite kinds the game objects derive from: frame animation, short-lived particles with a
// velocity, sprites moved by speed and direction, and jumpers falling under gravity.
#pragma once

#include <cstdint>
#include <string>

#include "world/SpriteEngine.h"

enum TAnimMode : uint8_t { amForward = 0, amBackward = 1, amPingPong = 2 };

class TAnimatedSprite : public TSprite {
 public:
  explicit TAnimatedSprite(TSpriteEngine& Engine) : TSprite(Engine) {}

  void Assign(const TSprite& Source) override;
  // The animation step.
  void Move(float Seconds) override;

  // Leaves FramePos and PatternIndex alone: the next Move picks the pattern.
  virtual void SetAnimation(const std::string& AnImageName, int32_t AFirstFrame, int32_t AFrameCount,
                            float AFrameRate, bool ALoopAnim, bool AFlipH, bool APlaying, uint8_t AAnimMode);
  virtual void ChangeAnimation(const std::string& AnImageName, int32_t AFirstFrame, int32_t AFrameCount,
                               float AFrameRate, bool ALoopAnim, uint8_t AAnimMode);
  // A new first frame restarts the position there.
  void SetFirstFrame(int32_t Value);

  bool Playing = true;
  bool LoopAnim = true;
  int32_t FirstFrame = 0;
  int32_t FrameCount = 0;
  float FrameRate = 0.0f;
  float FramePos = 0.0f;
  bool ReachedEnd = false;
  bool ReachedStart = false;
  uint8_t AnimMode = amForward;
};

class TParticleSprite : public TAnimatedSprite {
 public:
  explicit TParticleSprite(TSpriteEngine& Engine) : TAnimatedSprite(Engine) {}
  void Move(float Seconds) override;

  double AccelX = 0.0, AccelY = 0.0;
  double VelocityX = 0.0, VelocityY = 0.0;
  double LifeTime = 1.0;
};

class TPlayerSprite : public TAnimatedSprite {
 public:
  explicit TPlayerSprite(TSpriteEngine& Engine) : TAnimatedSprite(Engine) {}
  void Move(float Seconds) override;

  virtual void SpeedUp(float Seconds);
  virtual void SlowDown(float Seconds);
  // Clamped to MinSpeed..MaxSpeed; the velocity follows from speed and direction.
  void SetSpeed(float Value);

  float Speed = 0.0f;
  float Acceleration = 0.0f;
  float MinSpeed = 0.0f, MaxSpeed = 0.0f;
  float VelocityX = 0.0f, VelocityY = 0.0f;
  int32_t Direction = 0;  // 256 steps per turn, 0 right, 64 down

 protected:
  void UpdateVelocity();
};

enum TJumpState : uint8_t { jsNone = 0, jsRising = 1, jsFalling = 2 };

class TJumperSprite : public TPlayerSprite {
 public:
  explicit TJumperSprite(TSpriteEngine& Engine) : TPlayerSprite(Engine) {}
  void Move(float Seconds) override;

  // Standing and falling start with no vertical speed; rising keeps it.
  void SetJumpState(uint8_t Value);

  float Gravity = 0.0f;
  float JumpSpeed = 0.0f;
  float MaxFallSpeed = 5.0f;
  bool JumpRequest = false;
  uint8_t JumpState = jsNone;
};
