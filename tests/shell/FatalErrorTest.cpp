// The fatal-error path: whatever throws during start-up, inside a tick or a handler ends the
// game with one box, gsQuit with the countdown at 0, the settings saved (once they were read),
// no play link and no further frame.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "harness/GameHarness.h"

namespace {

// Throws from the device's begin-scene notice, i.e. while a frame is drawn.
class ThrowWhileDrawing : public TGfxDeviceSubscriber {
 public:
  using TGfxDeviceSubscriber::TGfxDeviceSubscriber;
  bool Armed = false;
  bool Foreign = false;  // throw something that is not a std::exception
  int Throws = 0;
  void HandleNotice(int32_t Code) override {
    if (Code != msgBeginScene || !Armed) return;
    ++Throws;
    if (Foreign) throw 42;
    throw std::runtime_error("texture vanished");
  }
};

struct TFatalRow {
  const char* Name;
  bool Foreign;
  const char* Text;
};

class FatalWhileDrawing : public ::testing::TestWithParam<TFatalRow> {};

TEST_P(FatalWhileDrawing, OneBoxSettingsSavedLoopEnds) {
  GameHarness H;
  int Saves = 0, PlayLinks = 0;
  H.Form().OnSaveConfig = [&] { ++Saves; };
  H.Form().OnOpenPlayLink = [&] { ++PlayLinks; };
  ThrowWhileDrawing Thrower(H.Form().Device.get());
  Thrower.Foreign = GetParam().Foreign;
  H.Step(3);
  Thrower.Armed = true;
  H.Step(10);

  EXPECT_EQ(Thrower.Throws, 1) << "no frame after the error";
  EXPECT_EQ(H.States().size(), 4u) << "the harness stops stepping a finished game";
  ASSERT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(H.Messages().Shown[0].Caption, "I'm sorry: Fatal Error");
  EXPECT_EQ(H.Messages().Shown[0].Text, GetParam().Text);
  EXPECT_EQ(H.Messages().Shown[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(GameState, gsQuit);
  EXPECT_EQ(H.Form().ShareScreen->Countdown, 0);
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(PlayLinks, 0);
  EXPECT_TRUE(H.Form().Finished());
  EXPECT_TRUE(H.Form().FatalError());
  EXPECT_FALSE(H.Form().Timer->Enabled);
  EXPECT_NE(H.Form().ExitCode(), 0);

  // Nothing after it reaches the game, and nothing brings a second box.
  H.CloseRequest();
  H.FocusLost();
  H.Form().Fatal("again");
  EXPECT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(PlayLinks, 0);
  EXPECT_FALSE(H.Form().Closed());
}

INSTANTIATE_TEST_SUITE_P(ThrownKinds, FatalWhileDrawing,
                         ::testing::Values(TFatalRow{"StdException", false, "texture vanished"},
                                           TFatalRow{"AnythingElse", true, "Unknown error"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A song loader that runs out of memory: start-up fails after the settings were read.
class ExhaustedSound : public RecordingSound {
 public:
  Handle LoadSong(const std::string&) override { throw std::bad_alloc(); }
};

struct TStartUpRow {
  const char* Name;
  bool SettingsRead;  // the throw comes after the settings file was read
};

// Start-up is under the fatal path as well: the box, exit code 1, and the settings saved only
// once they were read (saving the defaults over the player's file would lose it).
TEST(FatalError, AnExceptionDuringStartUpTakesTheFatalPath) {
  for (const TStartUpRow Row : {TStartUpRow{"before the settings", false}, TStartUpRow{"after them", true}}) {
    SCOPED_TRACE(Row.Name);
    THarnessOptions O;
    O.Create = false;
    GameHarness H(O);
    int Saves = 0;
    H.Form().OnSaveConfig = [&] { ++Saves; };
    if (Row.SettingsRead)
      H.Form().Services.Sound = std::make_unique<ExhaustedSound>();
    else
      H.Form().OnLoadConfig = [] { throw std::bad_alloc(); };
    EXPECT_EQ(RunGame(H.Form()), 1);
    ASSERT_EQ(H.Messages().Shown.size(), 1u);
    EXPECT_EQ(H.Messages().Shown[0].Caption, "I'm sorry: Fatal Error");
    EXPECT_EQ(H.Messages().Shown[0].Text, std::bad_alloc().what());
    EXPECT_EQ(Saves, Row.SettingsRead ? 1 : 0);
    EXPECT_FALSE(H.Form().Device->Initialized()) << "closed down";
  }
}

TEST(FatalError, AFailingSaveDoesNotStopTheShutdown) {
  GameHarness H;
  H.Form().OnSaveConfig = [] { throw std::runtime_error("read-only folder"); };
  H.Form().Fatal("first");
  EXPECT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_TRUE(H.Form().Finished());
  H.Form().FormDestroy();
  EXPECT_FALSE(H.Form().Device->Initialized());
}

// Throws in the handlers: a state procedure run from a frame, from a window event.
struct THandlerRow {
  const char* Name;
  TStateCall Throwing;
  void (*Trigger)(GameHarness&);
};

TEST(FatalError, EveryHandlerIsGuarded) {
  const THandlerRow Rows[] = {
      {"frame procedure", TStateCall::scFrame, [](GameHarness& H) { H.Step(1); }},
      {"focus loss in play", TStateCall::scEnter,
       [](GameHarness& H) {
         GameState = gsPlaying;
         H.FocusLost();
       }},
      {"close box on a menu", TStateCall::scLeave,
       [](GameHarness& H) {
         GameState = gsMainMenu;
         H.CloseRequest();
       }},
  };
  for (const THandlerRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    GameHarness H;
    int Saves = 0;
    H.Form().OnSaveConfig = [&] { ++Saves; };
    H.Step(1);
    const TStateCall Throwing = R.Throwing;
    H.Form().OnStateCall = [Throwing](TStateCall Call, uint8_t) {
      if (Call == Throwing) throw std::logic_error("broken handler");
    };
    R.Trigger(H);
    ASSERT_EQ(H.Messages().Shown.size(), 1u);
    EXPECT_EQ(H.Messages().Shown[0].Text, "broken handler");
    EXPECT_EQ(GameState, gsQuit);
    EXPECT_EQ(Saves, 1);
    EXPECT_TRUE(H.Form().Finished());
  }
}

}  // namespace

#include "gui/GuiButton.h"

namespace {

TEST(FatalError, AClickHandlerIsGuardedToo) {
  GameHarness H;
  int Saves = 0;
  H.Form().OnSaveConfig = [&] { ++Saves; };
  H.Form().GuiBase->Taskbar()->Bounds = TRect{0, 0, 800, 600};
  auto* Button = TGuiControl::Create<TGuiButton>(H.Form().GuiBase->Taskbar());
  Button->Bounds = TRect{10, 20, 100, 44};
  int Clicks = 0;
  Button->OnClick = [&](TGuiControl*) {
    ++Clicks;
    throw std::runtime_error("menu handler failed");
  };
  H.Step(1);
  H.Click(50, 30);
  EXPECT_EQ(Clicks, 1);
  ASSERT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(H.Messages().Shown[0].Text, "menu handler failed");
  EXPECT_EQ(GameState, gsQuit);
  EXPECT_EQ(Saves, 1);
  H.Click(50, 30);
  EXPECT_EQ(Clicks, 1) << "nothing reaches the GUI after the error";
}

}  // namespace
