// The game's own message panel, for a desktop that shows no box: drawn over the frozen frame
// with its caption, text and OK button, answered by OK, Enter, Space or Esc, with nothing else
// of the game running while it is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/GameHarness.h"
#include "shell/MessagePanel.h"
#include "support/Pixels.h"

namespace {

constexpr const char* kCaption = "Veglantis";
constexpr const char* kText = "Can't connect to server!";

class MessagePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    F().EnterState(gsMainMenu);
    H.Step(20);
    H.Messages().Result = false;  // the desktop shows no box
    Frozen = ReadFrame(*F().Device);
    ASSERT_GT(Frozen.Width, 0);
    H.ClearTraces();
  }
  TForm1& F() { return H.Form(); }
  // The panel the form shows for this text, laid out as the form lays it out.
  TMessagePanel Layout() {
    return TMessagePanel(kCaption, kText, *F().Fonts->FindFont("font_buttons"), nullptr, TPoint{}, TPoint{});
  }
  // Pixels of R close to Colour.
  int32_t Near(const TFrame& Fr, const TRect& R, TColorWord Colour) {
    return R.Right - R.Left > 0 ? (R.Right - R.Left) * (R.Bottom - R.Top) - Fr.CountOtherThan(R, Colour, 24) : 0;
  }

  GameHarness H{THarnessOptions{.Data = THarnessData::hdBuilt}};
  TFrame Frozen;
  uint64_t Presents = 0;
};

TEST_F(MessagePanelTest, ShowsOverTheFrozenFrameWithItsTextAndAnswersToEachOfItsKeysAndOk) {
  const TMessagePanel P = Layout();
  const TRect Box = P.Box(), Ok = P.OkButton();
  ASSERT_LT(Box.Left, Ok.Left);
  struct Case {
    const char* Name;
    std::function<void(TWindowEvents&)> Answer;
  };
  const auto Key = [](uint16_t K) {
    return [K](TWindowEvents& E) {
      E.KeyDown(K, 0);
      E.KeyUp(K, 0);
    };
  };
  const Case Cases[] = {
      {"Enter", Key(13)},
      {"Space", Key(32)},
      {"Esc", Key(27)},
      {"a click on OK",
       [&](TWindowEvents& E) {
         const int32_t X = (Ok.Left + Ok.Right) / 2, Y = (Ok.Top + Ok.Bottom) / 2;
         E.MouseMove(0, X, Y);
         E.MouseDown(TMouseButton::mbLeft, ssLeft, X, Y);
         E.Click();
         E.MouseUp(TMouseButton::mbLeft, 0, X, Y);
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    H.PanelWaits = 0;
    TFrame Shown;
    H.PanelInput.push_back([&](TWindowEvents&) {
      Shown = ReadFrame(*F().Device);
      EXPECT_TRUE(H.Calls.empty()) << "nothing of the game ran";
    });
    H.PanelInput.push_back(C.Answer);
    const float StateTime = F().StateTime;
    const uint32_t Tick = LastTick;
    F().ShowMessage(TMessageKind::mkInformation, kCaption, kText);
    EXPECT_EQ(H.PanelWaits, 2) << "answered at the second wait";
    EXPECT_TRUE(H.PanelInput.empty());
    ASSERT_EQ(H.Messages().Shown.size(), 1u) << "the desktop was asked first";
    H.Messages().Shown.clear();

    // The panel, its caption in yellow, its text in white, over the frame that stood still.
    ASSERT_GT(Shown.Width, 0);
    EXPECT_GT(CompareFrames(Shown, Frozen, 0).Count, 10000);
    EXPECT_EQ(Shown.At(20, 20), Frozen.At(20, 20)) << "the frame around the panel";
    EXPECT_GT(Near(Shown, TRect{Box.Left, Box.Top, Box.Right, Box.Top + 40}, 0xFF70E0FFu), 20) << "the caption";
    EXPECT_GT(Near(Shown, TRect{Box.Left + 10, Box.Top + 50, Box.Right - 10, Ok.Top - 4}, 0xFFFFFFFFu), 50)
        << "the text";
    EXPECT_GT(Near(Shown, Ok, 0xFFFFFFFFu), 10) << "OK on the button";
    const TFrameDiff Back = CompareFrames(ReadFrame(*F().Device), Frozen, 0);
    EXPECT_EQ(Back.Count, 0) << "the frame without the panel: " << DiffText(Back);
    EXPECT_TRUE(H.Calls.empty());
    EXPECT_EQ(F().StateTime, StateTime);
    EXPECT_EQ(LastTick, Tick);
  }
}

// What does not answer it: a click beside OK, a right click on it, another key, and the release
// of a key pressed before the panel came up. The window's close request waits for the game.
TEST_F(MessagePanelTest, OnlyItsAnswersCloseItAndTheWindowsEventsWaitForTheGame) {
  const TMessagePanel P = Layout();
  const TRect Ok = P.OkButton();
  const int32_t X = (Ok.Left + Ok.Right) / 2, Y = (Ok.Top + Ok.Bottom) / 2;
  H.KeyDown(13);  // held when the panel comes up
  H.PanelInput = {
      [&](TWindowEvents& E) {
        E.KeyUp(13, 0);
        E.MouseDown(TMouseButton::mbLeft, ssLeft, Ok.Left - 30, Y);
        E.MouseUp(TMouseButton::mbLeft, 0, X, Y);  // pressed beside OK, released on it
        E.MouseDown(TMouseButton::mbRight, ssRight, X, Y);
        E.MouseUp(TMouseButton::mbRight, 0, X, Y);
        E.KeyDown(65, 0);
        E.KeyUp(65, 0);
        E.CloseRequest();
      },
      [&](TWindowEvents& E) {
        EXPECT_EQ(GameState, gsMainMenu) << "the close request waits";
        Presents = F().Device->Presents();
        E.Exposed();
      },
      [&](TWindowEvents& E) {
        EXPECT_EQ(F().Device->Presents(), Presents + 1) << "painted again after the expose";
        E.KeyDown(13, 0);
        E.KeyUp(13, 0);
      },
  };
  F().ShowMessage(TMessageKind::mkInformation, kCaption, kText);
  EXPECT_EQ(H.PanelWaits, 3);
  EXPECT_EQ(GameState, gsExitGame) << "the close request, handed on after the panel";
}

// The score exchange's failure reaches the player through the panel too, and the game goes on.
TEST_F(MessagePanelTest, TheConnectFailureComesInThePanelWhenTheDesktopShowsNone) {
  F().ScoreExchange = std::make_unique<TScoreExchange>("", TScoreEntry{}, *F().Services.Http);  // no address
  ASSERT_TRUE(H.AwaitScoreExchange());
  H.PanelInput.push_back([](TWindowEvents& E) {
    E.KeyDown(32, 0);
    E.KeyUp(32, 0);
  });
  H.Step(1);
  EXPECT_EQ(H.PanelWaits, 1);
  ASSERT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(H.Messages().Shown[0].Text, kText);
  EXPECT_EQ(F().ScoreExchange, nullptr);
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_FALSE(F().FatalError());
}

}  // namespace
