// One whole game, as a player goes through it, over the built data: the first run asks for a
// name, the options change volumes and a key, a game on medium loses all its lives, the score
// goes to the local table and to a stand-in score server, the high scores show it, the quit
// screen counts down and the window closes. A second run then finds everything again in
// "Config.cfg".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "assets/TextCode.h"
#include "frontend/ConfigFile.h"
#include "frontend/MenuScreens.h"
#include "frontend/ScoreServer.h"
#include "gameplay/Actor.h"
#include "gui/GuiEdit.h"
#include "harness/GameHarness.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace {

constexpr int32_t kScore = 1234;  // what the game gives the player in this test
constexpr const char* kPlayLink = "http://play.example.org/";

class Road {
 public:
  explicit Road(GameHarness& H) : H(H) {}

  TForm1& F() { return H.Form(); }

  void ClickOn(const std::string& Name) {
    H.Step(1);
    TGuiControl* C = FindGuiControl(Name);
    ASSERT_NE(C, nullptr) << Name;
    ASSERT_TRUE(C->Visible() && C->Enabled()) << Name;
    const TRect R = C->GetAbsoluteRect();
    H.Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void Release(uint16_t Key) {
    H.KeyDown(Key);
    H.KeyUp(Key);
    H.Step(1);
  }
  void TypeKey(uint16_t Key, char Ch) {
    H.KeyDown(Key);
    H.KeyPress(static_cast<uint8_t>(Ch));
    H.KeyUp(Key);
  }
  void Type(const std::string& Text) {
    for (char C : Text) H.KeyPress(static_cast<uint8_t>(C));
  }
  // Steps (of 10 ms) until State is current; false after Seconds.
  bool Reach(uint8_t State, double Seconds) {
    return GameState == State || H.StepUntil([&] { return GameState == State; }, static_cast<int>(Seconds * 100)) >= 0;
  }

  GameHarness& H;
};

std::string ReadWhole(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

TEST(WholeRoad, OneGameFromFirstRunToCloseThenASecondRun) {
  LoopbackHttpServer Server;
  std::string Saved;
  {
    THarnessOptions O;
    O.Data = THarnessData::hdBuilt;
    GameHarness H(O);
    ASSERT_TRUE(H.Form().DeviceOk());
    Road R(H);
    H.Dir().WriteFile(ScoreServerFileName, Server.BaseUrl() + "\n");
    H.Dir().WriteFile("play.url", std::string("[InternetShortcut]\r\nURL=") + kPlayLink + "\r\n");
    R.F().Services.Http = std::make_unique<CurlHttpClient>();
    ASSERT_FALSE(std::filesystem::exists(H.GameDir() / ConfigFileName));

    // First run: the logos, then the name.
    ASSERT_TRUE(R.Reach(gsEnterName, 20));
    EXPECT_FALSE(ScreenVisible("scr_mainmenu"));
    R.Type("Ann");
    R.Release(13);
    ASSERT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(PlayerName, "Ann");
    EXPECT_EQ(ProfileCount, 1);
    EXPECT_EQ(LabelText("hello"), "Hello, Ann!");

    // Options: quieter music and effects, "A" for left.
    R.ClickOn("b_mainmenu_options");
    R.ClickOn("b_options_sound");
    R.ClickOn("b_sound_musicmin");
    R.ClickOn("b_sound_musicmin");
    R.ClickOn("b_sound_fxmin");
    R.ClickOn("b_sound_back");
    R.ClickOn("b_options_controls");
    R.ClickOn("spec1");
    R.TypeKey(65, 'a');
    R.ClickOn("b_controls_back");
    R.ClickOn("b_options_back");
    ASSERT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(MusicVolume, 200);
    EXPECT_EQ(SoundVolume, 225);
    EXPECT_EQ(GameKeys[0], 65);

    // A new game on medium, through the story and the how-to-play overlay.
    R.ClickOn("b_mainmenu_startgame");
    ASSERT_EQ(GameState, gsChooseDifficulty);
    R.ClickOn("b_choosedif_medium");
    ASSERT_EQ(GameState, gsStory);
    for (int Page = 0; Page < 4 && GameState == gsStory; ++Page) R.Release(13);
    ASSERT_EQ(GameState, gsHowToPlay);
    ASSERT_TRUE(H.StepUntil([] { return ScreenVisible("m_howtoplay"); }, 200) >= 0);
    R.Release(13);
    ASSERT_EQ(GameState, gsPlaying);
    ASSERT_NE(R.F().GameLevel, nullptr);
    EXPECT_EQ(R.F().GetLives(), 3);
    H.Step(50);
    R.F().SetScore(kScore);

    // The farmer's health runs out three times: two lost lives, then the game is over.
    for (int Fall = 1; Fall <= 3; ++Fall) {
      SCOPED_TRACE(Fall);
      ASSERT_TRUE(R.Reach(gsPlaying, 5));
      ASSERT_NE(R.F().GameLevel->Actor, nullptr);
      R.F().GameLevel->Actor->SetHealth(-1);
      const uint8_t Next = Fall < 3 ? gsLostLife : gsGameOver;
      ASSERT_TRUE(R.Reach(Next, 5));
      if (Next == gsLostLife) {
        ASSERT_TRUE(R.Reach(gsPlaying, 3));
        EXPECT_EQ(R.F().GetLives(), 3 - Fall);
      }
    }
    ASSERT_TRUE(R.Reach(gsYourScore, 6));
    ASSERT_TRUE(H.StepUntil([] { return FindGuiControl("b_yourscore_next")->Visible(); }, 1000) >= 0);
    EXPECT_EQ(LabelText("yourscore"), std::to_string(kScore));
    R.Release(13);

    // Country, then yes: the local table and the stand-in server get the score.
    ASSERT_EQ(GameState, gsYourCountry);
    R.Type("NZ");
    H.Step(1);
    R.Release(13);
    ASSERT_EQ(GameState, gsSendScore);
    EXPECT_EQ(Country, "NZ");
    R.Release(13);
    ASSERT_TRUE(H.AwaitScoreExchange()) << "the exchange runs off the frame";
    H.Step(1);
    ASSERT_EQ(GameState, gsHighScores);
    EXPECT_TRUE(ScreenVisible("scr_highscore"));
    EXPECT_EQ(ScoreTab, dfMedium);
    EXPECT_EQ(LabelText("name1"), "Ann");
    EXPECT_EQ(LabelText("score1"), std::to_string(kScore));
    EXPECT_EQ(LabelText("score2"), "1000");
    EXPECT_TRUE(H.Messages().Shown.empty()) << "a good exchange is silent";
    ASSERT_EQ(Server.Submissions().size(), 1u);
    const TScoreEntry Entry{dfMedium, "Ann", kScore, "NZ"};
    EXPECT_EQ(TextCodeDecode(Server.Submissions()[0]), SubmissionRecord(Entry, "T0K3N"));

    // Back to the menu, quit, and the countdown before the window may close.
    R.Release(27);
    ASSERT_EQ(GameState, gsMainMenu);
    R.Release(27);
    ASSERT_EQ(GameState, gsExitGame);
    R.Release(13);
    ASSERT_EQ(GameState, gsQuit);
    ASSERT_NE(R.F().ShareScreen, nullptr);
    ASSERT_TRUE(R.F().ShareScreen->Ok);
    EXPECT_GT(R.F().ShareScreen->Countdown, 0);
    H.CloseRequest();
    R.Release(13);
    EXPECT_FALSE(R.F().Closed()) << "no close while the countdown runs";
    ASSERT_TRUE(H.StepUntil([&] { return R.F().ShareScreen->Countdown <= 0; }, 700, 100) >= 0);
    EXPECT_FALSE(R.F().Closed());
    H.CloseRequest();
    EXPECT_TRUE(R.F().Closed());
    EXPECT_EQ(H.Shell().Opened, std::vector<std::string>{kPlayLink}) << "the play link opens as the window closes";
    Saved = ReadWhole(H.GameDir() / ConfigFileName);
  }
  ASSERT_FALSE(Saved.empty());

  // Second run: the profile, the tables, the keys and the volumes come back from the file.
  THarnessOptions O;
  O.Data = THarnessData::hdBuilt;
  O.Create = false;
  GameHarness H(O);
  H.Dir().WriteFile(ConfigFileName, Saved);
  H.Create();
  ASSERT_TRUE(H.Form().DeviceOk());
  Road R(H);
  EXPECT_EQ(ProfileCount, 1);
  EXPECT_EQ(PlayerName, "Ann");
  EXPECT_EQ(Country, "NZ");
  EXPECT_EQ(MusicVolume, 200);
  EXPECT_EQ(SoundVolume, 225);
  EXPECT_EQ(GameKeys[0], 65);
  EXPECT_FALSE(R.F().FreeCharKeys.test('A')) << "a bound key is not free";
  EXPECT_TRUE(R.F().FreeSpecialKeys.test(37)) << "the replaced key is";
  EXPECT_EQ(R.F().HighScores.At(1, hcName, 2), "Ann");
  EXPECT_EQ(R.F().HighScores.At(1, hcScore, 2), std::to_string(kScore));
  EXPECT_EQ(R.F().HighScores.At(1, hcName, 1), "Anonymous");

  ASSERT_TRUE(R.Reach(gsMainMenu, 20));
  H.Step(2);
  EXPECT_EQ(GameState, gsMainMenu) << "a known player goes straight to the menu";
  EXPECT_EQ(LabelText("hello"), "Hello, Ann!");
  R.ClickOn("b_mainmenu_highscore");
  R.ClickOn("b_highscore_medium");
  EXPECT_EQ(LabelText("name1"), "Ann");
  R.Release(27);
  R.ClickOn("b_mainmenu_options");
  R.ClickOn("b_options_controls");
  TGuiEdit* Left = FindGui<TGuiEdit>("spec1");
  ASSERT_NE(Left, nullptr);
  EXPECT_EQ(Left->Text(), "A");
}

}  // namespace
