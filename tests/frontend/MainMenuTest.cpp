// The main menu, the quit confirmation and the help pages: keys and buttons, the greeting, the
// new-game reset, the web shortcut behind the logo and the wiring of the buttons.
#include "assets/LookupMisses.h"
#include "frontend/MenuFlowFixture.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "gameplay/Cloud.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"

namespace {

using TCall = GameHarness::TCall;

struct TKeyRow {
  const char* Name;
  uint8_t State;
  std::vector<uint16_t> Keys;  // released in one tick
  uint8_t After;
  std::vector<TCall> Calls;    // after the frame's own
  int Checks;                  // "check" sounds
};

constexpr TStateCall Enter = TStateCall::scEnter;
constexpr TStateCall Leave = TStateCall::scLeave;

// Each row enters a state in a new game, releases its keys within one tick and compares the exact
// order of state calls and sounds of that single frame.
TEST_F(MenuFlow, KeysOfTheMenuStates) {
  // In the row with both keys, Esc has already entered the main menu when Enter is handled, but
  // Enter still acts for the question: the second leave names gsExitGame again, and the game
  // quits. Quitting is silent, so only Esc adds a sound.
  const TKeyRow Rows[] = {
      {"Esc on the main menu asks whether to quit", gsMainMenu, {27}, gsExitGame, {{Leave, gsMainMenu}, {Enter, gsExitGame}}, 1},
      {"Enter on the main menu does nothing", gsMainMenu, {13}, gsMainMenu, {}, 0},
      {"Esc on the question goes back", gsExitGame, {27}, gsMainMenu, {{Leave, gsExitGame}, {Enter, gsMainMenu}}, 1},
      {"Enter on the question quits", gsExitGame, {13}, gsQuit, {{Leave, gsExitGame}, {Enter, gsQuit}}, 0},
      {"Space on the question quits", gsExitGame, {32}, gsQuit, {{Leave, gsExitGame}, {Enter, gsQuit}}, 0},
      {"Esc and Enter: back, then quit", gsExitGame, {27, 13}, gsQuit,
       {{Leave, gsExitGame}, {Enter, gsMainMenu}, {Leave, gsExitGame}, {Enter, gsQuit}}, 1},
      {"Esc on help goes back", gsHelp, {27}, gsMainMenu, {{Leave, gsHelp}, {Enter, gsMainMenu}}, 1},
      {"Esc on the difficulty goes back", gsChooseDifficulty, {27}, gsMainMenu,
       {{Leave, gsChooseDifficulty}, {Enter, gsMainMenu}}, 1},
  };
  for (const TKeyRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    F().EnterState(R.State);
    H->Step(1);
    for (uint16_t K : R.Keys) H->KeyDown(K);
    for (uint16_t K : R.Keys) H->KeyUp(K);
    // Cleared after the keys went in but before the step, so the traces hold just the frame that
    // handles the releases.
    H->ClearTraces();
    H->Sound().ClearEvents();
    H->Step(1);
    EXPECT_EQ(GameState, R.After);
    // The first call belongs to the frame itself and is skipped below; without any call, begin() +
    // 1 would run past the end.
    ASSERT_FALSE(H->Calls.empty());
    EXPECT_EQ(std::vector<TCall>(H->Calls.begin() + 1, H->Calls.end()), R.Calls);
    // The expected list repeats one file name Checks times; for 0 it is empty, so any other effect
    // fails the row too.
    EXPECT_EQ(EffectsPlayed(), std::vector<std::string>(static_cast<size_t>(R.Checks), "Sounds/check.wav"));
  }
}

TEST_F(MenuFlow, ButtonsOfTheMainMenu) {
  struct TRow {
    const char* Button;
    uint8_t After;
    const char* Screen;
  };
  for (const TRow& R : {TRow{"b_mainmenu_startgame", gsChooseDifficulty, "scr_choosedif"},
                        TRow{"b_mainmenu_help", gsHelp, "scr_help"}, TRow{"b_mainmenu_exit", gsExitGame, "scr_exitgame"},
                        TRow{"b_mainmenu_presshere", gsChangeProfile, "scr_change"}}) {
    SCOPED_TRACE(R.Button);
    Restart();
    F().EnterState(gsMainMenu);
    H->Step(1);
    ClickOn(R.Button);
    EXPECT_EQ(GameState, R.After);
    // Comparing the whole list also proves that the main menu was hidden.
    EXPECT_EQ(VisibleScreens(), std::vector<std::string>{R.Screen});
  }
}

TEST_F(MenuFlow, GreetingNamesThePlayer) {
  for (const char* Name : {"Bob", ""}) {
    SCOPED_TRACE(Name);
    PlayerName = Name;
    F().EnterState(gsMainMenu);
    // An empty name is not replaced by a default: the label then reads "Hello, !".
    EXPECT_EQ(LabelText("hello"), "Hello, " + std::string(Name) + "!");
    F().LeaveState(gsMainMenu);
    // Leaving alone opens no other screen; the state stays at gsLeftMenu until something is
    // entered.
    EXPECT_EQ(GameState, gsLeftMenu);
  }
}

TEST_F(MenuFlow, HelpPagesStayWithinTheFour) {
  // A page left over from an earlier visit, which entering must reset.
  F().HelpPage = 3;
  F().EnterState(gsHelp);
  EXPECT_EQ(F().HelpPage, 0) << "every visit starts on the first page";
  EXPECT_EQ(F().HelpPageCount, 4);
  // Already on the first page, so the page must stay at 0 and not become -1 or wrap to 3.
  ClickOn("b_help_previous");
  EXPECT_EQ(F().HelpPage, 0);
  for (int P = 1; P <= 3; ++P) {
    ClickOn("b_help_next");
    EXPECT_EQ(F().HelpPage, P);
  }
  // Page 3 is the last of the four, so a further click changes nothing.
  ClickOn("b_help_next");
  EXPECT_EQ(F().HelpPage, 3);
  ClickOn("b_help_previous");
  EXPECT_EQ(F().HelpPage, 2);
  ClickOn("b_help_back");
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST_F(MenuFlow, StartResetsTheGame) {
  // Every value is set away from what a new game needs, as if an earlier game had ended in the
  // middle, so each check below fails unless the start button resets it.
  LevelNumber = 7;
  F().EndPictureOn = F().PlayerDied = F().LevelDone = true;
  EnemySpeedFactor = ActorSpeedFactor = 0.5f;
  ShotLife = 2.0f;
  F().EnterState(gsMainMenu);
  ClickOn("b_mainmenu_startgame");
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_FALSE(F().EndPictureOn);
  EXPECT_FALSE(F().PlayerDied);
  EXPECT_FALSE(F().LevelDone);
  EXPECT_EQ(EnemySpeedFactor, 1.0f);
  EXPECT_EQ(ActorSpeedFactor, 1.0f);
  EXPECT_EQ(ShotLife, 0.6f);
  EXPECT_EQ(GameState, gsChooseDifficulty);
}

struct TLinkRow {
  const char* Name;
  const char* File;  // "website.url" content; nullptr: no file
  std::vector<std::string> Opened;
};

TEST_F(MenuFlow, LogoOpensOnlyAWebShortcut) {
  // The address counts only under its section heading and only as a web address. The first
  // shortcut ends its lines with carriage return and newline, and neither may end up in the opened
  // address.
  const TLinkRow Rows[] = {
      {"no shortcut beside the game", nullptr, {}},
      {"an https shortcut", "[InternetShortcut]\r\nURL=https://example.com/veglantis\r\n", {"https://example.com/veglantis"}},
      {"a file address", "[InternetShortcut]\nURL=file:///etc/passwd\n", {}},
      {"no section", "URL=https://example.com/\n", {}},
  };
  for (const TLinkRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    // The file goes in after Restart because the game folder is reached through the new harness.
    if (R.File) H->Dir().WriteFile("website.url", R.File);
    F().EnterState(gsMainMenu);
    H->Step(1);
    ClickOn("b_mainmenu_logo");
    EXPECT_EQ(H->Shell().Opened, R.Opened);
    EXPECT_EQ(GameState, gsMainMenu);
    // The logo opens its link without the click sound.
    EXPECT_TRUE(EffectsPlayed().empty());
  }
}

TEST_F(MenuFlow, WiringSkipsButtonsTheScreenFileLacks) {
  // Wiring may run again on the same screens: it returns the number of buttons found, not of those
  // newly wired, so the second call can be compared with this one.
  const int32_t All = WireMenuButtons();
  EXPECT_GE(All, 28) << "every button with a handler";
  // With one button gone the count falls by one, and the failed lookup shows in both miss
  // counters.
  TGuiControl::Free(FindGuiControl("b_help_next"));
  ResetGuiLookupMisses();
  EXPECT_EQ(WireMenuButtons(), All - 1);
  EXPECT_EQ(GuiLookupMisses(), 1);
  EXPECT_EQ(LookupMisses(), 1);
  // TearDown demands zero misses, so the one caused here on purpose has to be wiped.
  ResetGuiLookupMisses();
  ResetLookupMisses();
}

// A plain test without the fixture, because here every button lookup misses and the fixture's
// teardown would fail.
TEST(MenuWiring, NoScreenFileNoCrash) {
  GameHarness H;  // empty archives and no screen file
  ResetGuiLookupMisses();
  EXPECT_EQ(WireMenuButtons(), 0);
  EXPECT_GE(GuiLookupMisses(), 28) << "each button with a handler is looked for";
  H.Form().EnterState(gsMainMenu);
  H.Step(1);
  H.Form().EnterState(gsStageComplete);
  // Many frames in a state whose screen does not exist: it must neither crash nor move on to
  // another state.
  H.Step(300);
  EXPECT_EQ(GameState, gsStageComplete);
  ResetGuiLookupMisses();
}

TEST_F(MenuFlow, EnteringTheMenuFillsTheSkyToNineClouds) {
  struct TRow {
    int32_t Alive;
    int32_t Added;
  };
  // Entering adds only what is lacking to nine: 3 clouds get 6 more, 9 get none, and 12 are left
  // as they are, not cut back.
  for (const TRow& R : {TRow{3, 6}, TRow{9, 0}, TRow{12, 0}}) {
    SCOPED_TRACE(R.Alive);
    Restart();
    ASSERT_NE(F().GameLevel, nullptr);
    // Only the clouds asked for: the others go first.
    for (int32_t I = F().SpriteEngine->Count() - 1; I >= 0; --I)
      if (auto* C = dynamic_cast<TCloud*>(F().SpriteEngine->Items(I))) C->Kill();
    // The killed clouds must be gone from the engine before counting, otherwise the row would not
    // start from zero.
    F().SpriteEngine->FreeKilled();
    ASSERT_EQ(F().GameLevel->CloudCount, 0);
    for (int32_t I = 0; I < R.Alive; ++I) F().SpriteEngine->Create<TCloud>(static_cast<IGameContext&>(F()), std::string("fly"));
    const int32_t Before = F().SpriteEngine->Count();
    F().EnterState(gsMainMenu);
    EXPECT_EQ(F().GameLevel->CloudCount, R.Alive + R.Added);
    // The sprite total grows by the same number, so entering the menu creates clouds and no other
    // sprites.
    EXPECT_EQ(F().SpriteEngine->Count(), Before + R.Added);
    int32_t Placed = 0;
    for (int32_t I = 0; I < F().SpriteEngine->Count(); ++I)
      if (auto* C = dynamic_cast<TCloud*>(F().SpriteEngine->Items(I)); C && C->X >= -300 && C->X <= 799) ++Placed;
    // A lower bound only, since clouds made by the test itself may lie in that range too.
    EXPECT_GE(Placed, R.Added) << "the new ones start between -300 and 799";
  }
  // The menu's frames then top the sky up to 20, one cloud a frame.
  H->Step(5);
  // The last row left 12 clouds, and five frames make 17. Ten more frames would give 27, but the
  // sky stops at 20.
  EXPECT_EQ(F().GameLevel->CloudCount, 17);
  H->Step(10);
  EXPECT_EQ(F().GameLevel->CloudCount, 20);
}

TEST_F(MenuFlow, CloseBoxOnAMenuAsksWhetherToQuit) {
  for (uint8_t S : {gsMainMenu, gsHelp, gsChooseDifficulty, gsChangeProfile, gsCreateProfile, gsDeleteProfile}) {
    SCOPED_TRACE(GameStateName(S));
    Restart();
    ProfileCount = 1;
    F().EnterState(S);
    H->Step(1);
    H->CloseRequest();
    EXPECT_EQ(GameState, gsExitGame);
    EXPECT_EQ(VisibleScreens(), std::vector<std::string>{"scr_exitgame"});
    // The request is turned into the question; the window itself stays open.
    EXPECT_FALSE(F().Closed());
  }
  // The quit question is in this list as well: a second close request neither confirms nor
  // dismisses it.
  for (uint8_t S : {gsEnterName, gsStory, gsExitGame}) {
    SCOPED_TRACE(GameStateName(S));
    Restart();
    F().EnterState(S);
    H->Step(1);
    H->CloseRequest();
    EXPECT_EQ(GameState, S) << "the close box does nothing here";
  }
}

}  // namespace
