// Every shipped level: its source keeps our own levels' rules, it loads, and 120 s of random
// play leave every enemy inside the walls and the enemy count in step with the live enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "EnemyFixture.h"
#include "bot/BotGame.h"
#include "bot/LevelBot.h"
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
  for (int frame = 0; frame < 32 * 120 && !C.LevelDone; ++frame) {
    if (frame % 8 == 0) HoldRandomKeys(C, keys);
    Frame();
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

INSTANTIATE_TEST_SUITE_P(All, ShippedLevelTest, ::testing::Range(1, 21));

}  // namespace
