// The level bot and its trials: a human's reaction time, the same play for the same seed, the
// game's own lives, and the difficulty table and its rules.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "bot/BotGame.h"
#include "bot/LevelBot.h"
#include "bot/LevelTrials.h"
#include "gameplay/Actor.h"

namespace {

// The level set is built once before the first test of the suite and freed after the last, so
// these tests share it and must not change it.
class LevelBotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Levels = new TLevelSet(); }
  static void TearDownTestSuite() {
    delete Levels;
    Levels = nullptr;
  }
  static TLevelSet* Levels;
};

TLevelSet* LevelBotTest::Levels = nullptr;

// Between two decisions the bot has to hold the same keys, which is what gives it a human's
// reaction time.
TEST_F(LevelBotTest, ChangesItsKeysOnlyAtItsDecisions) {
  for (float reaction : {0.2f, 0.125f}) {
    TBotGame game(0, 7);
    TLevelBot bot(11, reaction);
    game.NewGame(1);
    constexpr float Dt = 1.0f / 60;
    uint8_t last = 0;
    int changes = 0;
    for (int frame = 0; frame < 60 * 20 && game.Phase() != TBotPhase::Cleared; ++frame) {
      // The keys are asked for before the frame runs, so the bot decides on the state the last
      // frame left.
      const uint8_t keys = bot.Keys(game, Dt);
      if (keys != last) {
        ++changes;
        // The time so far counted in reaction times, which is close to a whole number at a
        // decision. Frames rarely fall exactly on one: with 0.125 s a decision is due every 7.5
        // frames, so the first shows at frame 8 as 1.067, inside the tolerance of one frame,
        // 0.133.
        const float decisions = frame * Dt / reaction;
        EXPECT_NEAR(decisions, std::round(decisions), Dt / reaction) << "frame " << frame;
      }
      last = keys;
      game.HoldKeys(keys);
      game.Frame(Dt);
    }
    // A bot that never touched its keys would pass the check in the loop, so enough changes are
    // asked for as well.
    EXPECT_GT(changes, 10) << "it plays";
    EXPECT_NEAR(bot.Decisions(), game.LevelTime() / reaction, 1.0f);
  }
}

TEST_F(LevelBotTest, ASeedPlaysTheSameEveryTime) {
  const TLevelTrial a = PlayLevelTrial(2, 1, 4), b = PlayLevelTrial(2, 1, 4);
  EXPECT_EQ(FormatTrial(a), FormatTrial(b));
  // Two trials that both ended at once would also be equal, so the trial must last a while.
  EXPECT_GT(a.Seconds, 3.0f);
  const TLevelTrial other = PlayLevelTrial(2, 1, 5);
  EXPECT_NE(FormatTrial(a), FormatTrial(other)) << "another seed, another game";
}

TEST_F(LevelBotTest, TheGameEndsWithTheLastLife) {
  // Every life ends at once: the one lost before the last respawns, the last ends the game.
  TBotGame game(2, 3);
  game.NewGame(1);
  game.SetLives(2);
  int lostLives = 0;
  TBotPhase last = game.Phase();
  // The limit of 300 seconds keeps the test from hanging if the game never ends.
  for (int frame = 0; frame < 60 * 300 && game.Phase() != TBotPhase::GameOver; ++frame) {
    game.GameLevel().Actor->SetHealth(-1.0f);  // every life ends at once
    game.Frame(1.0f / 60);
    // This change of phase is the respawn. It must happen once only, since the second life lost is
    // the last.
    if (last == TBotPhase::LostLife && game.Phase() == TBotPhase::Playing) {
      ++lostLives;
      EXPECT_EQ(game.GetLives(), 1);
      // The respawn gives 2 s without harm, and the frame that made it has already used up 1/60 s
      // of them.
      EXPECT_FLOAT_EQ(game.GameLevel().Actor->InvulnerableTime, 2.0f - 1.0f / 60);
    }
    last = game.Phase();
  }
  EXPECT_EQ(game.Phase(), TBotPhase::GameOver);
  EXPECT_EQ(lostLives, 1);
  EXPECT_EQ(game.LivesLost(), 2);
}

TEST(LevelTrials, TrialLinesReadBack) {
  TLevelTrial t;
  t.Level = 12, t.Difficulty = 2, t.Seed = 9, t.Cleared = true, t.LivesLost = 1, t.Seconds = 61.25f;
  // The hit is not part of what is read back: the line expected below ends with the seconds.
  t.Hits = {"hit at 3.0 s"};
  TGameTrial g;
  g.Difficulty = 1, g.Seed = 3, g.Reached = 7, g.LivesLost = 3, g.Seconds = 400.5f;
  std::vector<TLevelTrial> levels;
  std::vector<TGameTrial> games;
  std::istringstream in(FormatTrial(t) + "\n" + FormatTrial(g));
  // Both kinds of line go through the same call, which has to sort each into the right list.
  for (std::string line; std::getline(in, line);) ParseTrial(line, levels, games);
  ASSERT_EQ(levels.size(), 1u);
  ASSERT_EQ(games.size(), 1u);
  // The numbers are level, difficulty, seed, cleared, lives lost and seconds with three decimals.
  EXPECT_EQ(FormatTrial(levels[0]), "level 12 2 9 1 1 61.250");
  EXPECT_EQ(FormatTrial(games[0]), FormatTrial(g));
  EXPECT_FALSE(ParseTrial("level 1 x", levels, games));
}

// Ten seeds of each level on each difficulty, lives lost by seed.
struct TCurve {
  std::vector<TLevelTrial> Levels;
  std::vector<TGameTrial> Games;
  // The place in Lost is the seed. Three lives lost count as not cleared, and the seconds rise by
  // one a seed, so a median time tells which seeds it was taken from.
  void Level(int32_t N, int32_t Difficulty, std::vector<int32_t> Lost) {
    for (uint32_t s = 0; s < Lost.size(); ++s) {
      TLevelTrial t;
      t.Level = N, t.Difficulty = Difficulty, t.Seed = s, t.LivesLost = Lost[s], t.Cleared = Lost[s] < 3;
      t.Seconds = 30.0f + static_cast<float>(s);
      Levels.push_back(t);
    }
  }
  // A Reached above 20 stands for a finished game: 21 is stored as level 20 with Finished set.
  void Game(int32_t Difficulty, std::vector<int32_t> Reached) {
    for (uint32_t s = 0; s < Reached.size(); ++s) {
      TGameTrial g;
      g.Difficulty = Difficulty, g.Seed = s, g.Reached = std::min(Reached[s], 20), g.Finished = Reached[s] > 20;
      Games.push_back(g);
    }
  }
};

// A curve that keeps every rule, as the starting point for breaking one at a time. Trials lie by
// level, then difficulty, then seed, so level n, difficulty d, seed s is at (n - 1) * 30 + d * 10
// + s.
TCurve GoodCurve() {
  TCurve c;
  for (int32_t n = 1; n <= 20; ++n)
    for (int32_t d = 0; d < 3; ++d) c.Level(n, d, n >= 16 && d == 0 ? std::vector<int32_t>{1, 1, 0, 1, 1, 0, 1, 0, 1, 2}
                                                                  : std::vector<int32_t>(10, d == 2 ? 1 : 0));
  // Four easy games are finished, one more than needed, while the normal ones have a median of
  // exactly 10, the lowest that passes.
  c.Game(0, {21, 21, 21, 18, 12, 16, 19, 21, 9, 20});
  c.Game(1, {12, 9, 10, 14, 8, 11, 10, 7, 13, 10});
  return c;
}

int Count(const std::string& Text, const std::string& What) {
  int n = 0;
  for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++n;
  return n;
}

TEST(LevelTrials, TheRulesOfTheCurve) {
  const TCurve good = GoodCurve();
  const std::string ok = CheckCurveRules(good.Levels, good.Games);
  EXPECT_EQ(Count(ok, "FAILS"), 0) << ok;
  EXPECT_NE(ok.find("ok     easy whole games finished: 4 (at least 3)"), std::string::npos) << ok;
  EXPECT_NE(ok.find("normal whole games reach level 10 on median (at least level 10)"), std::string::npos) << ok;

  // Apply spoils a good curve, and Fails is how the text of the one rule it breaks must start.
  struct TBreak {
    const char* Name;
    void (*Apply)(TCurve&);
    const char* Fails;
  };
  // The indices follow GoodCurve's order: 13 * 30 + 20 + s is level 14 on hard. Each change is
  // kept small enough to leave the other rules whole: three bad seeds on level 2 leave its median
  // at 0, so it does not stand out too.
  const TBreak breaks[] = {
      {"an early level costs lives", [](TCurve& c) { c.Levels[1 * 30 + 3].LivesLost = 2, c.Levels[1 * 30 + 4].LivesLost = 2, c.Levels[1 * 30 + 5].LivesLost = 3; },
       "easy level 2 cleared with at most one life lost: 7 seeds"},
      {"a level stands out", [](TCurve& c) { for (int s = 0; s < 10; ++s) c.Levels[9 * 30 + s].LivesLost = 2; },
       "easy level 10 stands out"},
      {"a hard level never cleared", [](TCurve& c) { for (int s = 0; s < 10; ++s) c.Levels[13 * 30 + 20 + s].Cleared = false; },
       "hard level 14 cleared in 0 seeds"},
      {"the curve is flat", [](TCurve& c) { for (int n = 15; n < 20; ++n) for (int s = 0; s < 10; ++s) c.Levels[n * 30 + s].LivesLost = 0; },
       "easy lives lost, median of levels 16-20 0 above levels 1-5 0"},
      {"games end early", [](TCurve& c) { for (auto& g : c.Games) if (g.Difficulty == 0) g.Finished = false; },
       "easy whole games finished: 0"},
      {"normal games end early", [](TCurve& c) { for (auto& g : c.Games) if (g.Difficulty == 1) g.Reached = 6; },
       "normal whole games reach level 6 on median"},
  };
  for (const TBreak& b : breaks) {
    TCurve c = GoodCurve();
    b.Apply(c);
    const std::string rules = CheckCurveRules(c.Levels, c.Games);
    // Exactly one failure shows that the rules do not trip each other.
    EXPECT_EQ(Count(rules, "FAILS"), 1) << b.Name << "\n" << rules;
    EXPECT_NE(rules.find(std::string("FAILS  ") + b.Fails), std::string::npos) << b.Name << "\n" << rules;
  }
}

// A run of some levels only (levelcurve --level N): a level with no neighbour measured does not
// stand out from them.
TEST(LevelTrials, ALevelMeasuredAloneDoesNotStandOut) {
  // Level 7 has neither 6 nor 8 beside it. Level 12 lacks 11 but has 13, and its 3 lives against 0
  // there are enough to fail.
  TCurve c;
  c.Level(7, 0, std::vector<int32_t>(10, 2));
  c.Level(12, 0, std::vector<int32_t>(10, 3));
  c.Level(13, 0, std::vector<int32_t>(10, 0));
  const std::string rules = CheckCurveRules(c.Levels, c.Games);
  EXPECT_EQ(rules.find("level 7 stands out"), std::string::npos) << rules;
  EXPECT_NE(rules.find("FAILS  easy level 12 stands out"), std::string::npos) << "a measured neighbour still counts: "
                                                                              << rules;
}

TEST(LevelTrials, TheTable) {
  TCurve c;
  c.Level(1, 0, {0, 1, 0});
  // Only seed 2 clears the level, so the time in the table is its 32 s and not the median of 31 s
  // over all three.
  c.Level(1, 2, {3, 3, 1});
  c.Game(0, {21, 4, 7});
  // Lives lost are given as the median with the highest in brackets: 0, 1, 0 reads 0 (1). A
  // difficulty with no trials keeps its cells empty, and a finished game shows as "won" in place
  // of its level.
  EXPECT_EQ(FormatCurveTable(c.Levels, c.Games),
            "| level | easy: cleared | lives lost | time (s) | normal: cleared | lives lost | time (s) | hard: cleared | "
            "lives lost | time (s) |\n"
            "|---|---|---|---|---|---|---|---|---|---|\n"
            "| 1 | 3/3 | 0 (1) | 31 | | | | 1/3 | 3 (3) | 32 |\n"
            "\n"
            "| whole games | finished | level reached: median | each seed |\n"
            "|---|---|---|---|\n"
            "| easy | 1/3 | 7 | won 4 7 |\n");
}

}  // namespace
