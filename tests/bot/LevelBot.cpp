/*
 * Picks the keys for each frame from what the bot sees in the engine's sprite list. Keys runs two
 * clocks, one to the next decision and one since the last kill, and between decisions it returns
 * the same mask again. A decision goes to Chase, which scores the enemies and reacts to the best
 * one, or to Wander when kills have stopped. It must be called once per frame with that frame's
 * length, or the reaction time drifts from the game's.
 */
#include "bot/LevelBot.h"

#include <cmath>
#include <cstdio>

#include "gameplay/Actor.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameLevel.h"
#include "world/SpriteEngine.h"

namespace {

constexpr float WanderAfter = 20.0f;  // seconds without a kill
constexpr float WanderFor = 5.0f;
// Decisions may land a hair early or late in float time.
constexpr float Slack = 1e-4f;

}  // namespace

TLevelBot::TLevelBot(uint32_t Seed, float ReactionSeconds) : FRandom(Seed), FReaction(ReactionSeconds) {}

uint8_t TLevelBot::Keys(IGameContext& Game, float Seconds) {
  TGameLevel* level = Game.Level();
  // The count starts at -1, so the first level seen starts the clock; a new level's different
  // count restarts it too.
  if (level && level->EnemiesLeft != FEnemiesLeft) FEnemiesLeft = level->EnemiesLeft, FLastKill = FTime;
  if (FUntilDecision <= Slack && level && level->Actor) {
    // Added rather than set, so lateness is made up: with 0.03 s frames a decision comes 0.01 s
    // late and the next wait is 0.19 s.
    FUntilDecision += FReaction;
    ++FDecisions;
    const float sinceKill = FTime - FLastKill;
    // A cycle of 25 s: 21 s after a kill it wanders, at 26 s it chases again, at 46 s it wanders.
    const bool wander = sinceKill > WanderAfter && std::fmod(sinceKill, WanderAfter + WanderFor) >= WanderAfter;
    if (!wander) {
      FKeys = Chase(Game);
    } else {
      // Wandering keys last two decisions.
      if (!FWanderTurn) FKeys = Wander();
      FWanderTurn = !FWanderTurn;
      FPlan = "wander";
    }
  }
  FUntilDecision -= Seconds;
  FTime += Seconds;
  return FKeys;
}

uint8_t TLevelBot::Wander() {
  // One draw sets three choices: 6 means right, jump and fire.
  const int32_t r = FRandom.Int(8);
  uint8_t keys = r & 1 ? bkLeftKey : bkRightKey;
  if (r & 2) keys |= bkJumpKey;
  if (r & 4) keys |= bkFireKey;
  return keys;
}

uint8_t TLevelBot::Chase(IGameContext& Game) {
  // The next spell of wandering then begins with a fresh draw.
  FWanderTurn = false;
  TActor* p = Game.Level()->Actor;
  const bool walking = (FKeys & (bkLeftKey | bkRightKey)) != 0;
  const bool stuck = walking && std::fabs(p->X - FLastX) < 1.0f;
  FLastX = p->X;
  uint8_t keys = stuck ? bkJumpKey : 0;
  const float pc = p->X + (p->BoxLeft + p->BoxRight) * 0.5f, pf = p->Y + p->BoxBottom;
  TEnemy* target = nullptr;
  float best = 1e9f;
  TSpriteEngine& engine = Game.Engine();
  for (int32_t i = 0; i < engine.Count(); ++i) {
    auto* e = dynamic_cast<TEnemy*>(engine.Items(i));
    if (!e || e->Killed() || !e->Visible || e->AppearTimer > 0) continue;
    // Height counts three times as much as width. A stunned enemy 250 away on the same level
    // scores -50 and beats an unhurt one at 40.
    const float d = std::fabs(e->X + e->BoxRight * 0.5f - pc) + 3 * std::fabs(e->Y + e->BoxBottom - pf) -
                    (e->StunTimer > 1 ? 300.0f : 0.0f);
    if (d < best) best = d, target = e;
  }
  FPlan = "no target";
  if (!target) return keys;
  const float dx = target->X + target->BoxRight * 0.5f - pc;
  const float ef = target->Y + target->BoxBottom;
  const bool sameLevel = std::fabs(ef - pf) < 30;
  const uint8_t toward = dx < 0 ? bkLeftKey : bkRightKey, away = dx < 0 ? bkRightKey : bkLeftKey;
  char buf[96];
  std::snprintf(buf, sizeof buf, "e%d at %.0f,%.0f dx %.0f%s: ", target->Kind, static_cast<double>(target->X),
                static_cast<double>(target->Y), static_cast<double>(dx), target->StunTimer > 0 ? " stunned" : "");
  FPlan = buf;
  if (target->StunTimer > 0.5f) {
    FPlan += "stomp";
    keys |= toward;
    // Y grows downwards, so a smaller value means the enemy stands higher.
    if (std::fabs(dx) < 60 || ef < pf - 20) keys |= bkJumpKey;
  } else if (sameLevel && std::fabs(dx) < 200 && std::fabs(dx) > 60) {
    FPlan += "shoot";
    // Once he faces the enemy he stands still and fires.
    if ((dx < 0) != p->FacingLeft()) keys |= toward;
    keys |= bkFireKey;
  } else if (sameLevel) {
    FPlan += "back off";
    keys |= away | bkJumpKey;
  } else {
    FPlan += "go to its level";
    keys |= toward | bkFireKey;
    if (ef < pf - 20 || FRandom.Int(6) == 0) keys |= bkJumpKey;
  }
  return keys;
}
