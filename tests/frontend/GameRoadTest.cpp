// Whole games through the harness: into level 1, lives lost down to game over and the score
// screen; a level cleared into stage complete, its tally and the next level; the last level
// into the end of the game. Frames are read back at play, stage complete and game over.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frontend/MenuFlowFixture.h"
#include "frontend/MenuScreens.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameLevel.h"
#include "world/Random.h"

namespace {

class GameRoad : public MenuFlow {
 protected:
  // From the main menu with one profile through the start button, the easy difficulty and the
  // skipped story to play on level Level.
  void StartGame(int32_t Level = 1) {
    F().ProfileNames[0] = "Ann";
    ProfileCount = 1;
    PlayerName = "Ann";
    F().EnterState(gsMainMenu);
    ClickOn("b_mainmenu_startgame");
    ClickOn("b_choosedif_easy");
    ASSERT_EQ(GameState, gsStory);
    LevelNumber = Level;  // the reset before the difficulty set 1
    H->Sound().ClearEvents();
    ClickOn("b_prehistory_start");
    ASSERT_EQ(GameState, gsHowToPlay);
    EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/2.xm");
    ASSERT_GT(H->StepUntil([] { return ScreenVisible("m_howtoplay"); }, 300), 0);
    Release(13);
    ASSERT_EQ(GameState, gsPlaying);
  }
  bool Played(const std::string& File) const {
    const std::vector<std::string> E = EffectsPlayed();
    return std::find(E.begin(), E.end(), File) != E.end();
  }
  // Every enemy dies as a stomp kills it, until the level is done (reserves join later).
  void ClearLevel(uint8_t Until) {
    const int Ticks = H->StepUntil(
        [&] {
          for (int32_t I = F().SpriteEngine->Count() - 1; I >= 0; --I)
            if (auto* E = dynamic_cast<TEnemy*>(F().SpriteEngine->Items(I)); E && !E->Killed()) E->SetHealth(-1);
          return GameState == Until;
        },
        3000);
    ASSERT_GT(Ticks, 0) << "the level was never done";
  }
  // How many pixels of a rectangle differ between two frames.
  static int Differing(const std::vector<TColorWord>& A, const std::vector<TColorWord>& B, TRect R) {
    int N = 0;
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
      for (int32_t X = R.Left; X < R.Right; ++X) {
        const size_t I = static_cast<size_t>(Y) * 800 + static_cast<size_t>(X);
        if (A[I] != B[I]) ++N;
      }
    return N;
  }
};

TEST_F(GameRoad, LivesLostIntoGameOverAndTheScoreScreen) {
  StartGame();
  ASSERT_NE(F().GameLevel, nullptr);
  EXPECT_TRUE(F().GameLevel->Loaded);
  EXPECT_EQ(F().GetLives(), 3);
  H->Step(5);
  EXPECT_EQ(GameState, gsPlaying);
  const std::vector<TColorWord> Play = H->ReadPixels();
  EXPECT_LT(std::count_if(Play.begin(), Play.end(), [](TColorWord C) { return (C & 0xFFFFFF) == 0; }), 800 * 600 / 4)
      << "the level fills the frame";

  for (int32_t Lives = 3; Lives > 1; --Lives) {
    SCOPED_TRACE(Lives);
    H->Sound().ClearEvents();
    F().PlayerDied = true;  // as the farmer reports his death
    H->Step(1);
    ASSERT_EQ(GameState, gsLostLife);
    EXPECT_TRUE(Played("Sounds/lostlife.wav"));
    ASSERT_GT(H->StepUntil([] { return GameState == gsPlaying; }, 400), 0);
    EXPECT_EQ(F().GetLives(), Lives - 1);
  }
  H->Sound().ClearEvents();
  F().PlayerDied = true;
  H->Step(1);
  ASSERT_EQ(GameState, gsGameOver);
  EXPECT_TRUE(Played("Sounds/gameover.wav"));
  EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/3.xm");
  const std::vector<TColorWord> Before = H->ReadPixels();
  ASSERT_GT(H->StepUntil([] { return ScreenVisible("scr_gameover"); }, 200), 0);
  const std::vector<TColorWord> Over = H->ReadPixels();
  EXPECT_GT(Differing(Before, Over, {240, 250, 560, 330}), 10000) << "the game-over panel";

  ASSERT_GT(H->StepUntil([] { return GameState == gsYourScore; }, 600), 0);
  EXPECT_EQ(VisibleScreens().front(), "scr_yourscoreis");
  H->Step(3);
  EXPECT_EQ(LabelText("yourscore"), "0");
  EXPECT_TRUE(FindGuiControl("b_yourscore_next")->Visible());
  H->Sound().ClearEvents();
  Release(13);
  EXPECT_EQ(GameState, gsYourCountry);
  EXPECT_TRUE(Played("Sounds/check.wav"));
}

TEST_F(GameRoad, AClearedLevelTalliesAndLeadsToTheNext) {
  StartGame();
  F().SetScore(1234);
  H->Sound().ClearEvents();
  ClearLevel(gsStageComplete);
  EXPECT_EQ(LabelText("sc_score"), "0");
  const std::vector<TColorWord> Before = H->ReadPixels();
  ASSERT_GT(H->StepUntil([] { return ScreenVisible("scr_stagecomplete"); }, 400), 0);
  EXPECT_TRUE(Played("Sounds/stagecomplete.wav"));
  EXPECT_TRUE(F().CursorSprite->Visible);
  H->Step(1);
  EXPECT_GT(Differing(Before, H->ReadPixels(), {240, 190, 560, 400}), 20000) << "the stage-complete panel";
  // 1234: 100s, then 10s, then ones, one step per 0.02 s.
  ASSERT_GT(H->StepUntil([] { return LabelText("sc_score") == "1234"; }, 400), 0);
  EXPECT_FALSE(FindGuiControl("b_stagecomplete_next")->Visible());
  H->Step(3);
  EXPECT_TRUE(FindGuiControl("b_stagecomplete_next")->Visible());
  H->Sound().ClearEvents();
  Release(13);
  EXPECT_EQ(LevelNumber, 2);
  EXPECT_EQ(GameState, gsLevelStart);
  EXPECT_TRUE(Played("Sounds/startlevel.wav"));
  EXPECT_FALSE(ScreenVisible("scr_stagecomplete"));
  EXPECT_FALSE(F().LevelDone);
  EXPECT_EQ(F().GetScore(), 1234) << "the score goes on";
}

TEST_F(GameRoad, TheLastLevelEndsTheGame) {
  StartGame(20);
  ClearLevel(gsEndGame);
  EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/3.xm");
  EXPECT_EQ(LevelNumber, 20) << "not raised after the last level";
  ASSERT_GT(H->StepUntil([&] { return F().EndPictureOn; }, 600), 0);
  H->Step(1);
  // The end picture's evening sky over the whole frame, its words at the top.
  const TColorWord Sky = H->Pixel(20, 40);
  EXPECT_GT(BlueOf(Sky), GreenOf(Sky));
  EXPECT_LE(F().GameLevel->CloudCount, 9);
  EXPECT_GT(F().GameLevel->CloudCount, 0);
  ASSERT_GT(H->StepUntil([] { return GameState == gsYourScore; }, 700), 0);
  EXPECT_TRUE(F().EndPictureOn) << "through the score screens";
  EXPECT_TRUE(ScreenVisible("scr_yourscoreis"));
}

TEST_F(GameRoad, LeavingPlayThroughTheQuestion) {
  StartGame();
  Release(27);
  ASSERT_EQ(GameState, gsExitToMenu);
  EXPECT_TRUE(ScreenVisible("scr_exittomm"));
  Release(27);
  EXPECT_EQ(GameState, gsPlaying) << "no: back to the game";
  Release(27);
  ClickOn("b_exitmm_yes");
  EXPECT_EQ(GameState, gsYourScore);
  EXPECT_EQ(H->Sound().CurrentSongFile(), "Sounds/1.xm");
  EXPECT_TRUE(F().GameLevel->Loaded) << "the level stays behind the score screens";
}

// The README's pictures of the game, taken from the built data: the main menu and play. They go
// to VEG_SCREENSHOT_DIR when it is set (docs/ to renew the README's), else beside the test, so a
// test run never rewrites the source tree.
TEST_F(GameRoad, ReadmeScreenshots) {
  SeedProgramRandom(2026);
  const char* Out = std::getenv("VEG_SCREENSHOT_DIR");
  const std::filesystem::path Docs = Out && *Out ? std::filesystem::path(Out) : std::filesystem::path("readme-shots");
  std::filesystem::create_directories(Docs);
  F().ProfileNames[0] = "Ann";
  ProfileCount = 1;
  PlayerName = "Ann";
  F().EnterState(gsMainMenu);
  H->MouseMove(430, 170);
  H->Step(40);
  EXPECT_TRUE(H->SavePng(Docs / "main-menu.png"));
  SeedProgramRandom(2026);
  StartGame();
  H->MouseMove(430, 170);
  H->Step(60);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_TRUE(H->SavePng(Docs / "play.png"));
}

}  // namespace
