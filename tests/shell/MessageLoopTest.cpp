// The program's loop around the main window: it ends on a termination signal and after a fatal
// error, the window's events and frames running until then.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "harness/GameHarness.h"

namespace {

// Acts in the Nth frame drawn.
class OnFrame : public TGfxDeviceSubscriber {
 public:
  OnFrame(TGfxDevice* Device, int N, std::function<void()> Act)
      : TGfxDeviceSubscriber(Device), FN(N), FAct(std::move(Act)) {}
  int Frames = 0;
  // The && keeps Frames from rising on other notices, so it counts begun scenes only. The equality
  // runs the action once, inside frame N, while counting goes on; a loop that failed to stop would
  // show as a higher count.
  void HandleNotice(int32_t Code) override {
    if (Code == msgBeginScene && ++Frames == FN) FAct();
  }

 private:
  int FN;
  std::function<void()> FAct;
};

class MessageLoop : public ::testing::Test {
 protected:
  // The termination request outlives a test, so it is cleared before the loop runs. The two
  // callbacks merely count, so a test can tell how the window ended.
  void SetUp() override {
    InstallTerminationHandlers();
    ClearTerminationRequest();
    H.Form().OnSaveConfig = [this] { ++Saves; };
    H.Form().OnOpenPlayLink = [this] { ++PlayLinks; };
  }
  // Signal handlers belong to the whole process; restoring the defaults keeps them from reaching
  // later tests.
  void TearDown() override {
    ClearTerminationRequest();
    for (int Sig : TerminationSignals) std::signal(Sig, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
  }
  GameHarness H;
  int Saves = 0, PlayLinks = 0;
};

class TerminationSignal : public MessageLoop, public ::testing::WithParamInterface<int> {};

TEST_P(TerminationSignal, EndsItAfterTheFrame) {
  const int Signal = GetParam();
  // std::raise returns after the handler has run, so the request is already there in the middle of
  // frame 5, and that frame still completes.
  OnFrame Raise(H.Form().Device.get(), 5, [Signal] { std::raise(Signal); });
  RunMessageLoop(H.Form());
  EXPECT_EQ(Raise.Frames, 5) << "frames ran until the signal";
  EXPECT_TRUE(H.Form().Finished());
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(PlayLinks, 0);
  EXPECT_EQ(H.Form().ExitCode(), 0);
  // A finished window runs no more loops.
  RunMessageLoop(H.Form());
  EXPECT_EQ(Raise.Frames, 5);
  EXPECT_EQ(Saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::ValuesIn(TerminationSignals),
                         [](const auto& Info) { return std::string(sigabbrev_np(Info.param)); });

// The exception leaves a drawing callback and must not escape RunMessageLoop. It ends with one
// message, one save and a nonzero exit code.
TEST_F(MessageLoop, AFatalErrorEndsIt) {
  OnFrame Throw(H.Form().Device.get(), 3, [] { throw std::runtime_error("lost"); });
  RunMessageLoop(H.Form());
  EXPECT_EQ(Throw.Frames, 3);
  EXPECT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(PlayLinks, 0);
  EXPECT_NE(H.Form().ExitCode(), 0);
}

// Of the three endings, this one alone opens the play link, besides saving once and exiting with
// 0.
TEST_F(MessageLoop, TheQuitStateClosesItThroughTheCloseRequest) {
  OnFrame Close(H.Form().Device.get(), 2, [this] {
    GameState = gsQuit;
    H.Form().ShareScreen->Countdown = 0;
    H.Form().Close();
  });
  RunMessageLoop(H.Form());
  EXPECT_TRUE(H.Form().Closed());
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(PlayLinks, 1);
  EXPECT_EQ(H.Form().ExitCode(), 0);
}

}  // namespace
