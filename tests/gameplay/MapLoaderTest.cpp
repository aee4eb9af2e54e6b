/*
 * Feeds compiled level text and hand-built bytes to the map loader and checks the fields it fills.
 * CompileMap supplies well-formed files; Header with appended sections supplies damaged or unusual
 * ones, loaded from memory or through a temporary file. A load that fails has to return false, set
 * LastError and leave the loader as ExpectCleared describes, whatever it held before. CheckLevel
 * is a separate step that judges the parameters and enemy kinds, so its cases fill those fields
 * directly and load nothing.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "assets/AllocProbe.h"
#include "world/MapLoader.h"

namespace {

// The 118-byte example: in file order the player start, then an enemy whose path is
// (600,400), (200,400). In source order (creation order) the enemy comes first.
const char* const ExampleSource = R"(
title t
background bg1
max-active 2
clouds cloud
block block tile 0 550 z=1
enemy 1 600 400 step=1 z=5 path 200,400 600,400
player 100 400 right z=10
)";

// The state a failed load has to leave: the 800 x 600 size, no strings and no entries, not even
// those read before the error.
void ExpectCleared(const TMapLoader& M) {
  EXPECT_EQ(M.Info.Width, 800);
  EXPECT_EQ(M.Info.Height, 600);
  EXPECT_TRUE(M.Info.Title.empty());
  EXPECT_TRUE(M.Info.Background.empty());
  EXPECT_TRUE(M.Info.Params.empty());
  EXPECT_TRUE(M.Blocks.empty());
  EXPECT_TRUE(M.Fruits.empty());
  EXPECT_TRUE(M.Enemies.empty());
}

bool Load(TMapLoader& M, const std::vector<uint8_t>& B) { return M.LoadFromBytes(B.data(), B.size()); }

TEST(MapLoader, ExampleFixtureFieldByField) {
  std::vector<uint8_t> bytes = CompileMap(ExampleSource);
  // The header takes 27 bytes, the block count and block 4 + 21, the empty fruit list 4, the enemy
  // count 4, the two enemy entries 21 each and the two path points 16: 118 together.
  ASSERT_EQ(bytes.size(), 118u);
  TempDir dir;
  TMapLoader m;
  ASSERT_TRUE(m.LoadFromFile(WriteBytes(dir, "level1.map", bytes).string())) << m.LastError;
  EXPECT_EQ(m.Info.Title, "t");
  EXPECT_EQ(m.Info.Width, 800);
  EXPECT_EQ(m.Info.Height, 600);
  // The unset middle parameter is stored as an empty string, which keeps "cloud" in third place.
  EXPECT_EQ(m.Info.Params, (std::vector<std::string>{"2", "", "cloud"}));
  EXPECT_EQ(m.Info.Background, "bg1");
  ASSERT_EQ(m.Blocks.size(), 1u);
  EXPECT_EQ(m.Blocks[0].X, 0);
  EXPECT_EQ(m.Blocks[0].Y, 550);
  EXPECT_EQ(m.Blocks[0].Z, 1);
  EXPECT_EQ(m.Blocks[0].Kind, 4);
  EXPECT_EQ(m.Blocks[0].Image, "tile");
  EXPECT_TRUE(m.Fruits.empty());
  ASSERT_EQ(m.Enemies.size(), 2u);
  // Stored reversed: the file's last entry (the enemy) is element 0.
  const TEnemyInfo& e = m.Enemies[0];
  EXPECT_EQ(e.X, 600);
  EXPECT_EQ(e.Y, 400);
  EXPECT_EQ(e.Z, 5);
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.Param, 1);
  ASSERT_EQ(e.Path.size(), 2u);
  EXPECT_EQ(e.Path[0].X, 200);  // the file's last point comes first
  EXPECT_EQ(e.Path[1].X, 600);
  const TEnemyInfo& p = m.Enemies[1];
  EXPECT_EQ(p.Kind, -1);
  EXPECT_EQ(p.X, 100);
  EXPECT_EQ(p.Y, 400);
  EXPECT_EQ(p.Z, 10);
  // For the player start, "right" in the source becomes Param 1.
  EXPECT_EQ(p.Param, 1);
  EXPECT_TRUE(p.Path.empty());
  EXPECT_TRUE(m.CheckLevel()) << m.LastError;
}

// A header with the given strings, then the sections as raw bytes.
TMapBytes Header(std::vector<std::string> Params = {"2", "", "cloud"}) {
  TMapBytes b;
  // The order is fixed, and the parameter count must match the strings after it, or everything
  // that follows is read out of step. With the default parameters this comes to 27 bytes.
  b.Str("t").Int(800).Int(600).Int(static_cast<int32_t>(Params.size()));
  for (const std::string& p : Params) b.Str(p);
  b.Str("bg1");
  return b;
}

TEST(MapLoader, BlocksFruitsAndPathsAreStoredReversed) {
  TMapBytes b = Header();
  // A block is X, Y, Z, kind and image name, so A is (1,2,3) of kind 4 and B is (5,6,7) of kind 1.
  b.Int(2).Int(1).Int(2).Int(3).Int(4).Str("A").Int(5).Int(6).Int(7).Int(1).Str("B");
  // A fruit is five integers: X, Y, Z, kind and the one kept in Reserved.
  b.Int(2).Int(10).Int(11).Int(12).Int(1).Int(99).Int(20).Int(21).Int(22).Int(2).Int(-7);
  // An enemy is X, Y, Z, kind and Param, then a path count of a single byte. Only the order of the
  // points is reversed, not the pair inside each: (1,2), (3,4), (5,6) comes back starting with X
  // 5, Y 6.
  b.Int(1).Int(0).Int(0).Int(0).Int(3).Int(-1).Byte(3).Int(1).Int(2).Int(3).Int(4).Int(5).Int(6);
  TMapLoader m;
  ASSERT_TRUE(Load(m, b.Bytes)) << m.LastError;
  ASSERT_EQ(m.Blocks.size(), 2u);
  EXPECT_EQ(m.Blocks[0].Image, "B");
  EXPECT_EQ(m.Blocks[0].X, 5);
  EXPECT_EQ(m.Blocks[1].Image, "A");
  EXPECT_EQ(m.Blocks[1].Kind, 4);
  ASSERT_EQ(m.Fruits.size(), 2u);
  EXPECT_EQ(m.Fruits[0].X, 20);
  EXPECT_EQ(m.Fruits[0].Reserved, -7);
  EXPECT_EQ(m.Fruits[1].Kind, 1);
  ASSERT_EQ(m.Enemies.size(), 1u);
  EXPECT_EQ(m.Enemies[0].Param, -1);
  ASSERT_EQ(m.Enemies[0].Path.size(), 3u);
  EXPECT_EQ(m.Enemies[0].Path[0].X, 5);
  EXPECT_EQ(m.Enemies[0].Path[0].Y, 6);
  EXPECT_EQ(m.Enemies[0].Path[2].X, 1);
  EXPECT_EQ(m.Enemies[0].Path[2].Y, 2);
}

TEST(MapLoader, MapStrings) {
  // 255 is the longest string a length byte can announce.
  std::string long255(255, 'x');
  TMapBytes b;
  // The title's length byte says 5, so all five bytes must be consumed to stay in step, although
  // the text ends at the NUL after "ab".
  b.Str(std::string("ab\0cd", 5)).Int(1).Int(2).Int(2).Str("").Str(long255).Str("bg");
  b.Int(0).Int(0).Int(0);
  b.Byte(0xAA).Byte(0xBB);  // trailing bytes are ignored
  TMapLoader m;
  ASSERT_TRUE(Load(m, b.Bytes)) << m.LastError;
  EXPECT_EQ(m.Info.Title, "ab");
  EXPECT_EQ(m.Info.Width, 1);
  EXPECT_EQ(m.Info.Height, 2);
  ASSERT_EQ(m.Info.Params.size(), 2u);
  EXPECT_EQ(m.Info.Params[0], "");
  EXPECT_EQ(m.Info.Params[1], long255);
  EXPECT_EQ(m.Info.Background, "bg");
}

// The first map puts something into all three lists, so an entry left over from it would show in
// the second, which has a single block.
TEST(MapLoader, SecondLoadKeepsOnlyTheNewEntries) {
  TMapLoader m;
  ASSERT_TRUE(Load(m, CompileMap(R"(
max-active 1
clouds c
block wall w1 1 1
block wall w2 2 2
block wall w3 3 3
fruit 1 5 5
enemy 1 0 0 path 1,1 2,2
)")));
  ASSERT_TRUE(Load(m, CompileMap("max-active 1\nclouds c\nblock platform p 9 9\n")));
  ASSERT_EQ(m.Blocks.size(), 1u);
  EXPECT_EQ(m.Blocks[0].Image, "p");
  EXPECT_EQ(m.Blocks[0].Kind, 1);
  EXPECT_TRUE(m.Fruits.empty());
  EXPECT_TRUE(m.Enemies.empty());
}

TEST(MapLoader, TruncatedAtEveryOffsetFailsAndLeavesNoStaleData) {
  std::vector<uint8_t> bytes = CompileMap(ExampleSource);
  TMapLoader m;
  // Starts with an empty file and ends one byte short of the whole, where only the last byte of
  // the last path coordinate is gone.
  for (size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_TRUE(Load(m, bytes));  // a good map first: nothing of it may survive the bad one
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(Load(m, cut)) << "cut at " << n;
    EXPECT_FALSE(m.LastError.empty());
    ExpectCleared(m);
  }
}

struct TBadFile {
  const char* Name;
  std::vector<uint8_t> Bytes;
};

TEST(MapLoader, RefusesBadCountsWithoutAllocating) {
  std::vector<TBadFile> cases;
  {
    TMapBytes b;
    b.Str("t").Int(800).Int(600).Int(-1);
    cases.push_back({"negative parameter count", b.Bytes});
  }
  {
    TMapBytes b = Header();
    // Promises 2147483647 blocks; after the resize 9 bytes follow the count (27 + 4 + 9 = 40).
    b.Int(0x7FFFFFFF);
    b.Bytes.resize(40, 0);
    cases.push_back({"huge block count", b.Bytes});
  }
  {
    TMapBytes b = Header();
    b.Int(0).Int(-5);
    cases.push_back({"negative fruit count", b.Bytes});
  }
  {
    TMapBytes b = Header();
    // The entry is complete up to its path count, but 255 points of 8 bytes need 2040 more bytes
    // and the file ends here.
    b.Int(0).Int(0).Int(1).Int(0).Int(0).Int(0).Int(1).Int(1).Byte(255);
    cases.push_back({"waypoint count beyond the file", b.Bytes});
  }
  {
    TMapBytes b = Header();
    b.Int(0).Int(0).Int(0x10000000);
    cases.push_back({"enemy count beyond the file", b.Bytes});
  }
  for (const TBadFile& c : cases) {
    TMapLoader m;
    // Reset after the case bytes are built, so that only the load itself is measured.
    AllocProbe::Reset();
    EXPECT_FALSE(Load(m, c.Bytes)) << c.Name;
    // Nothing sized from a count the file cannot hold, whether or not the host would grant it.
    EXPECT_LE(AllocProbe::Largest(), 4096u) << c.Name << ": an untrusted count was allocated";
    EXPECT_FALSE(m.LastError.empty()) << c.Name;
    ExpectCleared(m);
  }
}

TEST(MapLoader, MissingFileFails) {
  TempDir dir;
  TMapLoader m;
  EXPECT_FALSE(m.LoadFromFile((dir.Path() / "nothing.map").string()));
  EXPECT_FALSE(m.LastError.empty());
  ExpectCleared(m);
}

struct TLevelCase {
  const char* Name;
  std::vector<std::string> Params;
  std::vector<int32_t> EnemyKinds;
  bool Valid;
};

TEST(MapLoader, LevelCheck) {
  // A kind passes if it is -1, or if its low four bits are 1..8, with flags allowed above them:
  // 0x13 gives 3 and 0x101 gives 1, while 0x20 leaves 0. At least three parameters are needed, and
  // the first must be a decimal Int32 with nothing around it.
  const TLevelCase cases[] = {
      {"valid", {"2", "", "cloud"}, {-1, 1, 8}, true},
      {"extra params", {"2", "", "cloud", "x"}, {-1}, true},
      {"flags on the kind", {"3", "", "cloud"}, {0x21, 0x41, 0x88, 0x13, 0x101}, true},
      {"max active zero loads", {"0", "", "cloud"}, {2}, true},
      {"negative max active loads", {"-4", "", "cloud"}, {2}, true},
      {"no enemy loads", {"1", "", "cloud"}, {}, true},
      {"two params", {"2", ""}, {-1, 1}, false},
      {"no params", {}, {-1, 1}, false},
      {"letter", {"x", "", "cloud"}, {1}, false},
      {"empty", {"", "", "cloud"}, {1}, false},
      {"trailing letter", {"3x", "", "cloud"}, {1}, false},
      {"leading space", {" 3", "", "cloud"}, {1}, false},
      {"beyond Int32", {"2147483648", "", "cloud"}, {1}, false},
      {"kind 0", {"2", "", "cloud"}, {-1, 0}, false},
      {"kind 9", {"2", "", "cloud"}, {-1, 9}, false},
      {"kind 15", {"2", "", "cloud"}, {15}, false},
      {"flags only", {"2", "", "cloud"}, {0x20}, false},
      {"minus two", {"2", "", "cloud"}, {-2}, false},
  };
  for (const TLevelCase& c : cases) {
    TMapLoader m;
    m.Info.Params = c.Params;
    for (int32_t k : c.EnemyKinds) {
      TEnemyInfo e;
      e.Kind = k;
      m.Enemies.push_back(e);
    }
    EXPECT_EQ(m.CheckLevel(), c.Valid) << c.Name << ": " << m.LastError;
    // LastError has to be empty exactly when the check passes.
    EXPECT_EQ(m.LastError.empty(), c.Valid) << c.Name;
  }
}

TEST(MapLoader, DecimalParameter) {
  int32_t v = 0;
  EXPECT_TRUE(ParseMapDecimal("+7", v));
  EXPECT_EQ(v, 7);
  // The lowest Int32 is accepted although its digits alone, 2147483648, are one more than a
  // positive Int32 can hold.
  EXPECT_TRUE(ParseMapDecimal("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  // One sign at most, and digits must follow it.
  EXPECT_FALSE(ParseMapDecimal("+-1", v));
  EXPECT_FALSE(ParseMapDecimal("+", v));
  EXPECT_FALSE(ParseMapDecimal("0x10", v));
}

}  // namespace
