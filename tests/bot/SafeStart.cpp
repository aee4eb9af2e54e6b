/*
 * Plays one level with the bot in fixed frames and gathers a line of text for each start at which
 * the farmer is hurt while no key is held. Every frame, played or idle, goes through one lambda
 * that moves the game and then the spring watch, so bounce times run on unbroken through deaths
 * and respawns. The spring verdict can therefore come only after the last frame.
 */
#include "bot/SafeStart.h"

#include <cstdarg>
#include <cstdio>

#include "bot/BotGame.h"
#include "bot/LevelBot.h"
#include "gameplay/Actor.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"

namespace {

constexpr float Dt = 1.0f / 60;
constexpr float KillEvery = 15.0f;

// Text beyond 199 characters is cut off.
std::string Printf(const char* Fmt, ...) {
  char buf[200];
  va_list args;
  va_start(args, Fmt);
  std::vsnprintf(buf, sizeof buf, Fmt, args);
  va_end(args);
  return buf;
}

}  // namespace

// The map is built anew on each call from the enemies bouncing now, so one that lands, dies or
// hides for a single frame drops out and starts again from zero.
void TSpringWatch::Update(TSpriteEngine& Engine, float Seconds) {
  std::vector<const TTile*> springs;
  for (int32_t i = 0; i < Engine.Count(); ++i)
    if (auto* t = dynamic_cast<const TTile*>(Engine.Items(i)); t && t->Kind == tkSpring && t->Collidable && !t->Killed())
      springs.push_back(t);
  std::map<const TEnemy*, float> times;
  for (int32_t i = 0; i < Engine.Count(); ++i) {
    auto* e = dynamic_cast<const TEnemy*>(Engine.Items(i));
    // On the spring's top between two throws it has a jump request: that counts as the air.
    if (!e || e->Killed() || !e->Visible || (e->JumpState == jsNone && !e->JumpRequest)) continue;
    // The middle of the feet decides, with 2 pixels of grace at each side of the spring; height
    // above it has no limit.
    const float foot = e->X + (e->FootLeft + e->FootRight) * 0.5f, feet = e->Y + e->BoxBottom;
    bool over = false;
    for (const TTile* s : springs)
      over = over || (foot >= s->HitRect.Left - 2 && foot <= s->HitRect.Right + 2 && feet <= s->HitRect.Bottom);
    if (!over) continue;
    auto it = FTimes.find(e);
    const float t = (it == FTimes.end() ? 0.0f : it->second) + Seconds;
    times[e] = t;
    if (t > FLongest) {
      FLongest = t;
      FWhere = Printf("kind %d at %.0f,%.0f", e->Kind, static_cast<double>(e->X), static_cast<double>(e->Y));
    }
  }
  FTimes = std::move(times);
}

std::vector<std::string> CheckSafeStarts(int32_t Level, int32_t Difficulty, uint32_t Seed, float Seconds) {
  std::vector<std::string> problems;
  // Different multipliers give game and bot separate seeds: seed 1 on level 2 makes 7921 and
  // 104731.
  TBotGame game(Difficulty, Seed * 7919u + static_cast<uint32_t>(Level));
  TLevelBot bot(Seed * 104729u + static_cast<uint32_t>(Level));
  TSpringWatch springs;
  game.NewGame(Level);
  game.SetLives(1000);
  auto frame = [&](uint8_t Keys) {
    game.HoldKeys(Keys);
    game.Frame(Dt);
    springs.Update(game.Engine(), Dt);
  };
  // Health is compared with its value on entry, and the first loss ends the wait, so each start
  // reports at most one problem.
  auto standStill = [&](const char* When, float At) {
    const float health = game.GameLevel().Actor->Health;
    for (float t = 0; t < SafeStartSeconds && game.Phase() != TBotPhase::Cleared; t += Dt) {
      frame(0);
      if (game.GameLevel().Actor->Health < health) {
        problems.push_back(Printf("%s at %.0f s: hurt standing still after %.1f s", When, static_cast<double>(At),
                                  static_cast<double>(t)));
        return;
      }
    }
  };
  standStill("the start", 0);
  float nextKill = KillEvery;
  while (game.LevelTime() < Seconds && game.Phase() != TBotPhase::Cleared) {
    if (game.LevelTime() < nextKill || game.Phase() != TBotPhase::Playing) {
      frame(bot.Keys(game, Dt));
      continue;
    }
    // A life lost here and now; the farmer comes back at the start with the respawn's cover.
    const float at = game.LevelTime();
    // Due times stay at 15, 30, 45 s however late a kill comes; one falling due outside play waits
    // for play to resume.
    nextKill += KillEvery;
    TActor& p = *game.GameLevel().Actor;
    // A farmer already dying is not killed twice. Death takes frames to end play, so the first
    // loop must run before the second can wait out the lost life.
    if (p.Pose != asDead) p.SetHealth(-1.0f);
    while (game.Phase() == TBotPhase::Playing) frame(0);
    while (game.Phase() == TBotPhase::LostLife) frame(0);
    standStill("the respawn", at);
  }
  if (springs.Longest() > LongestSpringBounce)
    problems.push_back(Printf("an enemy bounced on a spring for %.0f s (%s)", static_cast<double>(springs.Longest()),
                              springs.Where().c_str()));
  return problems;
}
