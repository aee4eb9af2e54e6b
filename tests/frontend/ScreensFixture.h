// The game over the built data, on one screen at a time: states entered directly, clicks on
// named controls, keys as the window delivers them, and no screen control the game looks up
// may be missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frontend/MenuScreens.h"
#include "gui/GuiControl.h"
#include "harness/GameHarness.h"

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { EXPECT_EQ(GuiLookupMisses(), 0) << "a screen control the game looks up is missing"; }

  void Restart() {
    H.reset();  // one main window at a time
    THarnessOptions O;
    O.Data = THarnessData::hdBuilt;
    H = std::make_unique<GameHarness>(O);
    ASSERT_TRUE(H->Form().DeviceOk());
    H->Step(1);
    ResetGuiLookupMisses();
  }

  TForm1& F() { return H->Form(); }

  // One frame lays the screens out, then a left click on the middle of the control.
  void ClickOn(const std::string& Name) {
    H->Step(1);
    TGuiControl* C = FindGuiControl(Name);
    ASSERT_NE(C, nullptr) << Name;
    const TRect R = C->GetAbsoluteRect();
    H->Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }

  // Every key released between two ticks, then the tick that sees them.
  void ReleaseTogether(const std::vector<uint16_t>& Keys) {
    for (uint16_t K : Keys) H->KeyDown(K);
    for (uint16_t K : Keys) H->KeyUp(K);
    H->Step(1);
  }

  // How often the click effect played since the last ClearEvents.
  int Checks() const {
    const auto Played = H->Sound().EffectsPlayed();
    return static_cast<int>(std::count_if(Played.begin(), Played.end(), [](const std::string& F) {
      return F.size() >= 9 && F.compare(F.size() - 9, 9, "check.wav") == 0;
    }));
  }

  std::unique_ptr<GameHarness> H;
};
