/*
 * Takes level sources through the compiler and the map loader and back, and checks what is refused
 * on the way. Text is parsed into a level source, which is written as map bytes that the loader
 * reads; a loaded map can be turned into source text again, and that text must compile to the same
 * bytes. Refusals come at two stages, both as TLevelError: the parser rejects bad syntax and names
 * the line, and CheckOwnLevel rejects levels that parse but break the rules for our own levels.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "world/MapLoader.h"

namespace {

// The grid gives four tiles, row by row from 100, 400 in cells of 32 x 20, and the spring after it
// is the fifth block. A dot leaves its cell empty.
const char* const GridSource = R"(
title "Two words"
background bg1
max-active 2
clouds fly
cell 32 20
legend # block stone z=1
legend = platform plank z=2
grid 100 400
#..=
.##.
end
block spring spring1 300 380 z=1
fruit 2 150 300
enemy 3 400 300 step=-1 z=4 chase always path 400,300 500,300 600,280
player 120 350 left z=3
enemy 1 200 300 follow
)";

TEST(LevelCompiler, GridTilesAndEntitiesReachTheLoaderInCreationOrder) {
  TMapLoader m;
  std::vector<uint8_t> bytes = CompileMap(GridSource);
  ASSERT_TRUE(m.LoadFromBytes(bytes.data(), bytes.size())) << m.LastError;
  EXPECT_EQ(m.Info.Title, "Two words");
  ASSERT_EQ(m.Blocks.size(), 5u);
  // The loader holds blocks reversed; the game walks them back, so source order = creation order.
  const TBlockInfo& first = m.Blocks[4];
  EXPECT_EQ(first.X, 100);
  EXPECT_EQ(first.Y, 400);
  EXPECT_EQ(first.Kind, 4);
  EXPECT_EQ(first.Image, "stone");
  const TBlockInfo& plank = m.Blocks[3];
  // The plank stands in the fourth column: 100 + 3 * 32 = 196.
  EXPECT_EQ(plank.X, 100 + 3 * 32);
  EXPECT_EQ(plank.Y, 400);
  EXPECT_EQ(plank.Kind, 1);
  EXPECT_EQ(plank.Z, 2);
  // The second row's first tile: one column in, 100 + 32, and one row down, 400 + 20.
  EXPECT_EQ(m.Blocks[2].X, 132);
  EXPECT_EQ(m.Blocks[2].Y, 420);
  EXPECT_EQ(m.Blocks[0].Kind, 2);
  // Enemies: element 0 is created first.
  ASSERT_EQ(m.Enemies.size(), 3u);
  const TEnemyInfo& e3 = m.Enemies[0];
  // The words after the position are flags joined to the kind number in the same field.
  EXPECT_EQ(e3.Kind, 3 | MapTypeChase | MapTypeAlwaysAct);
  EXPECT_EQ(e3.Param, -1);
  ASSERT_EQ(e3.Path.size(), 3u);
  EXPECT_EQ(e3.Path[0].X, 400);  // patrol order as written
  EXPECT_EQ(e3.Path[2].Y, 280);
  // The player's start travels in the enemy list, in its place in the source, with "left" as -1.
  EXPECT_EQ(m.Enemies[1].Kind, MapPlayerStartKind);
  EXPECT_EQ(m.Enemies[1].Param, -1);
  EXPECT_EQ(m.Enemies[2].Kind, 1 | MapTypeFollowVertical);
  EXPECT_TRUE(m.CheckLevel());
}

TEST(LevelCompiler, DumpRoundTripsThroughTheLoader) {
  std::vector<uint8_t> bytes = CompileMap(GridSource);
  TMapLoader m;
  ASSERT_TRUE(m.LoadFromBytes(bytes.data(), bytes.size()));
  std::string text = FormatLevelSource(SourceFromMap(m));
  // Comparing bytes instead of text leaves the printed source free to differ in layout from the
  // one written by hand.
  EXPECT_EQ(CompileMap(text), bytes) << text;

  // Odd maps the game still loads print and compile back byte for byte too.
  TMapBytes b;
  // This map has what the source above lacks: a string with a space, one with quote marks of its
  // own, and negative numbers. Printing must quote and escape them so that the parser gets the
  // same values back.
  b.Str("").Int(640).Int(480).Int(2).Str("x y").Str("\"q\"").Str("bg");
  b.Int(1).Int(-3).Int(4).Int(-5).Int(12).Str("path");
  b.Int(1).Int(1).Int(2).Int(3).Int(9).Int(77);
  b.Int(2).Int(1).Int(1).Int(1).Int(-2).Int(0).Byte(0).Int(5).Int(6).Int(7).Int(-1).Int(4).Byte(0);
  TMapLoader odd;
  ASSERT_TRUE(odd.LoadFromBytes(b.Bytes.data(), b.Bytes.size()));
  std::string oddText = FormatLevelSource(SourceFromMap(odd));
  EXPECT_EQ(CompileMap(oddText), b.Bytes) << oddText;
}

// Why ties each refusal to its rule, so a level turned away for some other reason does not pass.
struct TRefusal {
  const char* Name;
  const char* Source;
  const char* Why;  // part of the message
};

// The lines most cases share, with the farmer's start at 10, 10. It has no max-active line, so
// each case brings its own or is refused for the lack of it.
const char* const Base = "background bg1\nclouds fly\nplayer 10 10\nenemy 1 400 50\n";

TEST(LevelCompiler, RefusesLevelsThatBreakTheRules) {
  const std::set<std::string> images = {"bg1", "fly", "stone", "spring1"};
  const std::string ok = std::string("max-active 2\n") + Base + "block wall stone 0 0\n";
  EXPECT_NO_THROW(CheckOwnLevel(ParseLevelSource(ok, "ok"), images, "ok"));
  // Just clear of the start: an enemy 150 px away, springs 64 px from his sides or above him.
  const std::string clear = ok + "enemy 7 10 160\nblock spring spring1 126 400\nblock spring spring1 -86 400\n" +
                            "block spring spring1 20 5\n";
  // These places lie right on the limits: the cases below move the enemy from y 160 to 159 and the
  // springs from 126 to 125 and from -86 to -85, and each is refused.
  EXPECT_NO_THROW(CheckOwnLevel(ParseLevelSource(clear, "clear"), images, "clear"));

  // The distance is the straight line between the two starts, in whole pixels: from 10, 10 to 100,
  // 100 it is the root of 90 * 90 + 90 * 90, about 127.
  const TRefusal cases[] = {
      {"unknown tile image", "max-active 2\nblock wall rock 0 0\n", "unknown tile image \"rock\""},
      {"tile kind 8", "max-active 2\nblock rampup stone 0 0\n", "tile kind 8"},
      {"tile kind -1", "max-active 2\nblock -1 stone 0 0\n", "tile kind -1"},
      {"no max-active", "", "max-active"},
      {"max-active 0", "max-active 0\n", "max-active"},
      {"max-active letters", "max-active two\n", "max-active"},
      {"two params", "params 2 \"\"\n", "3 parameters"},
      {"fruit kind", "max-active 1\nfruit 5 1 1\n", "fruit kind"},
      {"enemy kind 9", "max-active 1\nenemy 9 1 1\n", "enemy kind"},
      {"second player", "max-active 1\nplayer 1 1\n", "more than one player"},
      // Safe starts: enemies 150 px or more from the farmer's start, springs clear of his feet.
      {"enemy near the start", "max-active 1\nenemy 2 100 100\n", "starts 127 px from the farmer's start"},
      {"waiting enemy near the start", "max-active 1\nenemy 2 600 10\nenemy 7 10 159\n", "starts 149 px"},
      {"spring under the start", "max-active 1\nblock spring spring1 20 400\n", "spring under or beside"},
      {"spring just right", "max-active 1\nblock spring spring1 125 400\n", "spring under or beside"},
      {"spring just left", "max-active 1\nblock spring spring1 -85 400\n", "spring under or beside"},
  };
  for (const TRefusal& c : cases) {
    std::string src = c.Source;
    // The params case gets lines of its own without the clouds. It has no max-active either and
    // its enemy is on the farmer's start, yet the message must be the one about the parameters.
    if (src.find("params") == std::string::npos) src += Base;
    else src = std::string(c.Source) + "background bg1\nplayer 1 1\nenemy 1 1 1\n";
    try {
      CheckOwnLevel(ParseLevelSource(src, "lvl"), images, "lvl");
      ADD_FAILURE() << c.Name << " was accepted";
    } catch (const TLevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Why), std::string::npos) << c.Name << ": " << e.what();
    }
  }

  const char* const badBackground = "max-active 1\nbackground nope\nclouds fly\nplayer 1 1\nenemy 1 1 1\n";
  EXPECT_THROW(CheckOwnLevel(ParseLevelSource(badBackground, "lvl"), images, "lvl"), TLevelError);
  // A second background is already refused by the parser, before any rule is checked.
  EXPECT_THROW(ParseLevelSource(std::string(Base) + "background bg2\n", "lvl"), TLevelError);
  const char* const noPlayer = "max-active 1\nbackground bg1\nclouds fly\nenemy 1 1 1\n";
  EXPECT_THROW(CheckOwnLevel(ParseLevelSource(noPlayer, "lvl"), images, "lvl"), TLevelError);
  const char* const noEnemy = "max-active 1\nbackground bg1\nclouds fly\nplayer 1 1\n";
  EXPECT_THROW(CheckOwnLevel(ParseLevelSource(noEnemy, "lvl"), images, "lvl"), TLevelError);
}

TEST(LevelCompiler, SyntaxErrorsNameTheLine) {
  // Lines count from 1, and the name passed to the parser comes first in the message. A grid that
  // never ends is reported at the line that opened it, 2 here, not at the end of the text.
  const std::pair<const char*, const char*> cases[] = {
      {"max-active 1\ngrid 0 0\n#\nend\n", "lvl:3: no legend"},
      {"block wall stone 1\n", "lvl:1: usage"},
      {"block wall stone 1 y\n", "lvl:1: Y must be an integer"},
      {"legend # block stone\ngrid 0 0\n#\n", "lvl:2: the grid has no"},
      {"title \"open\n", "lvl:1: unterminated"},
      {"block wall stone 1 1 q=3\n", "lvl:1: unknown option"},
      {"teleport 1 1\n", "lvl:1: unknown line"},
  };
  for (const auto& [src, why] : cases) {
    try {
      ParseLevelSource(src, "lvl");
      ADD_FAILURE() << src << " was accepted";
    } catch (const TLevelError& e) {
      // Only the start of each message is given above, so its later wording can change without
      // breaking the test.
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

}  // namespace
