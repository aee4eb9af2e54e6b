/*
 * Advances sprites by elapsed seconds, each kind building on the one below. The animation step
 * turns a fractional frame position into a pattern index; particles and player sprites run it
 * first and then shift by their velocity, and the jumper wraps the player step with gravity.
 * Positions go through the virtual SetX and SetY, so a derived class can react in the middle of a
 * move. A player's velocity is derived from speed and direction, and is recomputed only when
 * UpdateVelocity runs.
 */
#include "world/SpriteKinds.h"

// ---------------------------------------------------------------------------------------------
// Animated

void TAnimatedSprite::Assign(const TSprite& Source) {
  if (auto* A = dynamic_cast<const TAnimatedSprite*>(&Source)) {
    Playing = A->Playing;
    // Goes through the setter so that FramePos jumps to the new start, but only when the first
    // frame differs.
    SetFirstFrame(A->FirstFrame);
    FrameCount = A->FrameCount;
    FrameRate = A->FrameRate;
    LoopAnim = A->LoopAnim;
  }
  TSprite::Assign(Source);
}

void TAnimatedSprite::SetAnimation(const std::string& AnImageName, int32_t AFirstFrame, int32_t AFrameCount,
                                   float AFrameRate, bool ALoopAnim, bool AFlipH, bool APlaying,
                                   uint8_t AAnimMode) {
  SetImageName(AnImageName);
  FirstFrame = AFirstFrame;
  FrameCount = AFrameCount;
  FrameRate = AFrameRate;
  LoopAnim = ALoopAnim;
  FlipH = AFlipH;
  Playing = APlaying;
  AnimMode = AAnimMode;
}

void TAnimatedSprite::ChangeAnimation(const std::string& AnImageName, int32_t AFirstFrame, int32_t AFrameCount,
                                      float AFrameRate, bool ALoopAnim, uint8_t AAnimMode) {
  SetImageName(AnImageName);
  FirstFrame = AFirstFrame;
  FrameCount = AFrameCount;
  FrameRate = AFrameRate;
  LoopAnim = ALoopAnim;
  AnimMode = AAnimMode;
}

void TAnimatedSprite::SetFirstFrame(int32_t Value) {
  if (Value == FirstFrame) return;
  FirstFrame = Value;
  FramePos = static_cast<float>(Value);
}

void TAnimatedSprite::Move(float Seconds) {
  if (!Active || !Playing) return;
  // E is one past the last frame of the run.
  const float First = static_cast<float>(FirstFrame);
  // Added in 64 bits, since the sum of two large int32 values could overflow.
  const float E = static_cast<float>(static_cast<int64_t>(FirstFrame) + FrameCount);
  switch (AnimMode) {
    case amForward:
      FramePos = static_cast<float>(double(FramePos) + double(FrameRate) * Seconds);
      if (FramePos > E) {
        if (LoopAnim) {
          FramePos = First;
        } else {
          // The last frame of the run: 4 frames from 10 stop at 13.
          FramePos = E - 1.0f;
          Playing = false;
        }
      }
      break;
    case amBackward:
      FramePos = static_cast<float>(double(FramePos) - double(FrameRate) * Seconds);
      if (FramePos < First) {
        if (LoopAnim) {
          FramePos = E - 1.0f;
        } else {
          FramePos = First;
          Playing = false;
        }
      }
      break;
    // The sign of FrameRate is the direction of travel, so turning round means negating it.
    case amPingPong:
      FramePos = static_cast<float>(double(FramePos) + double(FrameRate) * Seconds);
      if (LoopAnim) {
        if (FramePos > E - 1.0f)
          FrameRate = -FrameRate;
        else if (FramePos < First)
          FrameRate = -FrameRate;
      } else {
        if (FramePos > E || FramePos < First) FrameRate = -FrameRate;
        const int32_t T = TruncSat(FramePos);
        if (static_cast<double>(T) == static_cast<double>(E)) ReachedEnd = true;
        // The start counts only after the end was reached; otherwise a run would stop on its first
        // step, when it still stands on FirstFrame.
        if (T == FirstFrame && ReachedEnd) ReachedStart = true;
        if (ReachedEnd && ReachedStart) {
          Playing = false;
          ReachedEnd = false;
          ReachedStart = false;
        }
      }
      break;
    default:
      break;
  }
  // Truncation holds a frame until the position reaches the next whole number: 3.9 still gives 3.
  PatternIndex = TruncSat(FramePos);
  ImageNumber = PatternIndex;
}

// ---------------------------------------------------------------------------------------------
// Particle sprite

void TParticleSprite::Move(float Seconds) {
  TAnimatedSprite::Move(Seconds);
  // The shift uses the velocity from before this step's acceleration: at velocity 10 and
  // acceleration 20, half a second moves X by 5 and leaves the velocity at 20.
  SetX(static_cast<float>(X + VelocityX * Seconds));
  SetY(static_cast<float>(Y + VelocityY * Seconds));
  VelocityX = VelocityX + AccelX * Seconds;
  VelocityY = VelocityY + AccelY * Seconds;
  LifeTime = LifeTime - Seconds;
  if (LifeTime <= 0.0) Kill();
}

// ---------------------------------------------------------------------------------------------
// Player sprite

void TPlayerSprite::UpdateVelocity() {
  // Overwrites both components, including a vertical speed set elsewhere. Changing Direction alone
  // does nothing until this runs.
  VelocityX = static_cast<float>(TableCos(Direction) * Speed);
  VelocityY = static_cast<float>(TableSin(Direction) * Speed);
}

void TPlayerSprite::SetSpeed(float Value) {
  if (Value > MaxSpeed)
    Speed = MaxSpeed;
  else if (Value < MinSpeed)
    Speed = MinSpeed;
  else
    Speed = Value;
  UpdateVelocity();
}

void TPlayerSprite::SpeedUp(float Seconds) {
  if (Speed == MaxSpeed) return;
  // With speed 3, acceleration 4 and a maximum of 4, half a second gives 5, cut back to 4.
  Speed = static_cast<float>(double(Speed) + double(Acceleration) * Seconds);
  if (Speed > MaxSpeed) Speed = MaxSpeed;
  UpdateVelocity();
}

void TPlayerSprite::SlowDown(float Seconds) {
  if (Speed == MinSpeed) return;
  Speed = static_cast<float>(double(Speed) - double(Acceleration) * Seconds);
  if (Speed < MinSpeed) Speed = MinSpeed;
  UpdateVelocity();
}

void TPlayerSprite::Move(float Seconds) {
  TAnimatedSprite::Move(Seconds);
  SetX(static_cast<float>(double(X) + double(VelocityX) * Seconds));
  SetY(static_cast<float>(double(Y) + double(VelocityY) * Seconds));
}

// ---------------------------------------------------------------------------------------------
// Jumper

void TJumperSprite::SetJumpState(uint8_t Value) {
  // Setting the state it already has changes nothing, so a sprite told again that it falls keeps
  // its fall speed.
  if (Value == JumpState) return;
  JumpState = Value;
  if (Value == jsNone || Value == jsFalling) VelocityY = 0.0f;
}

void TJumperSprite::Move(float Seconds) {
  // A jump starts only from standing. The request is cleared below in any state, so one made in
  // the air is not saved for the landing.
  if (JumpState == jsNone && JumpRequest) {
    JumpState = jsRising;
    VelocityY = -JumpSpeed;
  }
  const bool Airborne = JumpState == jsRising || JumpState == jsFalling;
  if (Airborne) {
    // The half g t squared part of the fall; the player step adds velocity times time, and the
    // last line adds gravity to the velocity. With gravity 10 and velocity -5, one second moves Y
    // by +5 and -5, and the velocity ends at 5.
    SetY(static_cast<float>(double(Y) + double(Seconds) * Seconds * (double(Gravity) * 0.5)));
    if (VelocityY > MaxFallSpeed) VelocityY = MaxFallSpeed;
    if (VelocityY > 0.0f) JumpState = jsFalling;
  }
  JumpRequest = false;
  TPlayerSprite::Move(Seconds);
  // The state is read again instead of using Airborne, because an override of SetX or SetY may
  // have landed the sprite during the move, and a standing sprite must gain no fall speed.
  if (JumpState == jsRising || JumpState == jsFalling) VelocityY = static_cast<float>(double(VelocityY) + double(Gravity) * Seconds);
}
