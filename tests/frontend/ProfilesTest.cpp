// Player profiles: choosing, creating (trimmed names, up to ten), deleting, and the first-run
// name screen.
#include "frontend/MenuFlowFixture.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiListBox.h"

namespace {

// Only the space counts as a blank. In " \tAnn\t " trimming stops at the tabs and keeps them,
// inner spaces stay, and a name of spaces alone becomes empty.
TEST(TrimBlanks, OnlyBlanksAtTheEnds) {
  struct TRow {
    const char* In;
    const char* Out;
  };
  for (const TRow& R : {TRow{"  Ann  ", "Ann"}, TRow{"   ", ""}, TRow{"", ""}, TRow{"A B", "A B"},
                        TRow{" \tAnn\t ", "\tAnn\t"}, TRow{"Ann", "Ann"}})
    EXPECT_EQ(TrimBlanks(R.In), R.Out) << "\"" << R.In << "\"";
}

class Profiles : public MenuFlow {
 protected:
  // ProfileNames has slots beyond those in use, so only the first ProfileCount of them are copied.
  std::vector<std::string> Stored() const {
    return std::vector<std::string>(H->Form().ProfileNames.begin(), H->Form().ProfileNames.begin() + ProfileCount);
  }
  // From the choosing screen into the create screen, typing Text and confirming with Key.
  void Create(const std::string& Text, uint16_t Key = 13) {
    ClickOn("b_change_create");
    // A failed assertion leaves only this helper, not the test that called it, so callers still
    // check the state and the names themselves.
    ASSERT_EQ(GameState, gsCreateProfile);
    Type(Text);
    H->Step(1);
    Release(Key);
  }
};

// The new name goes to the end of the list and its index becomes current: Bob stays at 0 and Ann
// is 1. The list box and the greeting must follow.
TEST_F(Profiles, CreatingTrimsAndMakesTheNameCurrent) {
  SetProfiles({"Bob"}, 0);
  F().EnterState(gsChangeProfile);
  Create("  Ann  ");
  EXPECT_EQ(GameState, gsChangeProfile);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Bob", "Ann"}));
  EXPECT_EQ(ProfileIndex, 1);
  EXPECT_EQ(PlayerName, "Ann");
  TGuiListBox* L = FindGui<TGuiListBox>("players");
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Items, (std::vector<std::string>{"Bob", "Ann"}));
  EXPECT_EQ(L->ItemIndex, 1);
  ClickOn("b_change_back");
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(LabelText("hello"), "Hello, Ann!");
}

// Three spaces trim to an empty name, so the button stays disabled and Enter is ignored. Esc may
// leave because Bob still exists.
TEST_F(Profiles, BlankNamesCreateNothing) {
  SetProfiles({"Bob"}, 0);
  F().EnterState(gsCreateProfile);
  Type("   ");
  H->Step(1);
  EXPECT_FALSE(FindGuiControl("b_create_create")->Enabled());
  Release(13);
  EXPECT_EQ(GameState, gsCreateProfile);
  EXPECT_EQ(ProfileCount, 1);
  Release(27);
  EXPECT_EQ(GameState, gsChangeProfile) << "Esc goes back without a profile";
  EXPECT_EQ(ProfileCount, 1);
}

TEST_F(Profiles, SpaceAfterANameConfirmsIt) {
  F().EnterState(gsChangeProfile);
  ClickOn("b_change_create");
  Type(" Jo");
  H->Step(1);
  // No Enter is sent here: the space typed after the name confirms it, while the one in front of
  // it did not. Blanks around the name are trimmed before it is stored.
  H->KeyDown(32);
  H->KeyPress(' ');
  H->KeyUp(32);
  H->Step(1);
  EXPECT_EQ(Stored(), std::vector<std::string>{"Jo"});
}

// Nine profiles leave room for one more. At ten, creating is disabled while deleting stays
// possible.
TEST_F(Profiles, TheTenthIsTheLast) {
  SetProfiles({"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 0);
  F().EnterState(gsChangeProfile);
  EXPECT_TRUE(FindGuiControl("b_change_create")->Enabled());
  Create("j");
  EXPECT_EQ(ProfileCount, 10);
  EXPECT_EQ(PlayerName, "j");
  EXPECT_FALSE(FindGuiControl("b_change_create")->Enabled());
  EXPECT_TRUE(FindGuiControl("b_change_delete")->Enabled());
}

// The current profile is known by ProfileIndex, so equal names do not get in each other's way.
TEST_F(Profiles, DuplicateNamesAreAllowed) {
  SetProfiles({"Ann"}, 0);
  F().EnterState(gsChangeProfile);
  Create("Ann");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Ann", "Ann"}));
}

struct TDeleteRow {
  const char* Name;
  std::vector<std::string> Before;
  int32_t Current;
  std::vector<std::string> After;
  int32_t IndexAfter;
  const char* PlayerAfter;
};

TEST_F(Profiles, DeletingTheCurrentProfile) {
  // The index stays put and the following names move down: without "b" at 1, "c" takes its place.
  // When the last of three goes, the index drops from 2 to 1. An empty list gives index 0 and an
  // empty player name.
  const TDeleteRow Rows[] = {
      {"second of three", {"a", "b", "c"}, 1, {"a", "c"}, 1, "c"},
      {"third of three", {"a", "b", "c"}, 2, {"a", "b"}, 1, "b"},
      {"first of three", {"a", "b", "c"}, 0, {"b", "c"}, 0, "b"},
      {"the only one", {"a"}, 0, {}, 0, ""},
  };
  for (const TDeleteRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    SetProfiles(R.Before, R.Current);
    F().EnterState(gsChangeProfile);
    ClickOn("b_change_delete");
    ASSERT_EQ(GameState, gsDeleteProfile);
    EXPECT_EQ(LabelText("delete_name"), R.Before[static_cast<size_t>(R.Current)]);
    ClickOn("b_delete_yes");
    EXPECT_EQ(GameState, gsChangeProfile);
    EXPECT_EQ(Stored(), R.After);
    EXPECT_EQ(ProfileIndex, R.IndexAfter);
    EXPECT_EQ(PlayerName, R.PlayerAfter);
    // Once the names have moved down, the last slot used before, 2 for three names, must not keep
    // a second copy.
    EXPECT_EQ(F().ProfileNames[R.Before.size() - 1], "") << "the freed slot is empty";
  }
}

TEST_F(Profiles, WithNoProfileLeftOnlyCreateRemains) {
  SetProfiles({"a"}, 0);
  F().EnterState(gsDeleteProfile);
  ClickOn("b_delete_yes");
  EXPECT_FALSE(FindGuiControl("b_change_back")->Enabled());
  EXPECT_FALSE(FindGuiControl("b_change_delete")->Enabled());
  EXPECT_TRUE(FindGuiControl("b_change_create")->Enabled());
  Release(27);
  EXPECT_EQ(GameState, gsChangeProfile) << "Esc needs a profile";
  // Leaving with an empty list reads no slot outside the profiles.
  ClickOn("b_change_create");
  // Leaving to create a profile passes through the code that takes over the list selection, here
  // with no profile to take. Index 0 and an empty name must survive that.
  EXPECT_EQ(GameState, gsCreateProfile);
  EXPECT_EQ(ProfileIndex, 0);
  EXPECT_EQ(PlayerName, "");
}

TEST_F(Profiles, TheListSelectionBecomesCurrentOnEveryWayOut) {
  for (const char* Way : {"b_change_back", "b_change_delete", "b_change_create"}) {
    SCOPED_TRACE(Way);
    Restart();
    SetProfiles({"a", "b", "c"}, 0);
    F().EnterState(gsChangeProfile);
    // The selection is set on the list box without a click, so the profile has to be picked up
    // while the screen is being left.
    FindGui<TGuiListBox>("players")->ItemIndex = 2;
    ClickOn(Way);
    EXPECT_EQ(ProfileIndex, 2);
    EXPECT_EQ(PlayerName, "c");
  }
}

// An index of -1 gives profile 0, not the one that was current before, which is 1 here.
TEST_F(Profiles, ASelectionOutsideTheListFallsBackToTheFirst) {
  SetProfiles({"a", "b"}, 1);
  F().EnterState(gsChangeProfile);
  FindGui<TGuiListBox>("players")->ItemIndex = -1;
  ClickOn("b_change_back");
  EXPECT_EQ(ProfileIndex, 0);
  EXPECT_EQ(PlayerName, "a");
}

// Both keys are released in the same tick. The Esc does not cancel the Enter: "a" is deleted and
// "b" remains.
TEST_F(Profiles, DeleteQuestionKeys) {
  SetProfiles({"a", "b"}, 0);
  F().EnterState(gsDeleteProfile);
  H->Step(1);
  H->KeyDown(27);
  H->KeyDown(13);
  H->KeyUp(27);
  H->KeyUp(13);
  H->Step(1);
  EXPECT_EQ(GameState, gsChangeProfile) << "no, then yes";
  EXPECT_EQ(Stored(), std::vector<std::string>{"b"});
}

}  // namespace
