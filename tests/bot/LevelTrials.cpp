/*
 * Plays levels or whole games with a bot and turns the outcomes into text lines, a table and a
 * list of rule results. A trial derives both random streams from its level, difficulty and seed,
 * then PlayOn alternates the bot's keys and the game's frames until play ends or time runs out.
 * FormatTrial writes a result whose first line ParseTrial can read back, so runs can be stored and
 * collected. The table and the rules both group the results by level and difficulty through Cells.
 */
#include "bot/LevelTrials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "bot/BotGame.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"
#include "gameplay/Enemy.h"

namespace {

// A cleared level is played on for this long, so the pause belongs to the level's time.
constexpr float StageCompleteSeconds = 3.0f;
const char* const DifficultyNames[] = {"easy", "normal", "hard"};

// Different streams for the game and the bot, and for every level, difficulty and seed.
uint32_t GameSeed(int32_t Level, int32_t Difficulty, uint32_t Seed) {
  // The sum may wrap, which is well defined for unsigned numbers. Level 1 on easy with seed 0
  // gives 7920.
  return Seed * 1000003u + static_cast<uint32_t>(Level) * 7919u + static_cast<uint32_t>(Difficulty) * 104729u + 1u;
}
uint32_t BotSeed(uint32_t GameSeed) { return GameSeed * 2654435761u + 12345u; }

// Measured between the sprites' positions, not between the middles of their boxes.
float Distance(const TSprite& A, const TSprite& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// What most likely dealt a hit the farmer just took: an enemy shot near him, a running flame,
// else the nearest enemy's touch (a chili's lunge when it attacks).
std::string HitCause(TBotGame& Game) {
  const TActor& p = *Game.GameLevel().Actor;
  const TEnemy* nearest = nullptr;
  for (int32_t i = 0; i < Game.Engine().Count(); ++i) {
    TSprite* s = Game.Engine().Items(i);
    // The first shot or flame in list order settles the cause at once; a touch needs the whole
    // list to find the nearest enemy.
    if (auto* c = dynamic_cast<TCartridge*>(s); c && c->Owner == coEnemy && Distance(*c, p) < 60)
      return "shot";
    auto* e = dynamic_cast<TEnemy*>(s);
    if (!e || e->Killed() || !e->Visible) continue;
    if (e->AttackKind == akFlame && e->AttackDone && Distance(*e, p) < 200) return "flame e" + std::to_string(e->Kind);
    if (!nearest || Distance(*e, p) < Distance(*nearest, p)) nearest = e;
  }
  if (!nearest) return "unknown";
  return (nearest->Kind == 4 && nearest->State == esAttack ? "lunge e" : "touch e") + std::to_string(nearest->Kind);
}

// Frames until the game leaves the phases of play or the level has taken Limit seconds.
void PlayOn(TBotGame& Game, TLevelBot& Bot, const TTrialOptions& Options, std::vector<std::string>* Hits) {
  float health = Game.GameLevel().Actor->Health, lifeStart = 0.0f;
  int32_t decisions = Bot.Decisions();
  // Running out of time leaves the phase as it was, so a level still in play is reported as not
  // cleared.
  while (Game.LevelTime() < Options.LevelLimit) {
    // The phase before the frame is kept so that the checks below can see a change made by it.
    const TBotPhase phase = Game.Phase();
    if (phase == TBotPhase::GameOver || phase == TBotPhase::Finished) return;
    if (phase == TBotPhase::Cleared && Game.PhaseTime() >= StageCompleteSeconds) return;
    // The keys must be set before the frame, and both calls take the same length so that the bot's
    // clock keeps pace with the game.
    Game.HoldKeys(Bot.Keys(Game, Options.FrameSeconds));
    Game.Frame(Options.FrameSeconds);
    // The logging below only reads the game, so a run plays the same with or without it.
    if (!Hits) continue;
    const TActor& p = *Game.GameLevel().Actor;
    // One line per decision, not per frame. Tracing needs the hit list, so it has no effect
    // without LogHits.
    if (Options.Trace && Bot.Decisions() != decisions) {
      decisions = Bot.Decisions();
      char buf[200];
      std::snprintf(buf, sizeof buf, "%.1f s farmer %.0f,%.0f jump %d health %.2f: %s", static_cast<double>(Game.LevelTime()),
                    static_cast<double>(p.X), static_cast<double>(p.Y), p.JumpState, static_cast<double>(p.Health),
                    Bot.Plan().c_str());
      Hits->push_back(buf);
    }
    if (phase == TBotPhase::LostLife && Game.Phase() == TBotPhase::Playing) lifeStart = Game.LevelTime();
    // The margin ignores rounding in the health. A fall is known by its place instead: below 880
    // in the very frame that ends play.
    if (p.Health < health - 0.001f || (p.Y > 880 && phase == TBotPhase::Playing && Game.Phase() != phase)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "hit at %.1f s, %.1f s into the life, at %.0f,%.0f: %s",
                    static_cast<double>(Game.LevelTime()), static_cast<double>(Game.LevelTime() - lifeStart),
                    static_cast<double>(p.X), static_cast<double>(p.Y), p.Y > 880 ? "fell" : HitCause(Game).c_str());
      Hits->push_back(buf);
    }
    // Updated on every logged frame, so health regained by a respawn raises the mark for the next
    // hit.
    health = p.Health;
  }
}

// Takes a copy because it sorts. An even count averages the middle two, so 1, 2, 5, 9 gives 3.5;
// no values give 0.
float Median(std::vector<float> V) {
  if (V.empty()) return 0.0f;
  std::sort(V.begin(), V.end());
  const size_t n = V.size();
  return n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) * 0.5f;
}

std::string Number(float V, int Decimals = 1) {
  char buf[32];
  // Whole values lose their decimals: 2.0 prints as 2 and 2.5 as 2.5. The value must fit an
  // int32_t for this test.
  if (V == static_cast<float>(static_cast<int32_t>(V))) std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(V));
  else std::snprintf(buf, sizeof buf, "%.*f", Decimals, static_cast<double>(V));
  return buf;
}

// Lost has an entry for every run but Times only for the cleared ones, so their medians may cover
// different runs.
struct TCell {
  int32_t Runs = 0, Cleared = 0;
  std::vector<float> Lost, Times;
};

std::map<std::pair<int32_t, int32_t>, TCell> Cells(const std::vector<TLevelTrial>& Levels) {
  std::map<std::pair<int32_t, int32_t>, TCell> cells;
  for (const TLevelTrial& t : Levels) {
    TCell& c = cells[{t.Level, t.Difficulty}];
    ++c.Runs;
    c.Lost.push_back(static_cast<float>(t.LivesLost));
    if (t.Cleared) ++c.Cleared, c.Times.push_back(t.Seconds);
  }
  return cells;
}

}  // namespace

TLevelTrial PlayLevelTrial(int32_t Level, int32_t Difficulty, uint32_t Seed, const TTrialOptions& Options) {
  const uint32_t seed = GameSeed(Level, Difficulty, Seed);
  TBotGame game(Difficulty, seed);
  TLevelBot bot(BotSeed(seed), Options.Reaction);
  // This zeroes the power-up timers, so the options can only be applied after it.
  game.NewGame(Level);
  // Power-ups running from the start, as when a bird's bonus is carried into the level.
  game.GameLevel().FireBoostTime = Options.FireBoost;
  game.GameLevel().SpeedTime = Options.Speed;
  game.GameLevel().SlowEnemiesTime = Options.SlowEnemies;
  TLevelTrial t;
  PlayOn(game, bot, Options, Options.LogHits ? &t.Hits : nullptr);
  t.Level = Level;
  t.Difficulty = Difficulty;
  t.Seed = Seed;
  t.Cleared = game.Phase() == TBotPhase::Cleared;
  t.LivesLost = game.LivesLost();
  // The time spent in the pause is taken off again: 65 s with 3 s of pause counts as 62 s.
  t.Seconds = game.LevelTime() - (t.Cleared ? game.PhaseTime() : 0.0f);
  return t;
}

TGameTrial PlayGameTrial(int32_t Difficulty, uint32_t Seed, const TTrialOptions& Options) {
  // Level 0 stands for a whole game and gives it a stream apart from the trial of level 1.
  const uint32_t seed = GameSeed(0, Difficulty, Seed);
  // One game and one bot serve all the levels, so lives, score and both random streams carry over.
  TBotGame game(Difficulty, seed);
  TLevelBot bot(BotSeed(seed), Options.Reaction);
  game.NewGame(1);
  TGameTrial t;
  t.Difficulty = Difficulty;
  t.Seed = Seed;
  for (;;) {
    t.Reached = game.LevelNumber();
    const int32_t lostBefore = game.LivesLost();
    if (Options.LogHits) t.Hits.push_back("level " + std::to_string(t.Reached));
    PlayOn(game, bot, Options, Options.LogHits ? &t.Hits : nullptr);
    // LivesLost counts over the whole game, so the difference belongs to this level: going from 2
    // to 4 on level 7 adds 7 twice.
    t.LostOn.insert(t.LostOn.end(), static_cast<size_t>(game.LivesLost() - lostBefore), t.Reached);
    // Unlike in a single level's trial, the pause after clearing stays in the sum.
    t.Seconds += game.LevelTime();
    // Game over ends the run, and so does a level that used up its time.
    if (game.Phase() != TBotPhase::Cleared) break;
    game.NextLevel();
    if (game.Phase() == TBotPhase::Finished) {
      t.Finished = true;
      break;
    }
  }
  t.LivesLost = game.LivesLost();
  return t;
}

std::string FormatTrial(const TLevelTrial& T) {
  char buf[128];
  // ParseTrial reads these fields in this order, so the two must change together. Level 3, easy,
  // seed 7, cleared with 2 lives lost in 84.5 s is "level 3 0 7 1 2 84.500".
  std::snprintf(buf, sizeof buf, "level %d %d %u %d %d %.3f", T.Level, T.Difficulty, T.Seed, T.Cleared ? 1 : 0,
                T.LivesLost, static_cast<double>(T.Seconds));
  std::string out = buf;
  for (const std::string& h : T.Hits) out += "\n  " + h;
  return out;
}

std::string FormatTrial(const TGameTrial& T) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "game %d %u %d %d %d %.3f", T.Difficulty, T.Seed, T.Reached, T.Finished ? 1 : 0,
                T.LivesLost, static_cast<double>(T.Seconds));
  std::string out = buf;
  // This line and the hits are for the reader only; a parsed trial comes back without them.
  if (!T.LostOn.empty()) {
    out += "\n  lives lost on levels";
    for (int32_t n : T.LostOn) out += " " + std::to_string(n);
  }
  for (const std::string& h : T.Hits) out += "\n  " + h;
  return out;
}

bool ParseTrial(const std::string& Line, std::vector<TLevelTrial>& Levels, std::vector<TGameTrial>& Games) {
  std::istringstream in(Line);
  std::string what;
  in >> what;
  int32_t flag = 0;
  if (what == "level") {
    TLevelTrial t;
    // The trial is added only when all its fields were read. An indented "level 3" heading from a
    // game's hits also gets here, as the indent is skipped, and fails for want of a difficulty.
    if (!(in >> t.Level >> t.Difficulty >> t.Seed >> flag >> t.LivesLost >> t.Seconds)) return false;
    t.Cleared = flag != 0;
    Levels.push_back(t);
    return true;
  }
  if (what == "game") {
    TGameTrial t;
    if (!(in >> t.Difficulty >> t.Seed >> t.Reached >> flag >> t.LivesLost >> t.Seconds)) return false;
    t.Finished = flag != 0;
    Games.push_back(t);
    return true;
  }
  // Other lines, such as hits, are refused without touching either list, so a caller can pass in a
  // whole log line by line.
  return false;
}

std::string FormatCurveTable(const std::vector<TLevelTrial>& Levels, const std::vector<TGameTrial>& Games) {
  const auto cells = Cells(Levels);
  std::ostringstream o;
  o << "| level |";
  for (const char* d : DifficultyNames) o << " " << d << ": cleared | lives lost | time (s) |";
  o << "\n|---|";
  for (int i = 0; i < 3; ++i) o << "---|---|---|";
  o << "\n";
  // The set puts the levels in order and lists each once, however the trials were sorted.
  std::set<int32_t> levels;
  for (const TLevelTrial& t : Levels) levels.insert(t.Level);
  for (int32_t level : levels) {
    o << "| " << level << " |";
    for (int32_t d = 0; d < 3; ++d) {
      auto it = cells.find({level, d});
      if (it == cells.end()) {
        // Three empty columns keep the later difficulties under their own headings.
        o << " | | |";
        continue;
      }
      const TCell& c = it->second;
      // A cell exists only once a run was added, so there is always a largest value.
      const float worst = *std::max_element(c.Lost.begin(), c.Lost.end());
      // Seven of ten runs cleared, a median of 1.5 lives lost and 4 at worst reads "7/10 | 1.5
      // (4)".
      o << " " << c.Cleared << "/" << c.Runs << " | " << Number(Median(c.Lost)) << " (" << Number(worst) << ") | "
        << (c.Times.empty() ? std::string("-") : Number(Median(c.Times), 0)) << " |";
    }
    o << "\n";
  }
  if (!Games.empty()) {
    o << "\n| whole games | finished | level reached: median | each seed |\n|---|---|---|---|\n";
    for (int32_t d = 0; d < 3; ++d) {
      std::vector<float> reached;
      std::string each;
      int32_t finished = 0;
      for (const TGameTrial& g : Games) {
        if (g.Difficulty != d) continue;
        // A won game counts as 21, so it ranks above one that ended on level 20.
        reached.push_back(static_cast<float>(g.Finished ? 21 : g.Reached));
        each += (each.empty() ? "" : " ") + (g.Finished ? std::string("won") : std::to_string(g.Reached));
        finished += g.Finished;
      }
      if (reached.empty()) continue;
      const float m = Median(reached);
      o << "| " << DifficultyNames[d] << " | " << finished << "/" << reached.size() << " | "
        << (m > 20 ? std::string("won") : Number(m)) << " | " << each << " |\n";
    }
  }
  return o.str();
}

std::string CheckCurveRules(const std::vector<TLevelTrial>& Levels, const std::vector<TGameTrial>& Games) {
  const auto cells = Cells(Levels);
  std::ostringstream o;
  // A broken rule only marks its line with FAILS; the check goes on, and the caller has to look
  // for that word.
  auto rule = [&](bool Ok, const std::string& What) { o << (Ok ? "ok     " : "FAILS  ") << What << "\n"; };
  for (int32_t level = 1; level <= 3; ++level) {
    int32_t good = 0;
    // Each comparison adds 0 or 1. Since 8 good seeds are needed, a level that was not measured,
    // or with fewer seeds, fails.
    for (const TLevelTrial& t : Levels) good += t.Level == level && t.Difficulty == 0 && t.Cleared && t.LivesLost <= 1;
    rule(good >= 8, "easy level " + std::to_string(level) + " cleared with at most one life lost: " +
                        std::to_string(good) + " seeds (at least 8)");
  }
  std::vector<float> early, late;
  for (const TLevelTrial& t : Levels) {
    if (t.Difficulty != 0) continue;
    if (t.Level <= 5) early.push_back(static_cast<float>(t.LivesLost));
    if (t.Level >= 16) late.push_back(static_cast<float>(t.LivesLost));
  }
  // These are medians over single runs, not over levels. Without late runs the left side is 0 and
  // the rule fails.
  rule(Median(late) > Median(early), "easy lives lost, median of levels 16-20 " + Number(Median(late)) +
                                         " above levels 1-5 " + Number(Median(early)));
  for (int32_t d = 0; d < 3; ++d) {
    for (int32_t level = 1; level <= 20; ++level) {
      auto it = cells.find({level, d});
      if (it == cells.end()) continue;
      const float m = Median(it->second.Lost);
      // Above every neighbour measured by more than a life; a level measured alone has none.
      int32_t neighbours = 0;
      // Starts true and is struck down by the first neighbour close enough: medians of 1, 3, 1
      // make the middle level stand out, while 1, 2, 1 do not.
      bool above = true;
      for (int32_t n : {level - 1, level + 1}) {
        auto nb = cells.find({n, d});
        // Levels 1 and 20 have one neighbour at most, and a partial run may lack others.
        if (nb == cells.end()) continue;
        ++neighbours;
        if (m <= Median(nb->second.Lost) + 1.0f) above = false;
      }
      const bool standsOut = neighbours > 0 && above;
      // The rule is for easy; the others are told for the record.
      if (standsOut)
        o << (d == 0 ? "FAILS  " : "note   ") << DifficultyNames[d] << " level " << level
          << " stands out: median lives lost " << Number(m) << "\n";
      // Asked only of the hard levels that were measured; one cleared seed is enough.
      if (d == 2) rule(it->second.Cleared > 0, "hard level " + std::to_string(level) + " cleared in " +
                                                   std::to_string(it->second.Cleared) + " seeds");
    }
  }
  // Hard whole games appear in the table but have no rule here.
  for (int32_t d = 0; d < 2; ++d) {
    std::vector<float> reached;
    int32_t finished = 0;
    for (const TGameTrial& g : Games)
      if (g.Difficulty == d) reached.push_back(static_cast<float>(g.Finished ? 21 : g.Reached)), finished += g.Finished;
    // A difficulty without whole games is passed over, not failed.
    if (reached.empty()) continue;
    if (d == 0) rule(finished >= 3, "easy whole games finished: " + std::to_string(finished) + " (at least 3)");
    const float m = Median(reached);
    // A median of 9.5 fails and 10 passes.
    if (d == 1) rule(m >= 10, "normal whole games reach " + (m > 20 ? std::string("the end") : "level " + Number(m)) +
                                  " on median (at least level 10)");
  }
  return o.str();
}
