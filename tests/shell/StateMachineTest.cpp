// The three dispatchers and the close request, against the state procedures as they stand
// (each later screen adds its rows to these tables as its procedures become real).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "harness/GameHarness.h"

namespace {

using TCall = GameHarness::TCall;
// Calls the enter, frame and leave dispatchers, sends keys, clicks, focus changes and close
// requests, and compares the recorded list of state calls with what is expected. The harness logs
// each call as a pair of kind and state, so both nesting and order are visible. GameState is a
// global that many tests overwrite directly to reach a state without its enter procedure. Traces
// are cleared after such set-up, so that only the calls under test remain.
constexpr TStateCall Enter = TStateCall::scEnter;
constexpr TStateCall Frame = TStateCall::scFrame;
constexpr TStateCall Leave = TStateCall::scLeave;

struct TStateRow {
  uint8_t Value;
  const char* Name;
};

// The values 2, 10, 15 and 20 are left out here and tested as having no procedures.
const TStateRow kStates[] = {
    {0, "gsExitToMenu"},     {1, "gsEnterName"},    {3, "gsLogo"},           {4, "gsMainMenu"},
    {5, "gsHelp"},           {6, "gsOptions"},      {7, "gsHighScores"},     {8, "gsClearScores"},
    {9, "gsExitGame"},       {11, "gsPlaying"},     {12, "gsGameOver"},      {13, "gsChooseDifficulty"},
    {14, "gsStageComplete"}, {16, "gsPause"},       {17, "gsCreateProfile"}, {18, "gsChangeProfile"},
    {19, "gsDeleteProfile"}, {21, "gsYourScore"},   {22, "gsSendScore"},     {23, "gsLostLife"},
    {24, "gsSound"},         {25, "gsGraphics"},    {26, "gsControls"},      {27, "gsLevelStart"},
    {28, "gsEndGame"},       {29, "gsYourCountry"}, {30, "gsQuit"},          {31, "gsStory"},
    {32, "gsHowToPlay"},
};

// The gaps in the table above, then values past its end up to the largest a byte can hold.
const uint8_t kWithoutProcedures[] = {2, 10, 15, 20, 33, 34, 100, 255};

class Dispatchers : public ::testing::Test {
 protected:
  GameHarness H;
  void SetUp() override {
    // Start-up has already logged the entry into gsLogo; clearing it leaves an empty list.
    H.Step(1);
    H.ClearTraces();
  }
};

TEST_F(Dispatchers, EveryStateHasItsNameAndProcedures) {
  for (const TStateRow& R : kStates) {
    SCOPED_TRACE(R.Name);
    EXPECT_STREQ(GameStateName(R.Value), R.Name);
    // No row has this value, so a state that failed to take over GameState would be noticed.
    GameState = gsLeftMenu;
    H.Calls.clear();
    const int Frames = H.Frames();

    // Entering play starts the level intro from inside; with no level file the level is done at
    // once, so play's frame leads to the end of the game.
    const bool Play = R.Value == gsPlaying;
    // The nested entries are logged after the call that made them: entering play logs gsPlaying
    // and then gsLevelStart, and its frame logs gsPlaying and then gsEndGame.
    const std::vector<TCall> Expected =
        Play ? std::vector<TCall>{{Enter, gsPlaying}, {Enter, gsLevelStart}, {Frame, gsPlaying},
                                  {Enter, gsEndGame}, {Leave, gsPlaying}}
             : std::vector<TCall>{{Enter, R.Value}, {Frame, R.Value}, {Leave, R.Value}};

    H.Form().EnterState(R.Value);
    EXPECT_EQ(GameState, Play ? uint8_t{gsLevelStart} : R.Value) << "enter takes its state";
    // The dispatcher goes by its argument, not by GameState; for play, GameState is already
    // gsLevelStart here.
    H.Form().StateFrame(R.Value);
    EXPECT_EQ(H.Frames(), Frames + 1) << "a frame procedure ends by rendering";
    H.Form().LeaveState(R.Value);
    EXPECT_EQ(Expected, H.Calls);
  }
}

TEST_F(Dispatchers, ValuesWithoutProceduresDoNothing) {
  for (uint8_t V : kWithoutProcedures) {
    SCOPED_TRACE(static_cast<int>(V));
    // The value 2 has a name but no procedures; the others have neither.
    EXPECT_STREQ(GameStateName(V), V == 2 ? "gsLeftMenu" : "");
    GameState = gsMainMenu;
    const int Frames = H.Frames();
    H.Form().EnterState(V);
    H.Form().StateFrame(V);
    H.Form().LeaveState(V);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(H.Frames(), Frames);
    EXPECT_TRUE(H.Calls.empty());
  }
}

TEST(StartUp, TheGameBeginsWithTheLogos) {
  GameHarness H;
  EXPECT_EQ(GameState, gsLogo);
  EXPECT_EQ(H.Calls, (std::vector<TCall>{{Enter, gsLogo}}));
  H.Step(50);
  EXPECT_EQ(GameState, gsLogo);
  EXPECT_EQ(H.Frames(), 50);
}

// A frame procedure that leaves for the main menu when Esc was released, as the menus do.
void LeaveLogoOnEsc(GameHarness& H, std::vector<std::pair<uint8_t, uint8_t>>& Seen) {
  // Assigning the hook replaces the one before, so this one adds to H.Calls itself. It holds H and
  // Seen by reference, and both must outlive the stepping.
  H.Form().OnStateCall = [&H, &Seen](TStateCall Call, uint8_t State) {
    H.Calls.push_back({Call, State});
    // The LeaveState and EnterState calls below run this hook again; returning for anything but a
    // frame keeps them out of Seen.
    if (Call != Frame) return;
    // Noted before any change of state, so each entry names the state in which the frame began.
    Seen.emplace_back(State, H.Form().KeyReleased[27]);
    if (State == gsLogo && H.Form().KeyReleased[27]) {
      H.Form().LeaveState(gsLogo);
      H.Form().EnterState(gsMainMenu);
    }
  };
}

TEST(KeyRelease, SeenByExactlyOneFrameAndNotByTheStateItEntered) {
  GameHarness H;
  std::vector<std::pair<uint8_t, uint8_t>> Seen;  // (state, Esc released) per frame
  LeaveLogoOnEsc(H, Seen);
  // The tick inside Press sees no release yet. Of the three that follow, the first sees it and
  // moves to the menu, and the next two must find it cleared.
  H.Press(27);  // down, one tick, up
  H.Step(3);
  EXPECT_EQ(Seen,
            (std::vector<std::pair<uint8_t, uint8_t>>{{gsLogo, 0}, {gsLogo, 1}, {gsMainMenu, 0}, {gsMainMenu, 0}}));
  EXPECT_EQ(H.Form().KeyDown[27], 0);
}

TEST(KeyRelease, PressAndReleaseBetweenTwoTicksStillCounts) {
  GameHarness H;
  std::vector<std::pair<uint8_t, uint8_t>> Seen;
  LeaveLogoOnEsc(H, Seen);
  H.KeyDown(27);
  EXPECT_EQ(H.Form().KeyDown[27], 1);
  H.KeyUp(27);
  EXPECT_EQ(H.Form().KeyDown[27], 0);
  // The key is already up when the first tick comes, so the release must be held in KeyReleased
  // until a frame has seen it.
  H.Step(2);
  EXPECT_EQ(Seen, (std::vector<std::pair<uint8_t, uint8_t>>{{gsLogo, 1}, {gsMainMenu, 0}}));
}

TEST(KeyTables, CodesOutsideTheTableAreNotRecorded) {
  GameHarness H;
  // A copy, so a write through a code that is out of range would show as a difference.
  const TKeyTable Before = H.Form().KeyDown;
  H.KeyDown(256);
  H.KeyDown(0xFFFF);
  H.KeyUp(300);
  EXPECT_EQ(H.Form().KeyDown, Before);
  EXPECT_EQ(H.Form().KeyReleased, TKeyTable{});
  // Both ends of the table, 0 and 255, are valid codes.
  H.KeyDown(255);
  H.KeyDown(0);
  EXPECT_EQ(H.Form().KeyDown[255], 1);
  EXPECT_EQ(H.Form().KeyDown[0], 1);
}

// What a close request does in each state.
struct TCloseRow {
  uint8_t State;
  std::vector<TCall> Calls;
  uint8_t After;
};

// Builds the table by groups: menu screens are left for gsExitGame, play and its interruptions go
// to gsExitToMenu, and the rest ignore the request. gsQuit is missing because its answer depends
// on the countdown.
std::vector<TCloseRow> CloseTable() {
  std::vector<TCloseRow> Rows;
  for (uint8_t S : {gsMainMenu, gsHelp, gsOptions, gsHighScores, gsClearScores, gsChooseDifficulty, gsCreateProfile,
                    gsChangeProfile, gsDeleteProfile, gsSound, gsGraphics, gsControls})
    Rows.push_back({S, {{Leave, S}, {Enter, gsExitGame}}, gsExitGame});
  Rows.push_back({gsPlaying, {{Enter, gsExitToMenu}}, gsExitToMenu});  // the level stays loaded
  for (uint8_t S : {gsPause, gsLostLife, gsLevelStart})
    Rows.push_back({S, {{Leave, S}, {Enter, gsExitToMenu}}, gsExitToMenu});
  // An empty call list means that the request is swallowed: no procedure runs and the state stays.
  const uint8_t Unmoved[] = {gsExitToMenu, gsEnterName,     gsLeftMenu, gsLogo,     gsExitGame,  10,
                             gsGameOver,   gsStageComplete, 15,         20,         gsYourScore, gsSendScore,
                             gsEndGame,    gsYourCountry,   gsStory,    gsHowToPlay};
  for (uint8_t S : Unmoved) Rows.push_back({S, {}, S});
  return Rows;
}

TEST(CloseRequest, MovesTheGameByTheStateHeld) {
  std::set<uint8_t> Covered;
  for (const TCloseRow& R : CloseTable()) {
    // The number is added because values such as 10 have an empty name.
    SCOPED_TRACE(GameStateName(R.State) + std::string(" ") + std::to_string(R.State));
    // A new game for each row keeps one request from affecting the next.
    GameHarness H;
    int Saves = 0;
    H.Form().OnSaveConfig = [&] { ++Saves; };
    H.Step(1);
    GameState = static_cast<TGameState>(R.State);
    H.ClearTraces();
    H.CloseRequest();
    EXPECT_EQ(H.Calls, R.Calls);
    EXPECT_EQ(GameState, R.After);
    EXPECT_FALSE(H.Form().Closed());
    // Leaving the options screen or the profile choice saves the settings, whatever leads away.
    EXPECT_EQ(Saves, R.State == gsOptions || R.State == gsChangeProfile ? 1 : 0);
    Covered.insert(R.State);
  }
  Covered.insert(gsQuit);  // its own test below
  // A state added later without a row fails here, so the table cannot fall behind.
  for (uint8_t S = 0; S <= gsLast; ++S) EXPECT_TRUE(Covered.count(S)) << "no close row for " << int(S);
}

TEST(CloseRequest, QuitClosesOnlyOnceTheCountdownReachedZero) {
  GameHarness H;
  std::vector<std::string> Order;
  H.Form().OnSaveConfig = [&] { Order.push_back("save"); };
  H.Form().OnOpenPlayLink = [&] { Order.push_back("play link"); };
  H.Step(1);
  GameState = gsQuit;
  // From 3, two ticks of 100 ms leave 1, where a request is still refused; one more tick reaches
  // 0, and only then does a request close the window.
  H.Form().ShareScreen->Countdown = 3;
  H.ClearTraces();
  H.CloseRequest();
  EXPECT_FALSE(H.Form().Closed());
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 3);
  H.Step(2, 100);  // the window timer counts down every 100 ms
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 1);
  H.CloseRequest();
  EXPECT_FALSE(H.Form().Closed());
  // StepUntil returns the ticks it used, here 1 of at most 10.
  EXPECT_EQ(H.StepUntil([&] { return H.Form().ShareScreen->Countdown == 0; }, 10, 100), 1);
  H.Step(2, 100);
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 0) << "stops at 0";
  // Refused requests must neither save nor open the link.
  EXPECT_TRUE(Order.empty());
  H.ClearTraces();
  H.CloseRequest();
  EXPECT_TRUE(H.Form().Closed());
  EXPECT_TRUE(H.Calls.empty()) << "no state change";
  // The settings are written before the link opens.
  EXPECT_EQ(Order, (std::vector<std::string>{"save", "play link"}));
  EXPECT_EQ(H.Form().ExitCode(), 0);
  const int Frames = H.Frames();
  H.Step(5);
  EXPECT_EQ(H.Frames(), Frames) << "no frame after the window closed";
  EXPECT_FALSE(H.Form().Timer->Enabled);
}

TEST(WindowTimer, CountsDownOnlyInQuit) {
  GameHarness H;
  H.Form().ShareScreen->Countdown = 5;
  // The game is still in gsLogo, so 300 ms must leave the countdown alone.
  H.Step(3, 100);
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 5);
}

// Holds a harness method as a pointer, so that losing focus and being hidden run through the same
// checks.
struct TPauseRow {
  const char* Name;
  void (GameHarness::*Event)();
};

TEST(Deactivation, PausesPlayWithoutLeavingIt) {
  for (const TPauseRow& R :
       {TPauseRow{"focus lost", &GameHarness::FocusLost}, TPauseRow{"hidden", &GameHarness::Hide}}) {
    SCOPED_TRACE(R.Name);
    GameHarness H;
    H.Step(1);
    // Only gsPlaying reacts; these states, the pause itself included, must stay as they are.
    for (uint8_t S : {gsLogo, gsMainMenu, gsLevelStart, gsPause}) {
      GameState = static_cast<TGameState>(S);
      H.ClearTraces();
      (H.*R.Event)();
      EXPECT_TRUE(H.Calls.empty());
      EXPECT_EQ(GameState, S);
    }
    // Focus is not given back after the loop above, so the event must pause play even when it
    // repeats.
    GameState = gsPlaying;
    H.ClearTraces();
    (H.*R.Event)();
    // There is no leave call for gsPlaying, so play is only suspended.
    EXPECT_EQ(H.Calls, (std::vector<TCall>{{Enter, gsPause}}));
    EXPECT_EQ(GameState, gsPause);
  }
}

TEST(Mouse, DownRemembersWhetherTheQuitScreenWasShown) {
  GameHarness H;
  H.Click(10, 10);
  EXPECT_FALSE(H.Form().ShareMouseDown);
  // Set between two equal clicks, so the state alone accounts for the different flag.
  GameState = gsQuit;
  H.Click(10, 10);
  EXPECT_TRUE(H.Form().ShareMouseDown);
}

}  // namespace
