#include "platform/GamePath.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

class GamePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir.WriteFile("Data/data.kxq", "a");
    Dir.WriteFile("Data/Level1.map", "b");
    Dir.WriteFile("Sounds/1.xm", "c");
    Dir.WriteFile("Config.cfg", "d");
    // Two spellings of one folder name: the sorted first wins when no exact match exists.
    Dir.WriteFile("wdata/config.ini", "e");
    Dir.WriteFile("WData/config.ini", "f");
    Dir.Enter();
  }
  TempDir Dir;
};

struct PathCase {
  const char* Name;
  bool ForCreate;
  const char* Expected;
};

TEST_F(GamePathTest, ResolvesTheGamesSpellings) {
  const PathCase cases[] = {
      {"Data\\data.kxq", false, "Data/data.kxq"},
      {"data\\data.kxq", false, "Data/data.kxq"},
      {".\\data\\level1.map", false, "Data/Level1.map"},
      {"./DATA/LEVEL1.MAP", false, "Data/Level1.map"},
      {"Sounds/1.xm", false, "Sounds/1.xm"},
      {"sounds\\1.XM", false, "Sounds/1.xm"},
      {"config.cfg", false, "Config.cfg"},
      {"Config.cfg", false, "Config.cfg"},
      {"wdata\\config.ini", false, "wdata/config.ini"},  // exact match first
      {"WDATA\\config.ini", false, "WData/config.ini"},  // "WData" sorts before "wdata"
      {"Data\\level99.map", false, "Data/level99.map"},  // missing: kept as given
      {"nothere\\Sub\\x.txt", false, "nothere/Sub/x.txt"},
      {"data\\data1.kxq", true, "Data/data1.kxq"},  // new file in the resolved parent
      {"DATA\\DATA.KXQ", true, "Data/data.kxq"},    // an existing file is found for update
      {"NEW.cfg", true, "NEW.cfg"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(ResolveGamePath(c.Name, c.ForCreate), c.Expected) << c.Name;
}

TEST_F(GamePathTest, AbsolutePathsStayAbsolute) {
  const std::string abs = (Dir.Path() / "data" / "DATA.KXQ").string();
  EXPECT_EQ(ResolveGamePath(abs), (Dir.Path() / "Data" / "data.kxq").string());
}

}  // namespace
