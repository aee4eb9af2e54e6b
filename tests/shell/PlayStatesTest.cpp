// The start-up logos and the play states: their timings, the four tests of a playing frame in
// their order, pause and resume, and focus loss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/MenuScreens.h"
#include "frontend/MenuSprite.h"
#include "gameplay/GameplayTables.h"
#include "harness/GameHarness.h"

namespace {

using TCall = GameHarness::TCall;
// Drives the form frame by frame through the logos and the play states and compares the enter and
// leave calls the harness recorded. Most tests set the state, timer or flags directly, clear the
// traces, run one or more frames, and then check the resulting state, the calls and the sounds.
// GameState, LevelNumber and the speed factors are globals shared with the form, so each test sets
// the ones it depends on. Assigning GameState makes no enter or leave call, while EnterState and
// LeaveState do.
constexpr TStateCall Enter = TStateCall::scEnter;
constexpr TStateCall Leave = TStateCall::scLeave;

// The enter and leave calls the dispatchers ran (frames left out).
std::vector<TCall> Transitions(const GameHarness& H) {
  // Order is kept, since the tests compare whole sequences.
  std::vector<TCall> Out;
  for (const TCall& C : H.Calls)
    if (C.Call != TStateCall::scFrame) Out.push_back(C);
  return Out;
}

// Counts exact file names among the effects recorded since the last ClearEvents, so clear first
// when a test needs a fresh count.
int CountPlayed(RecordingSound& S, const std::string& File) {
  int N = 0;
  for (const std::string& F : S.EffectsPlayed()) N += F == File;
  return N;
}

// A form past its first frame, taken from the logos into play as the story screen's start
// button does (without loading a level).
class PlayStates : public ::testing::Test {
 protected:
  GameHarness H;
  TForm1& F() { return H.Form(); }
  // The logo state is left properly, but play is only assigned: entering it would load a level and
  // start the intro. The traces are cleared last, so a test sees none of this set-up.
  void SetUp() override {
    H.Step(1);
    F().LeaveState(gsLogo);
    GameState = gsPlaying;
    F().SetLives(3);
    LevelNumber = 1;
    H.ClearTraces();
    H.Sound().ClearEvents();
  }
  // Both events arrive before the next frame, which is the one that acts on them.
  void Release(uint16_t Key) {
    H.KeyDown(Key);
    H.KeyUp(Key);
  }
};

// The frame procedure adds the frame time of the frame before, so each row sets both and runs
// one tick.
struct TTimedRow {
  const char* Name;
  uint8_t State;
  // The timer before the tick; the tick adds FrameTime to it and then tests the limit. For example
  // 2.875 + 0.125 gives 3 and ends the intro.
  float StateTime;
  float FrameTime;
  uint8_t After;
};

// The eighths are exact in binary, so those sums carry no rounding. Rows with a frame time of 0
// test the limit itself, with the nearest float below it as the last value that must not end the
// state.
const TTimedRow kTimedRows[] = {
    {"intro one tick before 3 s", gsLevelStart, 2.75f, 0.125f, gsLevelStart},
    {"intro reaching 3 s", gsLevelStart, 2.875f, 0.125f, gsPlaying},
    {"intro just under 3 s", gsLevelStart, std::nextafter(3.0f, 0.0f), 0.0f, gsLevelStart},
    {"intro at exactly 3 s", gsLevelStart, 3.0f, 0.0f, gsPlaying},
    {"lost life one tick before 2.2 s", gsLostLife, 2.0f, 0.125f, gsLostLife},
    {"lost life one tick after 2.2 s", gsLostLife, 2.125f, 0.125f, gsPlaying},
    {"lost life just under 2.2 s", gsLostLife, std::nextafter(2.2f, 0.0f), 0.0f, gsLostLife},
    // The single nearest 2.2 lies above 2.2: the timer is compared in double precision.
    {"lost life at single 2.2", gsLostLife, 2.2f, 0.0f, gsPlaying},
};

TEST_F(PlayStates, TimedStatesEndOnTheirTick) {
  for (const TTimedRow& R : kTimedRows) {
    SCOPED_TRACE(R.Name);
    GameState = gsPlaying;
    F().SetLives(3);
    F().EnterState(R.State);
    // Set after EnterState, so the row's values are the ones the tick starts from. The step then
    // passes 0 ms.
    F().StateTime = R.StateTime;
    F().FrameTime = R.FrameTime;
    H.ClearTraces();
    H.Step(1, 0);
    EXPECT_EQ(GameState, R.After);
    const bool Ended = R.After == gsPlaying;
    if (R.State == gsLostLife) {
      // The life goes when the state ends, not when it begins: 3 stays 3 during the state and
      // becomes 2 on leaving.
      EXPECT_EQ(F().GetLives(), Ended ? 2 : 3);
      EXPECT_EQ(F().PlayerDied, !Ended);
      const std::vector<TCall> Expected = Ended ? std::vector<TCall>{{Leave, gsLostLife}} : std::vector<TCall>{};
      EXPECT_EQ(Transitions(H), Expected);
    } else {
      EXPECT_TRUE(Transitions(H).empty()) << "the intro ends by setting the state";
      if (Ended) {
        EXPECT_EQ(F().StateTime, 0.0f);
      }
    }
  }
}

// 3 s in 10 ms frames makes 300. The range allows two more, because a frame adds the time of the
// one before and float sums round.
TEST_F(PlayStates, TheIntroLastsThreeSecondsOfTenMillisecondFrames) {
  F().EnterState(gsLevelStart);
  EXPECT_EQ(CountPlayed(H.Sound(), "Sounds/startlevel.wav"), 1);
  const int Ticks = H.StepUntil([] { return GameState == gsPlaying; }, 400, 10);
  EXPECT_GE(Ticks, 300);
  EXPECT_LE(Ticks, 302);
}

// 2.2 s in 10 ms frames makes 220, with the same allowance of two.
TEST_F(PlayStates, ALostLifeTakesOneLifeAfterTwoPointTwoSeconds) {
  F().SetLives(2);
  F().EnterState(gsLostLife);
  EXPECT_TRUE(F().PlayerDied);
  EXPECT_EQ(CountPlayed(H.Sound(), "Sounds/lostlife.wav"), 1);
  const int Ticks = H.StepUntil([] { return GameState == gsPlaying; }, 400, 10);
  EXPECT_GE(Ticks, 220);
  EXPECT_LE(Ticks, 222);
  EXPECT_EQ(F().GetLives(), 1);
  EXPECT_FALSE(F().PlayerDied);
}

struct TPlayRow {
  const char* Name;
  std::vector<uint16_t> Released;
  bool Died;
  bool Done;
  // Lives before the death is counted: 2 still leads to the lost-life state, 1 to game over.
  int32_t Lives;
  int32_t Level;
  std::vector<uint8_t> Entered;  // in order; none of them leaves play
  uint8_t After;
  int Checks;  // "check" sounds
};

// The tests run as Esc, pause, death, level done, and one that succeeds does not stop the later
// ones. With a death and a finished level, the lost-life state is entered first and stage complete
// right after, so the last state entered is the one that stays.
const TPlayRow kPlayRows[] = {
    {"nothing happens", {}, false, false, 3, 1, {}, gsPlaying, 0},
    {"Esc and P in one frame", {27, 80}, false, false, 3, 1, {gsExitToMenu, gsPause}, gsPause, 2},
    {"F1", {112}, false, false, 3, 1, {gsPause}, gsPause, 1},
    {"the Pause key", {19}, false, false, 3, 1, {gsPause}, gsPause, 1},
    {"a death with two lives", {}, true, false, 2, 1, {gsLostLife}, gsLostLife, 0},
    {"a death with the last life", {}, true, false, 1, 1, {gsGameOver}, gsGameOver, 0},
    {"a death and the level done", {}, true, true, 2, 1, {gsLostLife, gsStageComplete}, gsStageComplete, 0},
    {"level 19 done", {}, false, true, 3, 19, {gsStageComplete}, gsStageComplete, 0},
    {"level 20 done", {}, false, true, 3, 20, {gsEndGame}, gsEndGame, 0},
    {"Esc and the last life lost", {27}, true, false, 1, 1, {gsExitToMenu, gsGameOver}, gsGameOver, 1},
};

TEST(PlayingFrame, RunsItsFourTestsInOrder) {
  for (const TPlayRow& R : kPlayRows) {
    SCOPED_TRACE(R.Name);
    // A fresh harness for each row, since a row ends in a state such as game over that the next
    // must not inherit.
    GameHarness Own;
    Own.Step(1);
    Own.Form().LeaveState(gsLogo);
    GameState = gsPlaying;
    LevelNumber = R.Level;
    Own.Form().SetLives(R.Lives);
    Own.Form().PlayerDied = R.Died;
    Own.Form().LevelDone = R.Done;
    Own.ClearTraces();
    Own.Sound().ClearEvents();
    // All keys are released before the single step, so Esc and P meet in the same frame.
    for (uint16_t Key : R.Released) {
      Own.KeyDown(Key);
      Own.KeyUp(Key);
    }
    Own.Step(1);
    std::vector<TCall> Expected;
    for (uint8_t S : R.Entered) Expected.push_back({Enter, S});
    EXPECT_EQ(Transitions(Own), Expected);
    EXPECT_EQ(GameState, R.After);
    EXPECT_EQ(CountPlayed(Own.Sound(), "Sounds/check.wav"), R.Checks);
    EXPECT_EQ(LevelNumber, R.Level) << "the level number is not raised here";
  }
}

TEST_F(PlayStates, PauseAndResumeWithEachKey) {
  // Each round ends back in play, which is where the next key starts.
  for (uint16_t Key : {112, 80, 19}) {
    SCOPED_TRACE(Key);
    H.ClearTraces();
    H.Sound().ClearEvents();
    Release(Key);
    H.Step(1);
    EXPECT_EQ(GameState, gsPause);
    EXPECT_TRUE(F().CursorSprite->Visible) << "pointer shown";
    // Five more frames show that one release switches once and is not read again.
    H.Step(5);
    EXPECT_EQ(GameState, gsPause);
    Release(Key);
    H.Step(1);
    EXPECT_EQ(GameState, gsPlaying);
    EXPECT_FALSE(F().CursorSprite->Visible) << "pointer hidden";
    // Resuming leaves the pause without entering play; entering it would reset the power-ups and
    // run the intro again.
    EXPECT_EQ(Transitions(H), (std::vector<TCall>{{Enter, gsPause}, {Leave, gsPause}}));
    EXPECT_EQ(CountPlayed(H.Sound(), "Sounds/check.wav"), 2);
  }
}

TEST_F(PlayStates, EscDuringPauseIsNotAPauseKey) {
  Release(80);
  H.Step(1);
  // Only the pause state ignores Esc here; in play the same release enters the exit-to-menu state.
  Release(27);
  H.Step(3);
  EXPECT_EQ(GameState, gsPause);
}

TEST_F(PlayStates, FocusLossOrHidingPausesOnlyWhilePlaying) {
  struct TRow {
    uint8_t State;
    bool Hide;
    uint8_t After;
  };
  const TRow Rows[] = {{gsPlaying, false, gsPause}, {gsPlaying, true, gsPause}, {gsLevelStart, false, gsLevelStart},
                       {gsLostLife, false, gsLostLife}, {gsLevelStart, true, gsLevelStart}};
  for (const TRow& R : Rows) {
    SCOPED_TRACE(std::string(GameStateName(R.State)) + (R.Hide ? " hidden" : " focus lost"));
    // Assigned without an enter call, so a pause is the only transition that can be recorded.
    GameState = static_cast<TGameState>(R.State);
    H.ClearTraces();
    if (R.Hide) {
      H.Hide();
    } else {
      // Focus comes back before the check, which shows that regaining it does not resume the game.
      H.FocusLost();
      H.FocusGained();
    }
    EXPECT_EQ(GameState, R.After);
    const std::vector<TCall> Expected = R.After == gsPause ? std::vector<TCall>{{Enter, gsPause}} : std::vector<TCall>{};
    EXPECT_EQ(Transitions(H), Expected) << "play is not left";
  }
}

TEST_F(PlayStates, EnteringPlayResetsThreePowerUpsAndTheFactorsAndStartsTheIntro) {
  TGameLevel& Level = *F().GameLevel;
  // All four timers get the same nonzero value, so a timer that is reset can be told from one that
  // is kept.
  Level.SlowEnemiesTime = Level.SpeedTime = Level.NoFireTime = Level.FireBoostTime = 5.0f;
  EnemySpeedFactor = ActorSpeedFactor = 0.5f;
  F().CursorSprite->Visible = true;
  F().EnterState(gsPlaying);
  // Entering play enters the intro from within, so the state afterwards is gsLevelStart and not
  // gsPlaying.
  EXPECT_EQ(Transitions(H), (std::vector<TCall>{{Enter, gsPlaying}, {Enter, gsLevelStart}}));
  EXPECT_EQ(GameState, gsLevelStart);
  EXPECT_FALSE(F().CursorSprite->Visible);
  EXPECT_EQ(Level.SlowEnemiesTime, 0.0f);
  EXPECT_EQ(Level.SpeedTime, 0.0f);
  EXPECT_EQ(Level.NoFireTime, 0.0f);
  EXPECT_EQ(Level.FireBoostTime, 5.0f) << "the fire boost carries over";
  EXPECT_EQ(EnemySpeedFactor, 1.0f);
  EXPECT_EQ(ActorSpeedFactor, 1.0f);
}

// The failed load turns level 7 into level 20 marked as done. The intro still runs, and the first
// playing frame then finds the last level finished and enters the end of the game, as in the
// "level 20 done" row.
TEST_F(PlayStates, AMissingLevelEndsTheGameAfterItsIntro) {
  LevelNumber = 7;  // the empty game folder has no maps
  F().EnterState(gsPlaying);
  EXPECT_EQ(LevelNumber, 20);
  EXPECT_TRUE(F().LevelDone);
  EXPECT_FALSE(F().GameLevel->Loaded);
  H.StepUntil([] { return GameState != gsLevelStart; }, 400);
  EXPECT_EQ(GameState, gsPlaying);
  H.Step(1);
  EXPECT_EQ(GameState, gsEndGame);
}

// The logos run by frames, not by time.

struct TLogoPoint {
  int Frame;
  const char* Image;
  int32_t Alpha;
};

// Alpha rises by 3 a frame: 84 frames from 30 to 114 give 252. It holds until 190, then falls by
// 5: 49 frames to 239 leave 252 - 245 = 7, where it stops. The second logo repeats this from 262,
// reaching 252 at 346 and 7 at 471.
const TLogoPoint kLogoPoints[] = {
    {30, "logo", 0},       {31, "logo", 3},       {114, "logo", 252},     {190, "logo", 252},
    {191, "logo", 247},    {239, "logo", 7},      {240, "logo", 7},       {241, "logo_zvk", 0},
    {262, "logo_zvk", 0},  {346, "logo_zvk", 252}, {422, "logo_zvk", 252}, {471, "logo_zvk", 7},
    {485, "logo_zvk", 7},
};

TEST(Logo, FadesTwoLogosOverFourHundredEightySixFramesWhateverTheFrameTime) {
  for (uint32_t Ms : {5u, 16u, 100u, 250u}) {
    SCOPED_TRACE(Ms);
    GameHarness H;
    ASSERT_EQ(GameState, gsLogo);
    ASSERT_NE(H.Form().LogoSprite, nullptr);
    EXPECT_EQ(H.Form().LogoSprite->Alpha, 0);
    // Kept because LogoSprite points to the second logo from frame 241 on. The first sprite is
    // only marked as killed by then, so it can still be read; after frame 486 this pointer must
    // not be used.
    TMenuSprite* First = H.Form().LogoSprite;
    int Frame = 0;
    for (const TLogoPoint& P : kLogoPoints) {
      // Frames in the table count from the start, so only the difference to the previous point is
      // stepped: 30, then 1, then 83.
      H.Step(P.Frame - Frame, Ms);
      Frame = P.Frame;
      SCOPED_TRACE(Frame);
      ASSERT_NE(H.Form().LogoSprite, nullptr);
      EXPECT_EQ(H.Form().LogoSprite->ImageName, P.Image);
      EXPECT_EQ(H.Form().LogoSprite->Alpha, P.Alpha);
      if (Frame == 241) {
        EXPECT_TRUE(First->Killed()) << "killed, freed later by the menu";
      }
      EXPECT_EQ(GameState, gsLogo);
    }
    H.ClearTraces();
    H.Step(1, Ms);
    EXPECT_NE(GameState, gsLogo) << "frame 486";
    EXPECT_EQ(H.Form().LogoSprite, nullptr);
    // The menu's frame has freed both logos.
    TSpriteEngine& Engine = *H.Form().SpriteEngine;
    // rfind from position 0 matches only at the start of the name, so this finds "logo" and
    // "logo_zvk" alike.
    for (int32_t I = 0; I < Engine.Count(); ++I) EXPECT_EQ(Engine.Items(I)->ImageName.rfind("logo", 0), std::string::npos);
  }
}

TEST(Logo, TheFirstRunEndsOnTheNameScreenOverTheHiddenMainMenu) {
  for (int32_t Profiles : {0, 1}) {
    SCOPED_TRACE(Profiles);
    GameHarness H({.Data = THarnessData::hdBuilt});
    // Set after the harness has started and before frame 486, where the logos end and the count
    // decides whether the name screen follows.
    ProfileCount = Profiles;
    H.Step(485);
    H.ClearTraces();
    H.Step(1);
    if (Profiles == 0) {
      // The main menu is entered in both cases; without a profile the name screen is entered on
      // top of it in the same frame and the menu is hidden.
      EXPECT_EQ(Transitions(H), (std::vector<TCall>{{Leave, gsLogo}, {Enter, gsMainMenu}, {Enter, gsEnterName}}));
      EXPECT_EQ(GameState, gsEnterName);
      EXPECT_FALSE(ScreenVisible("scr_mainmenu"));
    } else {
      EXPECT_EQ(Transitions(H), (std::vector<TCall>{{Leave, gsLogo}, {Enter, gsMainMenu}}));
      EXPECT_EQ(GameState, gsMainMenu);
      EXPECT_TRUE(ScreenVisible("scr_mainmenu"));
    }
  }
}

}  // namespace
