// A plain-minded player with a reaction time: it goes for the nearest enemy (a stunned one
// first), shoots it from its level, backs off when close, jumps onto it once stunned, and jumps
// when stuck or when the enemy is higher; after 20 s without a kill it wanders at random for 5 s.
// It looks and changes its keys once every reaction time, never in between, and draws from its
// own generator, so a seed gives the same play every time.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/GameContext.h"
#include "world/Random.h"

// The keys a bot holds, one bit each.
enum TBotKeys : uint8_t { bkLeftKey = 1, bkRightKey = 2, bkJumpKey = 4, bkFireKey = 8 };

// Holds exactly the keys of Mask, through the context's key codes.
template <class TContext>
void HoldBotKeys(TContext& Context, uint8_t Mask) {
  const TGameKey keys[] = {gkLeft, gkRight, gkJump, gkFire};
  for (int i = 0; i < 4; ++i) {
    if (Mask & (1u << i)) Context.Hold(keys[i]);
    else Context.Release(keys[i]);
  }
}

class TLevelBot {
 public:
  static constexpr float HumanReaction = 0.2f;

  explicit TLevelBot(uint32_t Seed, float ReactionSeconds = HumanReaction);

  // The keys to hold in the frame about to run (Seconds long); they change only at a decision.
  uint8_t Keys(IGameContext& Game, float Seconds);
  // Decisions made so far, and what the last one went for (for tracing a run).
  int32_t Decisions() const { return FDecisions; }
  const std::string& Plan() const { return FPlan; }

 private:
  uint8_t Chase(IGameContext& Game);
  uint8_t Wander();

  TLcgRandom FRandom;
  float FReaction;
  float FUntilDecision = 0.0f;
  float FTime = 0.0f;
  float FLastKill = 0.0f;
  int32_t FEnemiesLeft = -1;
  float FLastX = 0.0f;
  uint8_t FKeys = 0;
  bool FWanderTurn = false;
  int32_t FDecisions = 0;
  std::string FPlan;
};
