// Settings that change in the menus are on disc at once, not only when the window closes: a
// crash or a closed terminal afterwards loses none of them.
#include <functional>

#include "frontend/ConfigFile.h"
#include "frontend/HighScores.h"
#include "frontend/MenuFlowFixture.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiListBox.h"

namespace {

// Changes one setting per table row through the menus of a freshly restarted game, then reads the
// configuration file back while that game still runs. The change functions capture the fixture and
// drive it with keys, clicks and state changes. The check functions get only the values loaded
// from disc, so what the game holds in memory cannot satisfy them.
class SettingsOnChange : public MenuFlow {
 protected:
  // What the file holds now; false when there is none.
  bool Saved(TConfigValues& V) const { return LoadConfigFile(H->GameDir() / ConfigFileName, V); }
};

struct TChangeRow {
  const char* Name;
  std::function<void()> Change;
  std::function<void(const TConfigValues&)> Check;
};

TEST_F(SettingsOnChange, EachChangeIsSavedAtOnce) {
  const TChangeRow Rows[] = {
      {"the first-run name",
       [this] {
         FromLogoWithoutProfiles();
         // A failure here leaves only this lambda; the loop still goes on to look for the file.
         ASSERT_EQ(GameState, gsEnterName);
         Type("Ann");
         H->Step(1);
         Release(13);
       },
       [](const TConfigValues& V) {
         EXPECT_EQ(V.ProfileCount, 1);
         EXPECT_EQ(V.ProfileNames[0], "Ann");
       }},
      {"a profile created",
       [this] {
         SetProfiles({"Bob"}, 0);
         F().EnterState(gsChangeProfile);
         ClickOn("b_change_create");
         Type("Cy");
         H->Step(1);
         Release(13);
       },
       [](const TConfigValues& V) {
         EXPECT_EQ(V.ProfileCount, 2);
         EXPECT_EQ(V.ProfileNames[1], "Cy");
         // The new profile goes behind Bob at index 1 and the choice moves to it from 0.
         EXPECT_EQ(V.ProfileIndex, 1);
       }},
      {"a profile chosen",
       [this] {
         SetProfiles({"Bob", "Cy"}, 0);
         F().EnterState(gsChangeProfile);
         FindGui<TGuiListBox>("players")->ItemIndex = 1;
         ClickOn("b_change_back");
       },
       [](const TConfigValues& V) {
         EXPECT_EQ(V.ProfileCount, 2);
         EXPECT_EQ(V.ProfileIndex, 1);
       }},
      {"a profile deleted",
       [this] {
         SetProfiles({"Bob", "Cy"}, 0);
         F().EnterState(gsDeleteProfile);
         ClickOn("b_delete_yes");
       },
       [](const TConfigValues& V) {
         EXPECT_EQ(V.ProfileCount, 1);
         // Bob at index 0 was the current profile; Cy moves down from 1 to 0.
         EXPECT_EQ(V.ProfileNames[0], "Cy");
       }},
      {"a high score entered",
       [this] {
         SetProfiles({"Dee"}, 0);
         Difficulty = dfMedium;
         F().SetScore(999999);
         F().EnterState(gsSendScore);
         // A no still enters the score locally, in table 2, which is dfMedium + 1.
         ClickOn("b_sendscore_no");
       },
       [](const TConfigValues& V) {
         EXPECT_EQ(V.HighScores.At(1, hcName, 2), "Dee");
         EXPECT_EQ(V.HighScores.At(1, hcScore, 2), "999999");
       }},
  };
  for (const TChangeRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    TConfigValues V;
    // Without this, a file left by the row before could pass for this row's save.
    ASSERT_FALSE(Saved(V)) << "a fresh game folder";
    R.Change();
    ASSERT_TRUE(Saved(V));
    R.Check(V);
    EXPECT_FALSE(F().Finished()) << "saved while the game goes on";
  }
}

}  // namespace
