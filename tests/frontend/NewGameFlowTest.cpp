// From the first run's name entry through the main menu, the difficulty and the story into
// the first level, with the frames of the main menu and a story page read back.
#include <algorithm>

#include "frontend/MenuFlowFixture.h"
#include "frontend/MenuScreens.h"
#include "frontend/StoryText.h"
#include "gui/GuiButton.h"

namespace {

using TCall = GameHarness::TCall;
using Names = std::vector<std::string>;

// Twelve lines make four pages of three; both length limits are inclusive.
TEST(StoryText, TwelveLinesOfTheRightLength) {
  ASSERT_EQ(StoryText.size(), 12u);
  for (const char* Line : StoryText) {
    const size_t N = std::string(Line).size();
    EXPECT_GE(N, 35u) << Line;
    EXPECT_LE(N, 61u) << Line;
  }
}

// One long pass in which each step starts from the state the previous one left, so the order of
// the blocks matters.
TEST_F(MenuFlow, FirstRunIntoTheFirstLevel) {
  EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/1.xm") << "the menu song from the start";
  FromLogoWithoutProfiles();
  EXPECT_EQ(GameState, gsEnterName);
  EXPECT_EQ(VisibleScreens(), Names{"scr_entername"});
  // The calls recorded since the game was built are searched, because the visible screens no
  // longer show that the menu was entered.
  EXPECT_TRUE(H->Calls.end() != std::find(H->Calls.begin(), H->Calls.end(), TCall{TStateCall::scEnter, gsMainMenu}))
      << "the main menu was entered first, and hidden";
  Release(27);
  EXPECT_EQ(GameState, gsEnterName) << "Esc cannot leave the first-run screen";
  // Without a name there is nothing to create, so the button stays disabled until letters arrive.
  EXPECT_FALSE(FindGuiControl("b_entername_create")->Enabled());

  // The two leading spaces must be gone from the stored name, which is checked as "Ann" below.
  Type("  Ann");
  H->Step(1);
  EXPECT_TRUE(FindGuiControl("b_entername_create")->Enabled());
  H->Sound().ClearEvents();
  Release(13);
  EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{"Sounds/check.wav"});
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(ProfileCount, 1);
  EXPECT_EQ(PlayerName, "Ann");
  EXPECT_EQ(LabelText("hello"), "Hello, Ann!");
  EXPECT_EQ(VisibleScreens(), Names{"scr_mainmenu"});

  // The main menu's frame: the start button's glyph over the sky.
  H->MouseMove(20, 300);
  // Draws a frame with the new pointer position before a pixel is read.
  H->Step(1);
  const TRect Start = FindGuiControl("b_mainmenu_startgame")->GetAbsoluteRect();
  const TColorWord Glyph = H->Pixel(Start.Left + 12, (Start.Top + Start.Bottom) / 2);
  EXPECT_GT(GreenOf(Glyph), RedOf(Glyph)) << "the green button";
  EXPECT_GT(GreenOf(Glyph), BlueOf(Glyph));

  ClickOn("b_mainmenu_startgame");
  EXPECT_EQ(GameState, gsChooseDifficulty);
  EXPECT_EQ(VisibleScreens(), Names{"scr_choosedif"});
  H->Step(1);
  ClickOn("b_choosedif_medium");
  EXPECT_EQ(Difficulty, dfMedium);
  EXPECT_EQ(GameState, gsStory);
  EXPECT_EQ(StoryPage, 0);
  EXPECT_EQ(VisibleScreens(), Names{"scr_prehistory"});
  TGuiButton* Next = FindGui<TGuiButton>("b_prehistory_next");
  ASSERT_NE(Next, nullptr);
  EXPECT_EQ(Next->Caption, "NEXT");

  // A story page: its picture at the top and its three lines in white below.
  H->Step(1);
  // The pixels lie row by row, 800 to a row, so the point (200, 100) is entry 100 * 800 + 200 =
  // 80200.
  const std::vector<TColorWord> Page = H->ReadPixels();
  int White = 0;
  for (int Y = 430; Y < 500; ++Y)
    for (int X = 100; X < 700; ++X) {
      const TColorWord C = Page[static_cast<size_t>(Y) * 800 + static_cast<size_t>(X)];
      if (RedOf(C) > 230 && GreenOf(C) > 230 && BlueOf(C) > 230) ++White;
    }
  // The area holds 70 * 600 = 42000 pixels and just over 300 must be nearly white, so the check
  // finds text without depending on exact letter shapes.
  EXPECT_GT(White, 300) << "the story lines";
  const TColorWord Night = Page[static_cast<size_t>(100) * 800 + 200];
  EXPECT_GT(BlueOf(Night), RedOf(Night)) << "the night sky of the first picture";

  // Three releases of Enter lead from page 0 to page 3, the last, where the next button reads
  // START and the separate start button is hidden.
  for (int P = 1; P <= 3; ++P) {
    Release(13);
    EXPECT_EQ(StoryPage, P);
  }
  EXPECT_EQ(Next->Caption, "START");
  EXPECT_FALSE(FindGuiControl("b_prehistory_start")->Visible());
  Release(27);
  EXPECT_EQ(GameState, gsStory) << "Esc does nothing on the story";

  H->ClearTraces();
  H->Sound().ClearEvents();
  Release(32);
  EXPECT_EQ(GameState, gsHowToPlay);
  EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/2.xm") << "the game song from the story's end";
  EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"Sounds/check.wav", "Sounds/startlevel.wav"}));
  const std::vector<TCall> Calls(H->Calls.begin() + 1, H->Calls.end());  // after the frame
  // Guards the reads of the first, second and last call below.
  ASSERT_GE(Calls.size(), 3u);
  EXPECT_EQ(Calls.front(), (TCall{TStateCall::scLeave, gsStory}));
  // Play is entered before the how-to-play state, so the level is already loaded beneath the
  // instructions.
  EXPECT_EQ(Calls[1], (TCall{TStateCall::scEnter, gsPlaying}));
  EXPECT_EQ(Calls.back(), (TCall{TStateCall::scEnter, gsHowToPlay}));

  Release(13);
  EXPECT_EQ(GameState, gsHowToPlay) << "keys in the first second are ignored";
  EXPECT_FALSE(ScreenVisible("m_howtoplay"));
  // The instructions appear only after the waiting time; 200 steps are the limit for that.
  ASSERT_GT(H->StepUntil([&] { return ScreenVisible("m_howtoplay"); }, 200), 0);
  EXPECT_GE(F().StateTime, 1.0);
  EXPECT_TRUE(F().CursorSprite->Visible);
  // Entering gsPlaying was already recorded at the story's end. Without this clearing the search
  // below would find that old call.
  H->ClearTraces();
  Release(13);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_FALSE(ScreenVisible("m_howtoplay"));
  EXPECT_FALSE(F().CursorSprite->Visible);
  EXPECT_TRUE(std::find(H->Calls.begin(), H->Calls.end(), TCall{TStateCall::scEnter, gsPlaying}) == H->Calls.end())
      << "play starts on the level already loaded";
}

TEST_F(MenuFlow, SkippingTheStoryStartsPlayAtOnce) {
  F().EnterState(gsStory);
  H->Step(1);
  ClickOn("b_prehistory_start");
  // The start button leaves from the first page without turning through the others.
  EXPECT_EQ(StoryPage, 0);
  EXPECT_EQ(GameState, gsHowToPlay);
  EXPECT_FALSE(ScreenVisible("scr_prehistory"));
}

TEST_F(MenuFlow, EveryReentryOfTheStoryStartsAfresh) {
  F().EnterState(gsStory);
  // Three clicks reach the last page, where the caption changes and the start button hides;
  // re-entry has to undo both.
  for (int I = 0; I < 3; ++I) ClickOn("b_prehistory_next");
  ASSERT_EQ(FindGui<TGuiButton>("b_prehistory_next")->Caption, "START");
  F().LeaveState(gsStory);
  F().EnterState(gsStory);
  EXPECT_EQ(StoryPage, 0);
  EXPECT_EQ(FindGui<TGuiButton>("b_prehistory_next")->Caption, "NEXT");
  EXPECT_TRUE(FindGuiControl("b_prehistory_start")->Visible());
  ClickOn("b_prehistory_next");
  EXPECT_EQ(StoryPage, 1) << "the button turns pages again";
}

struct TDifficultyRow {
  const char* Button;
  TDifficulty Want;
};

TEST_F(MenuFlow, DifficultyButtons) {
  for (const TDifficultyRow& R : {TDifficultyRow{"b_choosedif_easy", dfEasy}, TDifficultyRow{"b_choosedif_medium", dfMedium},
                                  TDifficultyRow{"b_choosedif_hard", dfHard}}) {
    SCOPED_TRACE(R.Button);
    // Set to something other than the wanted value, easy for the hard row and hard for the others,
    // so a button that changes nothing fails.
    Difficulty = dfHard;
    if (R.Want == dfHard) Difficulty = dfEasy;
    F().EnterState(gsChooseDifficulty);
    ClickOn(R.Button);
    EXPECT_EQ(Difficulty, R.Want);
    EXPECT_EQ(GameState, gsStory);
    // Leaves the story so that the next row enters the difficulty screen with no other screen
    // open.
    F().LeaveState(gsStory);
  }
  F().EnterState(gsChooseDifficulty);
  Release(27);
  EXPECT_EQ(GameState, gsMainMenu) << "Esc goes back";
}

}  // namespace
