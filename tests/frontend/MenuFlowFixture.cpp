/*
 * Runs each menu test on a complete game and fails it if a screen control or asset lookup missed.
 * SetUp and any later Restart build the game the same way and zero both miss counters, so TearDown
 * judges only the last game built. ClickOn and Release run the frames their input needs, while
 * Type runs none: the caller must step afterwards.
 */
#include "frontend/MenuFlowFixture.h"

#include "assets/LookupMisses.h"
#include "frontend/MenuScreens.h"

void MenuFlow::SetUp() { Restart(); }

void MenuFlow::Restart() {
  H.reset();
  THarnessOptions O;
  O.Data = THarnessData::hdBuilt;
  O.Create = false;
  H = std::make_unique<GameHarness>(O);
  // Zeroed before Create, so lookups made while the game is being built count as well.
  ResetGuiLookupMisses();
  ResetLookupMisses();
  H->Sound().RequireFiles = true;  // effects and songs load only from the game folder's files
  H->Create();
  ASSERT_TRUE(F().DeviceOk());
  H->Step(1);
  H->ClearTraces();
}

void MenuFlow::TearDown() {
  EXPECT_EQ(GuiLookupMisses(), 0) << "a screen control the game looks up is missing";
  std::string Missed;
  for (const std::string& N : LookupMissNames()) Missed += " [" + N + "]";
  EXPECT_EQ(LookupMisses(), 0) << "the data set lacks" << Missed;
}

std::vector<std::string> MenuFlow::VisibleScreens() const {
  std::vector<std::string> Out;
  TGuiControl* Root = H->Form().GuiBase->Taskbar();
  // Only direct children of the taskbar are listed, so a visible control inside a screen never
  // appears.
  for (int32_t I = 0; I < Root->ChildCount(); ++I)
    if (TGuiControl* C = Root->GetChild(I); C && C->Visible()) Out.push_back(C->Name);
  return Out;
}

void MenuFlow::ClickOn(const std::string& Name) {
  H->Step(1);  // a frame lays the screens out before the pointer can reach them
  TGuiControl* C = FindGuiControl(Name);
  ASSERT_NE(C, nullptr) << Name;
  const TRect R = C->GetAbsoluteRect();
  H->Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

void MenuFlow::Release(uint16_t Key) {
  H->KeyDown(Key);
  H->KeyUp(Key);
  H->Step(1);
}

void MenuFlow::Type(const std::string& Text) {
  for (char C : Text) H->KeyPress(static_cast<uint8_t>(C));
}

void MenuFlow::FromLogoWithoutProfiles() {
  ASSERT_EQ(GameState, gsLogo);
  ASSERT_EQ(ProfileCount, 0);
  // The limit of 1000 steps turns logos that never end into a failure instead of a hang.
  ASSERT_GT(H->StepUntil([] { return GameState != gsLogo; }, 1000), 0);
}

std::vector<std::string> MenuFlow::EffectsPlayed() const { return H->Sound().EffectsPlayed(); }

void MenuFlow::SetProfiles(const std::vector<std::string>& Names, int32_t Current) {
  for (size_t I = 0; I < Names.size(); ++I) F().ProfileNames[I] = Names[I];
  ProfileCount = static_cast<int32_t>(Names.size());
  ProfileIndex = Current;
  PlayerName = Names.empty() ? "" : Names[static_cast<size_t>(Current)];
}
