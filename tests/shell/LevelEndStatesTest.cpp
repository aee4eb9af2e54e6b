// The level-end, game-end and quit states: the score tally, their timings one tick either side,
// the leave question's keys and what the close box does there, over the built screen file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "assets/LookupMisses.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "harness/GameHarness.h"
#include "shell/ScoreTally.h"

namespace {

struct TStepRow {
  int64_t Gap;
  int64_t Step;
};

// The step is a power of ten two digits shorter than the gap, at least 1 and at most 10000000: a
// gap of 999 gives 10, 1000 gives 100. The rows sit on both sides of each change, and the last
// shows that the cap holds for gaps beyond 32 bits.
TEST(ScoreTally, StepShrinksWithTheGap) {
  const TStepRow Rows[] = {{0, 1},          {1, 1},           {99, 1},           {100, 10},
                           {999, 10},       {1000, 100},      {9999, 100},       {10000, 1000},
                           {99999, 1000},   {100000, 10000},  {999999, 10000},   {1000000, 100000},
                           {9999999, 100000}, {10000000, 1000000}, {99999999, 1000000}, {100000000, 10000000},
                           {int64_t{1} << 40, 10000000}};
  for (const TStepRow& R : Rows) EXPECT_EQ(TallyStep(R.Gap), R.Step) << "gap " << R.Gap;
}

struct TTallyRow {
  const char* Name;
  int64_t Score;
  const char* Label;  // before
  // In seconds. Each counting step costs 0.02 and is taken only while more than that is banked, so
  // 0.05 buys two steps and leaves 0.01.
  float Time;         // banked tally time
  bool ButtonShown;   // before
  bool Confirm;       // Enter or Space released
  const char* LabelAfter;
  bool ButtonAfter;
  bool NextRun;
  float TimeLeft;
};

// Showing the button costs a step of its own. From 248 to 250, a bank of 0.07 pays for 249, 250
// and then the button, leaving 0.01. A confirm during the count only sets the label to the score;
// the next-screen callback needs a button that was already visible.
TEST(ScoreTally, CountsStepsThenShowsTheButton) {
  const TTallyRow Rows[] = {
      {"two steps of ten", 250, "0", 0.05f, false, false, "20", false, false, 0.01f},
      {"exactly one step's time is not spent", 250, "0", 0.02f, false, false, "0", false, false, 0.02f},
      {"digit by digit near the end", 250, "248", 0.07f, false, false, "250", true, false, 0.01f},
      {"a score of 0 shows the button at once", 0, "0", 0.03f, false, false, "0", true, false, 0.01f},
      {"a large gap counts in large steps", 123456789, "0", 0.03f, false, false, "10000000", false, false, 0.01f},
      {"confirm during the count jumps to the score", 5000, "100", 0.03f, false, true, "5000", false, false, 0.01f},
      {"confirm once the button shows moves on", 40, "40", 0.0f, true, true, "40", true, true, 0.0f},
      {"a label that is no number counts from 0", 3, "abc", 0.03f, false, false, "1", false, false, 0.01f},
  };
  for (const TTallyRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TGuiLabel L;
    TGuiButton B;
    L.SetText(R.Label);
    B.SetVisible(R.ButtonShown);
    float Time = R.Time;
    int Next = 0;
    RunScoreTally(Time, R.Score, &L, &B, R.Confirm, [&] { ++Next; });
    EXPECT_EQ(L.Text(), R.LabelAfter);
    EXPECT_EQ(B.Visible(), R.ButtonAfter);
    EXPECT_EQ(Next, R.NextRun ? 1 : 0);
    // Repeatedly taking 0.02 from a float leaves rounding errors, so the rest is compared with a
    // tolerance.
    EXPECT_NEAR(Time, R.TimeLeft, 1e-6);
  }
}

// Without controls the banked time is still used up, so it cannot pile up over the frames, and a
// confirm with no visible button does not move on.
TEST(ScoreTally, MissingControlsAreSkipped) {
  float Time = 0.05f;
  int Next = 0;
  RunScoreTally(Time, 10, nullptr, nullptr, true, [&] { ++Next; });
  EXPECT_EQ(Next, 0);
  EXPECT_LT(Time, 0.02f);
}

// The game over the built data, on the level screens.
class LevelEnd : public ::testing::Test {
 protected:
  // The table tests also call this themselves, once per row, so that each row starts from a fresh
  // game in play.
  void SetUp() override {
    // Without this, make_unique would build the new harness before the assignment destroyed the
    // old one, and two would exist for a moment.
    H.reset();  // one main window at a time
    THarnessOptions O;
    O.Data = THarnessData::hdBuilt;
    H = std::make_unique<GameHarness>(O);
    ASSERT_TRUE(H->Form().DeviceOk());
    // Lookups that missed while the game was being built are dropped here, so TearDown judges only
    // the ones made from this point on.
    ResetGuiLookupMisses();
    ResetLookupMisses();
    H->Step(2);
    F().EnterState(gsPlaying);
    H->Step(1);
    H->ClearTraces();
  }
  void TearDown() override {
    EXPECT_EQ(GuiLookupMisses(), 0) << "a screen control the game looks up is missing";
    std::string Missed;
    for (const std::string& N : LookupMissNames()) Missed += " [" + N + "]";
    EXPECT_EQ(LookupMisses(), 0) << "the data set lacks" << Missed;
  }
  TForm1& F() { return H->Form(); }
  // Steps while the next frame's state time stays within Limit, so the next tick crosses it
  // (for a ">" test; with OrEqual, for a ">=" test).
  void StepToJustBefore(double Limit, bool OrEqual = false) {
    // The bound turns a state time that stands still into a failure instead of an endless loop.
    // FAIL leaves only this helper; the calling test carries on.
    for (int I = 0; I < 2000; ++I) {
      // The last frame's length is taken as the length of the next, which holds as long as the
      // tests step evenly.
      const float Next = F().StateTime + F().FrameTime;
      if (OrEqual ? Next >= Limit : Next > Limit) return;
      H->Step(1);
    }
    FAIL() << "never reached " << Limit;
  }
  std::unique_ptr<GameHarness> H;
};

struct TTimingRow {
  const char* Name;
  uint8_t State;
  double Limit;
  bool OrEqual;
  // Takes the form as an argument because SetUp replaces the harness for each row, so a form
  // captured when the table is built would be gone.
  std::function<bool(TForm1&)> Reached;
};

TEST_F(LevelEnd, TimingsOneTickBeforeAndAfter) {
  const TTimingRow Rows[] = {
      {"stage complete shows its screen after 2 s", gsStageComplete, 2.0, false,
       [](TForm1&) { return ScreenVisible("scr_stagecomplete"); }},
      {"game over shows its screen after 1 s", gsGameOver, 1.0, false,
       [](TForm1&) { return ScreenVisible("scr_gameover"); }},
      {"game over gives the score screen after 5 s", gsGameOver, 5.0, false,
       [](TForm1&) { return GameState == gsYourScore; }},
      {"the end picture comes after 4 s", gsEndGame, 4.0, false, [](TForm1& F) { return F.EndPictureOn; }},
      {"the end gives the score screen after 9 s", gsEndGame, 9.0, false,
       [](TForm1&) { return GameState == gsYourScore; }},
  };
  for (const TTimingRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    F().EnterState(R.State);
    StepToJustBefore(R.Limit, R.OrEqual);
    EXPECT_FALSE(R.Reached(F())) << "one tick before";
    // The limits are strict: a state time of exactly 2.0 is still before, and this one tick takes
    // it past.
    H->Step(1);
    EXPECT_TRUE(R.Reached(F())) << "one tick after";
  }
}

TEST_F(LevelEnd, StageCompleteNextStartsTheNextLevel) {
  LevelNumber = 0;  // the next one is level 1, which the built data has
  F().SetScore(750);
  F().EnterState(gsStageComplete);
  EXPECT_TRUE(F().LevelDone);
  EXPECT_EQ(LabelText("sc_score"), "0");
  TGuiControl* Next = FindGuiControl("b_stagecomplete_next");
  ASSERT_NE(Next, nullptr);
  EXPECT_FALSE(Next->Visible()) << "hidden by the screen file, so Enter cannot skip the tally";
  H->Press(13);  // within the first 2 s: the label jumps to the score, nothing else
  H->Step(1);
  EXPECT_EQ(GameState, gsStageComplete);
  EXPECT_EQ(LabelText("sc_score"), "750");
  EXPECT_FALSE(ScreenVisible("scr_stagecomplete"));
  // Clears the sounds made so far, so the list checked below holds just what plays when the screen
  // appears.
  H->Sound().ClearEvents();
  StepToJustBefore(2.0);
  // The first of these ticks crosses 2 s and brings up the screen; the others give the tally time
  // to show the button.
  H->Step(4);
  EXPECT_TRUE(ScreenVisible("scr_stagecomplete"));
  EXPECT_EQ(H->Sound().EffectsPlayed(), std::vector<std::string>{"Sounds/stagecomplete.wav"});
  EXPECT_TRUE(Next->Visible()) << "the tally of a score already shown ends at once";
  H->KeyDown(13);
  H->KeyUp(13);
  H->ClearTraces();
  H->Step(1);
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_FALSE(F().LevelDone);
  EXPECT_FALSE(ScreenVisible("scr_stagecomplete"));
  EXPECT_FALSE(Next->Visible());
  // Play is left once more before it is entered, although the state being left is stage complete.
  // Both calls belong to starting a level, and their order matters.
  const std::vector<GameHarness::TCall> Want = {{TStateCall::scFrame, gsStageComplete},
                                                {TStateCall::scLeave, gsStageComplete},
                                                {TStateCall::scLeave, gsPlaying},
                                                {TStateCall::scEnter, gsPlaying}};
  // Guards the begin() + 4 below, which would run past the end of a shorter list. Later calls are
  // allowed and not compared.
  ASSERT_GE(H->Calls.size(), Want.size());
  EXPECT_EQ(std::vector<GameHarness::TCall>(H->Calls.begin(), H->Calls.begin() + 4), Want);
}

TEST_F(LevelEnd, YourScoreTalliesThenGoesToTheCountry) {
  F().EnterState(gsYourScore);
  EXPECT_TRUE(ScreenVisible("scr_yourscoreis"));
  EXPECT_TRUE(F().CursorSprite->Visible);
  // Space moves on only if the button is already showing; pressed earlier, it would just finish
  // the count.
  H->Step(3);
  ASSERT_TRUE(FindGuiControl("b_yourscore_next")->Visible());
  H->ClearTraces();
  H->Press(32);
  H->Step(1);
  EXPECT_EQ(GameState, gsYourCountry);
  EXPECT_FALSE(ScreenVisible("scr_yourscoreis"));
}

struct TLeaveRow {
  const char* Name;
  std::vector<uint16_t> Keys;  // released in one tick
  uint8_t After;
  bool ScreenShown;
};

TEST_F(LevelEnd, LeaveQuestionKeys) {
  const TLeaveRow Rows[] = {
      {"Esc resumes play", {27}, gsPlaying, false},
      {"Enter ends the game", {13}, gsYourScore, false},
      {"Space ends the game", {32}, gsYourScore, false},
      {"Esc and Enter: resume, then end", {27, 13}, gsYourScore, false},
      {"other keys do nothing", {65}, gsExitToMenu, true},
  };
  for (const TLeaveRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    F().EnterState(gsExitToMenu);
    EXPECT_TRUE(F().CursorSprite->Visible);
    EXPECT_TRUE(ScreenVisible("scr_exittomm"));
    // All keys go down before any comes up, so both releases of the two-key row fall into the same
    // tick. Esc then resumes play first, and Enter still ends the game.
    for (uint16_t K : R.Keys) H->KeyDown(K);
    for (uint16_t K : R.Keys) H->KeyUp(K);
    H->Step(1);
    EXPECT_EQ(GameState, R.After);
    EXPECT_EQ(ScreenVisible("scr_exittomm"), R.ScreenShown);
    if (R.After == gsPlaying) {
      EXPECT_FALSE(F().CursorSprite->Visible);
      // SetUp cleared the trace after its own entry into play, so an entry found here could only
      // come from the resume.
      EXPECT_TRUE(H->Calls.end() == std::find(H->Calls.begin(), H->Calls.end(),
                                              GameHarness::TCall{TStateCall::scEnter, gsPlaying}))
          << "play resumes without reloading the level";
    }
  }
}

TEST_F(LevelEnd, CloseBoxDoesNothingOnTheseScreens) {
  for (uint8_t S : {gsExitToMenu, gsGameOver, gsStageComplete, gsYourScore, gsEndGame}) {
    SCOPED_TRACE(GameStateName(S));
    F().EnterState(S);
    // Entering a state records calls of its own; they must go first, or the check for an empty
    // trace would fail.
    H->ClearTraces();
    H->CloseRequest();
    EXPECT_EQ(GameState, S);
    EXPECT_TRUE(H->Calls.empty());
    EXPECT_FALSE(F().Closed());
  }
}

TEST_F(LevelEnd, EndPictureReplacesTheWorld) {
  F().EnterState(gsEndGame);
  TSprite* Other = F().SpriteEngine->Create<TSprite>();
  Other->SetImageName("bg");
  // The sprite is made before the picture is due, so it counts as part of the world that the
  // picture hides.
  StepToJustBefore(4.0);
  H->Step(1);
  ASSERT_TRUE(F().EndPictureOn);
  EXPECT_FALSE(Other->Visible) << "the world's sprites stay, unseen";
  EXPECT_TRUE(F().SpriteEngine->Contains(Other));
  EXPECT_TRUE(F().SpriteEngine->Contains(F().CursorSprite)) << "the pointer is left alone";
}

TEST(QuitState, WithoutItsScreenTheWindowClosesAtOnce) {
  GameHarness H;  // no quit-screen configuration
  H.Step(1);
  ASSERT_FALSE(H.Form().ShareScreen->Ok);
  // With no quit screen to show, entering the state closes the window by itself; no further tick
  // is needed.
  H.Form().EnterState(gsQuit);
  EXPECT_EQ(GameState, gsQuit);
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 0);
  EXPECT_TRUE(H.Form().Closed());
}

TEST(QuitState, KeysCloseOnlyOnceTheCountdownIsOut) {
  THarnessOptions O;
  O.Data = THarnessData::hdBuilt;
  GameHarness H(O);
  H.Step(1);
  ASSERT_TRUE(H.Form().ShareScreen->Ok);
  H.Form().EnterState(gsQuit);
  ASSERT_GT(H.Form().ShareScreen->Countdown, 0);
  H.Press(13);
  H.Step(1);
  EXPECT_FALSE(H.Form().Closed());
  EXPECT_EQ(GameState, gsQuit);
  // Cuts the wait short: with 1 left, a single tick of 100 ms brings the countdown to 0, and from
  // then on a key may close the window.
  H.Form().ShareScreen->Countdown = 1;
  H.Step(1, 100);
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 0);
  H.Press(27);
  H.Step(1);
  EXPECT_TRUE(H.Form().Closed());
}

}  // namespace
