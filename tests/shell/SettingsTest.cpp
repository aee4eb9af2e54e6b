// The settings file at start-up and at every way the program ends.
#include <gtest/gtest.h>

#include "frontend/ConfigFile.h"
#include "harness/GameHarness.h"

namespace {

// Writes a known settings file before the game exists, starts the game on it, and then ends the
// game in several ways to see what reaches the disk. Tests change the live globals and read the
// file back through Saved, so a pass means the value went through the file. The order in SetUp
// matters: the harness is built without its form, the file is saved, and only then Create reads
// it.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    THarnessOptions O;
    O.Create = false;
    H = std::make_unique<GameHarness>(O);
    TConfigValues V;
    V.MusicVolume = 100;
    V.KeyCount = 4;
    V.GameKeys = {65, 66, 38, 9};
    V.ProfileCount = 2;
    V.ProfileIndex = 1;
    V.ProfileNames[1] = "Rosa";
    ASSERT_TRUE(SaveConfigFile(File(), V));
    H->Create();
  }
  std::filesystem::path File() const { return H->GameDir() / "Config.cfg"; }
  TConfigValues Saved() const {
    // A fresh record keeps the globals out of the comparison; EXPECT is used because ASSERT cannot
    // return from a function with a result.
    TConfigValues V;
    EXPECT_TRUE(LoadConfigFile(File(), V));
    return V;
  }
  std::unique_ptr<GameHarness> H;
};

TEST_F(Settings, LoadedAtStartUp) {
  EXPECT_EQ(MusicVolume, 100);
  EXPECT_EQ(GameKeys[0], 65);
  EXPECT_EQ(PlayerName, "Rosa");
  EXPECT_FALSE(H->Form().FreeCharKeys.test('A'));
  EXPECT_FALSE(H->Form().FreeCharKeys.test('B'));
  EXPECT_TRUE(H->Form().FreeCharKeys.test('C'));
  EXPECT_FALSE(H->Form().FreeSpecialKeys.test(9));
  EXPECT_TRUE(H->Form().FreeSpecialKeys.test(32));
}

TEST_F(Settings, SavedWhenTheWindowCloses) {
  SoundVolume = 50;
  GameState = gsQuit;
  // In gsQuit a close request is obeyed only once the countdown is 0.
  H->Form().ShareScreen->Countdown = 0;
  H->CloseRequest();
  ASSERT_TRUE(H->Form().Closed());
  EXPECT_EQ(Saved().SoundVolume, 50);
  EXPECT_EQ(Saved().ProfileNames[1], "Rosa");
}

TEST_F(Settings, SavedAfterAFatalError) {
  SoundVolume = 75;
  H->Form().Fatal("boom");
  EXPECT_EQ(Saved().SoundVolume, 75);
  EXPECT_TRUE(H->Shell().Opened.empty()) << "no play link";
}

TEST_F(Settings, SavedOnATerminationSignalWithoutThePlayLink) {
  // The link file is present, so an empty Opened list shows that this way out skips it.
  H->Dir().WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.org/play\r\n");
  SoundVolume = 25;
  H->Form().Terminate();
  EXPECT_TRUE(H->Form().Finished());
  EXPECT_EQ(H->Form().ExitCode(), 0);
  EXPECT_EQ(Saved().SoundVolume, 25);
  EXPECT_TRUE(H->Shell().Opened.empty());
}

TEST_F(Settings, APlayLinkOpensOnlyAtANormalClose) {
  H->Dir().WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.org/play\r\n");
  GameState = gsQuit;
  H->Form().ShareScreen->Countdown = 0;
  H->CloseRequest();
  ASSERT_EQ(H->Shell().Opened.size(), 1u);
  EXPECT_EQ(H->Shell().Opened[0], "https://example.org/play");
}

}  // namespace
