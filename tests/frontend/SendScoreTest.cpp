// The country and send-score screens over the built screen file: the country edit, the answer
// entering the score once into the table of its difficulty, the menus that follow, and the
// submission that a yes sends after the screens have changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "assets/TextCode.h"
#include "frontend/HighScores.h"
#include "frontend/ScoreServer.h"
#include "frontend/ScreensFixture.h"
#include "gui/GuiEdit.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace {

constexpr const char* kBase = "http://127.0.0.1:9";
constexpr int32_t kScore = 500;
constexpr const char* kReply = "OK|a|b|c|T0K|x";

// Records the state and the screens shown at each request, then answers from a list.
class WatchingHttp : public IHttpClient {
 public:
  struct TSeen {
    std::string Url;
    uint8_t State;
    bool HighScoresShown;
    bool SendScoreShown;
  };
  std::vector<TSeen> Seen;
  std::vector<std::string> Bodies;
  bool Get(const std::string& Url, std::string& Body) override {
    Seen.push_back({Url, GameState, ScreenVisible("scr_highscore"), ScreenVisible("scr_sendscore")});
    if (Seen.size() > Bodies.size()) return false;
    Body = Bodies[Seen.size() - 1];
    return true;
  }
};

class SendScoreScreens : public ScreensTest {
 protected:
  // A game of Difficulty just ended with kScore by "Ann": ranks 1-4 above it, rank 5 equal,
  // the rest below; every name tells its rank.
  void GameEnded(TDifficulty D) { GameEnded(D, kBase, nullptr); }
  // The same with the server at Base and the client Client (none: answers from a list).
  void GameEnded(TDifficulty D, const std::string& Base, std::unique_ptr<IHttpClient> Client) {
    Difficulty = D;
    PlayerName = "Ann";
    Country = "NZ";
    F().SetScore(kScore);
    for (int32_t R = 1; R <= 10; ++R) {
      F().HighScores.At(R, hcName, D + 1) = "old" + std::to_string(R);
      F().HighScores.At(R, hcScore, D + 1) = std::to_string(kScore + (5 - R) * 10);
    }
    H->Dir().WriteFile(ScoreServerFileName, Base + "\n");
    if (Client) {
      F().Services.Http = std::move(Client);
    } else {
      auto Http = std::make_unique<WatchingHttp>();
      Http->Bodies = {kReply, "OK"};
      Net = Http.get();
      F().Services.Http = std::move(Http);
    }
    Before = F().HighScores;
    F().EnterState(gsSendScore);
    H->Step(1);
    H->Sound().ClearEvents();
  }

  // The score stands once, at rank 5 above the equal one; the other tables are untouched.
  void ExpectEnteredOnce(TDifficulty D) {
    const THighScoreTable& T = F().HighScores;
    for (int32_t R = 1; R <= 4; ++R) EXPECT_EQ(T.At(R, hcName, D + 1), "old" + std::to_string(R));
    EXPECT_EQ(T.At(5, hcName, D + 1), "Ann");
    EXPECT_EQ(T.At(5, hcScore, D + 1), std::to_string(kScore));
    for (int32_t R = 6; R <= 10; ++R) EXPECT_EQ(T.At(R, hcName, D + 1), "old" + std::to_string(R - 1)) << R;
    for (int32_t Other = 1; Other <= 3; ++Other) {
      if (Other == D + 1) continue;
      for (int32_t R = 1; R <= 10; ++R) EXPECT_EQ(T.At(R, hcScore, Other), Before.At(R, hcScore, Other));
    }
  }

  std::string SubmissionTarget() const {
    const TScoreEntry Entry{Difficulty, "Ann", kScore, Country};
    return SubmissionUrl(kBase, TextCodeEncode(SubmissionRecord(Entry, ReplyToken(kReply))));
  }

  // The exchange runs off the frame: its answer, then the tick that handles it.
  void AnswerArrives() {
    ASSERT_TRUE(H->AwaitScoreExchange());
    H->Step(1);
    EXPECT_EQ(F().ScoreExchange, nullptr);
  }

  WatchingHttp* Net = nullptr;
  THighScoreTable Before;
};

struct TAnswerRow {
  const char* Name;
  std::vector<uint16_t> Keys;  // released in one tick
  const char* Button;          // clicked in the same tick, or nullptr
  bool Sent;
  uint8_t After = gsHighScores;
};

TEST_F(SendScoreScreens, EveryAnswerEntersTheScoreOnce) {
  const TAnswerRow Rows[] = {
      {"the no button", {}, "b_sendscore_no", false},
      {"the yes button", {}, "b_sendscore_yes", true},
      {"Esc says no", {27}, nullptr, false},
      {"Enter says yes", {13}, nullptr, true},
      {"Space says yes", {32}, nullptr, true},
      {"Esc and Enter in one tick: the first answer counts", {27, 13}, nullptr, false},
      // The click answers; the frame that follows is the high scores', where Esc goes back.
      {"a click on yes and Esc in one tick", {27}, "b_sendscore_yes", true, gsMainMenu},
      {"a click on no and Enter in one tick", {13}, "b_sendscore_no", false},
  };
  for (const TAnswerRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    GameEnded(dfMedium);
    for (uint16_t K : R.Keys) H->KeyDown(K);
    for (uint16_t K : R.Keys) H->KeyUp(K);
    if (R.Button) {
      TGuiControl* B = FindGuiControl(R.Button);
      ASSERT_NE(B, nullptr);
      const TRect Box = B->GetAbsoluteRect();
      H->Click((Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);  // before the tick's frame
    }
    H->Step(1);
    AnswerArrives();
    ExpectEnteredOnce(dfMedium);
    EXPECT_EQ(GameState, R.After);
    EXPECT_EQ(ScoreTab, dfMedium);
    EXPECT_EQ(ScreenVisible("scr_highscore"), R.After == gsHighScores);
    EXPECT_TRUE(ScreenVisible("scr_mainmenu")) << "the high scores open over the main menu";
    EXPECT_FALSE(ScreenVisible("scr_sendscore"));
    EXPECT_EQ(Checks(), R.After == gsHighScores ? 1 : 2);
    if (R.Sent) {
      ASSERT_EQ(Net->Seen.size(), 2u);
      EXPECT_EQ(Net->Seen[0].Url, VersionQueryUrl(kBase));
      EXPECT_EQ(Net->Seen[1].Url, SubmissionTarget());
    } else {
      EXPECT_TRUE(Net->Seen.empty());
    }
    EXPECT_TRUE(H->Messages().Shown.empty());
  }
}

TEST_F(SendScoreScreens, TheSubmissionRunsAfterTheScreensChanged) {
  GameEnded(dfHard);
  ASSERT_NE(MenuSong, 0);
  F().Services.Sound->PlaySong(FinalSong);
  ClickOn("b_sendscore_yes");
  AnswerArrives();
  ASSERT_EQ(Net->Seen.size(), 2u);
  for (const WatchingHttp::TSeen& S : Net->Seen) {
    EXPECT_EQ(S.State, gsHighScores);
    EXPECT_TRUE(S.HighScoresShown);
    EXPECT_FALSE(S.SendScoreShown);
  }
  EXPECT_EQ(ScoreTab, dfHard) << "the hard tab after a hard game";
  EXPECT_EQ(H->Sound().CurrentSong, MenuSong) << "the final song gives way to the menu song";
}

TEST_F(SendScoreScreens, AScoreOffTheTableOpensOnlyTheMainMenu) {
  GameEnded(dfEasy);
  for (int32_t R = 1; R <= 10; ++R) F().HighScores.At(R, hcScore, 1) = std::to_string(kScore + 100 - R);
  Before = F().HighScores;
  ScoreTab = 2;
  ReleaseTogether({13});
  AnswerArrives();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_FALSE(ScreenVisible("scr_highscore"));
  EXPECT_EQ(ScoreTab, 2);
  EXPECT_EQ(F().HighScores, Before);
  EXPECT_EQ(Net->Seen.size(), 2u) << "sent all the same";
}

struct TFailRow {
  const char* Name;
  bool Setting;  // "score-server.txt" present
  std::vector<std::string> Bodies;
  size_t Requests;
};

TEST_F(SendScoreScreens, AFailedSubmissionSaysSoAndKeepsTheLocalEntry) {
  const TFailRow Rows[] = {
      {"no server configured", false, {kReply, "OK"}, 0},
      {"the server does not answer", true, {}, 1},
      {"a version reply that is not OK", true, {"ok|a|b|c|T|"}, 1},
      {"the submission fails", true, {kReply}, 2},
  };
  for (const TFailRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    GameEnded(dfEasy);
    Net->Bodies = R.Bodies;
    if (!R.Setting) std::filesystem::remove(H->GameDir() / ScoreServerFileName);
    ReleaseTogether({32});
    AnswerArrives();
    ExpectEnteredOnce(dfEasy);
    EXPECT_EQ(GameState, gsHighScores);
    EXPECT_EQ(Net->Seen.size(), R.Requests);
    ASSERT_EQ(H->Messages().Shown.size(), 1u);
    EXPECT_EQ(H->Messages().Shown[0].Text, "Can't connect to server!");
  }
}

struct TCountryRow {
  const char* Name;
  const char* Typed;
  uint16_t Key;  // released after typing
  bool NextEnabled;
  bool MovesOn;
  const char* Stored;  // Country once the screen is left
};

TEST_F(SendScoreScreens, CountryNeedsMoreThanBlanks) {
  const TCountryRow Rows[] = {
      {"nothing typed", "", 13, false, false, nullptr},
      {"only blanks", "   ", 13, false, false, nullptr},
      {"Space on blanks", "  ", 32, false, false, nullptr},
      {"a country with blanks around it is kept as typed", " NZ ", 13, true, true, " NZ "},
      {"Space confirms and its blank stays", "NZ ", 32, true, true, "NZ "},
      {"Esc does nothing", "NZ", 27, true, false, nullptr},
  };
  for (const TCountryRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    Country = "";
    F().EnterState(gsYourCountry);
    TGuiControl* Next = FindGuiControl("b_ycountry_next");
    ASSERT_NE(Next, nullptr);
    EXPECT_FALSE(Next->Enabled());
    EXPECT_TRUE(Next->Visible());
    H->Step(1);
    for (const char* C = R.Typed; *C; ++C) H->KeyPress(static_cast<uint8_t>(*C));
    H->Step(1);
    EXPECT_EQ(Next->Enabled(), R.NextEnabled);
    H->Sound().ClearEvents();
    ReleaseTogether({R.Key});
    EXPECT_EQ(GameState, R.MovesOn ? gsSendScore : gsYourCountry);
    if (R.MovesOn) {
      EXPECT_EQ(Country, R.Stored);
      EXPECT_FALSE(ScreenVisible("scr_ycountry"));
      EXPECT_TRUE(ScreenVisible("scr_sendscore"));
      EXPECT_EQ(Checks(), 1);
    }
  }
}

TEST_F(SendScoreScreens, TheEditStartsWithTheLastCountry) {
  Country = "France";
  F().EnterState(gsYourCountry);
  TGuiEdit* E = FindGui<TGuiEdit>("e_ycountry");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Text(), "France");
  EXPECT_TRUE(E->IsFocused());
  H->Step(1);
  ClickOn("b_ycountry_next");
  EXPECT_EQ(GameState, gsSendScore);
  EXPECT_EQ(Country, "France");
}

// A server that takes the connection and never answers holds the exchange for the client's whole
// time limit (1.5 s here): the frames go on meanwhile, input waits, and the answer is the one
// message the Parts give, in the first frame after it.
TEST_F(SendScoreScreens, AStalledServerKeepsTheFramesGoingAndEndsInOneMessage) {
  LoopbackHttpServer Server;
  Server.SetVersionMode(LoopbackHttpServer::TMode::Stall);
  GameEnded(dfMedium, Server.BaseUrl(), std::make_unique<CurlHttpClient>(1000, 1500));
  ReleaseTogether({13});
  ASSERT_NE(F().ScoreExchange, nullptr);
  ASSERT_EQ(GameState, gsHighScores) << "the screens changed before the exchange";
  H->KeyDown(27);  // Esc, given while the server stalls, waits for the answer
  H->KeyUp(27);
  using TClock = std::chrono::steady_clock;
  auto Last = TClock::now();
  TClock::duration Widest{};
  int Frames = 0;
  while (F().ScoreExchange && !F().ScoreExchange->Finished()) {
    H->Step(1);
    const auto Now = TClock::now();
    Widest = std::max(Widest, Now - Last);
    Last = Now;
    ++Frames;
    EXPECT_EQ(GameState, gsHighScores);
    EXPECT_TRUE(H->Messages().Shown.empty());
  }
  const auto WidestMs = std::chrono::duration_cast<std::chrono::milliseconds>(Widest).count();
  RecordProperty("WidestFrameGapMs", static_cast<int>(WidestMs));
  RecordProperty("FramesWhileStalled", Frames);
  EXPECT_LT(WidestMs, 100) << "a frame waited for the server";
  EXPECT_GT(Frames, 10);
  EXPECT_EQ(Server.Targets().size(), 1u) << "the version query only";
  H->Step(1);
  ASSERT_EQ(H->Messages().Shown.size(), 1u);
  EXPECT_EQ(H->Messages().Shown[0].Text, "Can't connect to server!");
  EXPECT_EQ(GameState, gsMainMenu) << "then the Esc that waited";
  H->Step(5);
  EXPECT_EQ(H->Messages().Shown.size(), 1u);
  ExpectEnteredOnce(dfMedium);
}

// The server answers the version query late: the score goes in once, locally and on the server,
// and a good exchange says nothing.
TEST_F(SendScoreScreens, ALateAnswerStillEntersTheScoreOnce) {
  LoopbackHttpServer Server;
  Server.SetAnswer([](const std::string& Target) -> std::optional<std::string> {
    const bool Version = Target.find("?version") != std::string::npos;
    if (Version) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::string Body = Version ? kReply : "OK";
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Body.size()) + "\r\nConnection: close\r\n\r\n" +
           Body;
  });
  GameEnded(dfHard, Server.BaseUrl(), std::make_unique<CurlHttpClient>());
  ClickOn("b_sendscore_yes");
  ASSERT_NE(F().ScoreExchange, nullptr);
  const int Ticks = H->StepUntil([this] { return F().ScoreExchange == nullptr; }, 100000, 10);
  ASSERT_GT(Ticks, 1) << "frames ran while the answer was late";
  ExpectEnteredOnce(dfHard);
  ASSERT_EQ(Server.Submissions().size(), 1u);
  const TScoreEntry Entry{dfHard, "Ann", kScore, Country};
  EXPECT_EQ(TextCodeDecode(Server.Submissions()[0]), SubmissionRecord(Entry, ReplyToken(kReply)));
  EXPECT_TRUE(H->Messages().Shown.empty());
  EXPECT_EQ(GameState, gsHighScores);
}

// Closing while the server stalls does not wait out the client's 10 s.
TEST_F(SendScoreScreens, ClosingAbandonsARunningExchange) {
  LoopbackHttpServer Server;
  Server.SetVersionMode(LoopbackHttpServer::TMode::Stall);
  GameEnded(dfEasy, Server.BaseUrl(), std::make_unique<CurlHttpClient>());
  ReleaseTogether({32});
  ASSERT_NE(F().ScoreExchange, nullptr);
  H->Step(3);
  const auto Start = std::chrono::steady_clock::now();
  F().FormDestroy();
  const auto Ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start).count();
  EXPECT_EQ(F().ScoreExchange, nullptr);
  EXPECT_LT(Ms, 5000);
  EXPECT_TRUE(H->Messages().Shown.empty()) << "an abandoned exchange says nothing";
}

}  // namespace
