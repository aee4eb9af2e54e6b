// Every shipped level: its source keeps our own levels' rules (a safe start among them), it
// loads, 120 s of random play leave every enemy inside the walls, off the springs and the enemy
// count in step with the live enemies, and walkers move as when every sprite is looked at; a
// farmer standing still is safe at the start and after each respawn; and the bot clears it,
// with lives given back and with the game's own lives.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "EnemyFixture.h"
#include "bot/BotGame.h"
#include "bot/LevelBot.h"
#include "bot/LevelTrials.h"
#include "bot/SafeStart.h"
#include "gameplay/Actor.h"
#include "world/Random.h"

namespace {

const std::string SourceDir = VEG_SOURCE_DIR;

std::string ReadAll(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program's own generator instead of a script.
class TRandomPlayContext : public TEffectsContext {
 public:
  IRandom& Random() override { return World; }
  TLcgRandom World;
};

// New random keys, fire held three times in four.
void HoldRandomKeys(TFakeContext& C, TLcgRandom& Keys) {
  for (TGameKey k : {gkLeft, gkRight, gkJump, gkFire}) C.Release(k);
  const int32_t r = Keys.Int(16);
  if (r & 1) C.Hold(gkLeft);
  if (r & 2) C.Hold(gkRight);
  if (r & 4) C.Hold(gkJump);
  if ((r & 8) || Keys.Int(2)) C.Hold(gkFire);
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { Dir.Enter(); }
  void TearDown() override { Dir.Leave(); }

  // Checks the source against our own levels' rules and compiles it into the game folder.
  TLevelSource WriteShipped() {
    const int n = GetParam();
    const std::string path = SourceDir + "/data-src/levels/level" + std::to_string(n) + ".lvl";
    TLevelSource src = ParseLevelSource(ReadAll(path), path);
    const std::set<std::string> images = LoadImageNames({SourceDir + "/data-src"});
    EXPECT_NO_THROW(CheckOwnLevel(src, images, path));
    WriteBytes(Dir, "Data/level" + std::to_string(n) + ".map", WriteMapBytes(src));
    return src;
  }
  // Writes it and loads it with images of the shipped sizes; returns the number of enemy entries.
  int LoadShipped() {
    const int n = GetParam();
    const TLevelSource src = WriteShipped();
    AddShippedImages(C.Images);
    Level = &C.MakeLevel();
    C.World.SetSeed(static_cast<uint32_t>(n));
    Level->LoadLevel(n);
    int entries = 0;
    for (const TEnemyInfo& e : src.Entries) entries += e.Kind != MapPlayerStartKind;
    return entries;
  }
  // One frame; a lost life starts again at the start, as the lost-life state does.
  void Frame() {
    C.Frame(Dt);
    C.Manager.Update(Dt);
    if (C.PlayerDied) {
      C.PlayerDied = false;
      ++Deaths;
      Level->Actor->Respawn();
      Level->Actor->InvulnerableTime = 2;
    }
  }
  std::string LiveEnemies() {
    std::string out;
    for (int32_t i = 0; i < C.Engine().Count(); ++i)
      if (auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i)); e && !e->Killed())
        out += " kind " + std::to_string(e->Kind) + " at " + std::to_string(e->X) + "," + std::to_string(e->Y);
    return out;
  }

  static constexpr float Dt = 1.0f / 32;
  TRandomPlayContext C;
  TempDir Dir;
  TGameLevel* Level = nullptr;
  int Deaths = 0;
};

TEST_P(ShippedLevelTest, CompilesLoadsAndKeepsItsEnemiesInsideForTwoMinutes) {
  const int entries = LoadShipped();
  ASSERT_TRUE(Level->Loaded);
  EXPECT_EQ(Level->EnemiesLeft, entries);

  // Random keys, changed every quarter second.
  TLcgRandom keys(static_cast<uint32_t>(GetParam()) * 7919u);
  TSpringWatch springs;
  for (int frame = 0; frame < 32 * 120 && !C.LevelDone; ++frame) {
    if (frame % 8 == 0) HoldRandomKeys(C, keys);
    Frame();
    springs.Update(C.Engine(), Dt);
    int live = 0;
    for (int32_t i = 0; i < C.Engine().Count(); ++i) {
      auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i));
      if (!e || e->Killed()) continue;
      ++live;
      ASSERT_GE(e->X + e->BoxLeft, 0.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_LE(e->X + e->BoxRight, 800.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_LE(e->Y + e->BoxBottom, 520.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_GE(e->Y, 0.0f) << "frame " << frame << " kind " << e->Kind;
    }
    ASSERT_EQ(Level->EnemiesLeft, live) << "frame " << frame;
  }
  EXPECT_LE(springs.Longest(), LongestSpringBounce) << "caught on a spring: " << springs.Where();
}

// The plain-minded bot, looking eight times a second. That it clears the level with the lives
// given back shows every enemy can be reached, stunned and stomped.
TEST_P(ShippedLevelTest, APlainBotClearsIt) {
  LoadShipped();
  ASSERT_TRUE(Level->Loaded);
  TLevelBot bot(static_cast<uint32_t>(GetParam()) * 104729u, 4 * Dt);
  for (int frame = 0; frame < 32 * 600 && !C.LevelDone; ++frame) {
    HoldBotKeys(C, bot.Keys(C, Dt));
    Frame();
  }
  EXPECT_TRUE(C.LevelDone) << "left:" << LiveEnemies() << " after " << Deaths << " lives; the player at " << Level->Actor->X
                           << "," << Level->Actor->Y << " pose " << int(Level->Actor->Pose) << " health " << Level->Actor->Health;
}

// Where every sprite is and how it stands, frame by frame, over a minute of random play (as
// above); with Plain the walkers and enemies look every sprite over instead of using the grid.
std::vector<std::string> PlayTrace(int N, bool Plain) {
  TRandomPlayContext C;
  C.Engine().ScanEverySprite = Plain;
  AddShippedImages(C.Images);
  TGameLevel& Level = C.MakeLevel();
  C.World.SetSeed(static_cast<uint32_t>(N));
  Level.LoadLevel(N);
  std::vector<std::string> trace;
  TLcgRandom keys(static_cast<uint32_t>(N) * 7919u);
  for (int frame = 0; frame < 32 * 60 && !C.LevelDone; ++frame) {
    if (frame % 8 == 0) HoldRandomKeys(C, keys);
    C.Frame(1.0f / 32);
    C.Manager.Update(1.0f / 32);
    if (C.PlayerDied) {
      C.PlayerDied = false;
      Level.Actor->Respawn();
      Level.Actor->InvulnerableTime = 2;
    }
    std::string line;
    for (int32_t i = 0; i < C.Engine().Count(); ++i) {
      const TSprite* s = C.Engine().Items(i);
      line += std::to_string(s->X) + "," + std::to_string(s->Y) + (s->Killed() ? "k" : "");
      if (auto* w = dynamic_cast<const TWalking*>(s))
        line += "j" + std::to_string(w->JumpState) + (w->StandingTile() ? "s" : "");
      line += " ";
    }
    trace.push_back(std::move(line));
  }
  return trace;
}

// The grid of hit boxes changes nothing: every walker ends every frame where the plain walk
// over every sprite puts it.
TEST_P(ShippedLevelTest, WalkersMoveAsWhenEverySpriteIsLookedAt) {
  WriteShipped();
  const std::vector<std::string> grid = PlayTrace(GetParam(), false);
  const std::vector<std::string> plain = PlayTrace(GetParam(), true);
  ASSERT_EQ(grid.size(), plain.size());
  for (size_t f = 0; f < grid.size(); ++f) ASSERT_EQ(grid[f], plain[f]) << "frame " << f;
}

// A farmer who stands still is not hurt in the first 5 s of the level or after a respawn, on
// easy and on hard (where the enemies are fastest), and no enemy is caught on a spring.
TEST_P(ShippedLevelTest, StartsAreSafe) {
  WriteShipped();
  for (int32_t difficulty : {0, 2})
    for (uint32_t seed : {0u, 1u})
      for (const std::string& problem : CheckSafeStarts(GetParam(), difficulty, seed))
        ADD_FAILURE() << "difficulty " << difficulty << " seed " << seed << ": " << problem;
}

// The bot with a human's reaction time and the game's own lives: on easy it clears the level
// every time, losing at most one life (two from level 16 on); on hard it clears it at least once.
TEST_P(ShippedLevelTest, TheBotClearsItWithTheGamesLives) {
  WriteShipped();
  const int32_t spare = GetParam() <= 15 ? 1 : 2;
  int hardCleared = 0;
  for (uint32_t seed : {0u, 1u, 2u}) {
    const TLevelTrial easy = PlayLevelTrial(GetParam(), 0, seed);
    EXPECT_TRUE(easy.Cleared) << "easy, seed " << seed;
    EXPECT_LE(easy.LivesLost, spare) << "easy, seed " << seed;
    hardCleared += PlayLevelTrial(GetParam(), 2, seed).Cleared;
  }
  EXPECT_GE(hardCleared, 1) << "never cleared on hard";
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLevelTest, ::testing::Range(1, 21));

}  // namespace
