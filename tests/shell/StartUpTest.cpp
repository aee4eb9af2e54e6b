// Start-up: the device start and its failure, when the frame timer runs, the keys left free
// for assignment.
#include <gtest/gtest.h>

#include <vector>

#include "harness/GameHarness.h"

namespace {

// Checks what start-up leaves behind: the device and its failure message, the frame timer, the
// default settings and the two sets of keys still free for assignment. SetOf and Range build
// expected key sets, which are compared whole with the form's, so a key wrongly removed or wrongly
// kept both show. Tests that need other settings hold back Create and install OnLoadConfig, which
// runs after the defaults are set and before the free sets are settled.
TKeySet SetOf(std::initializer_list<int> Keys) {
  TKeySet S;
  for (int K : Keys) S.set(static_cast<size_t>(K));
  return S;
}

// Both ends are included, so Range(32, 40) holds nine keys.
TKeySet Range(int From, int To) {
  TKeySet S;
  for (int K = From; K <= To; ++K) S.set(static_cast<size_t>(K));
  return S;
}

const TKeySet kAllChars = Range('0', '9') | Range('A', 'Z');
// Tab, Shift, Ctrl, Insert and Delete, plus the run from Space through the paging keys, End and
// Home to the arrows: 14 keys in all.
const TKeySet kAllSpecial = SetOf({9, 16, 17, 45, 46}) | Range(32, 40);

TEST(StartUp, TimerRunsOnlyWithADeviceAndAnActiveWindow) {
  GameHarness H;
  EXPECT_TRUE(H.Form().DeviceOk());
  EXPECT_TRUE(H.Form().Active()) << "starts active without waiting for a focus event";
  EXPECT_TRUE(H.Form().Timer->Enabled);
  EXPECT_TRUE(H.Messages().Shown.empty());
  H.FocusLost();
  EXPECT_FALSE(H.Form().Timer->Enabled);
  H.FocusGained();
  EXPECT_TRUE(H.Form().Timer->Enabled);
}

TEST(StartUp, MissingArchivesFailTheDevice) {
  THarnessOptions O;
  O.Data = THarnessData::hdNone;
  GameHarness H(O);
  EXPECT_FALSE(H.Form().DeviceOk());
  EXPECT_FALSE(H.Form().Timer->Enabled);
  ASSERT_EQ(H.Messages().Shown.size(), 1u);
  EXPECT_EQ(H.Messages().Shown[0].Text, "Failed to initialize device!");
  EXPECT_EQ(H.Messages().Shown[0].Kind, TMessageKind::mkError);
  EXPECT_TRUE(H.Form().Finished());
  // A failed start both ends the program and reports it to the caller through a nonzero exit code.
  EXPECT_NE(H.Form().ExitCode(), 0);
  // Activation never starts frames without a device.
  H.FocusLost();
  H.FocusGained();
  EXPECT_FALSE(H.Form().Timer->Enabled);
  // Five ticks with no device must draw nothing, even after the focus came back.
  H.Step(5);
  EXPECT_EQ(H.Frames(), 0);
}

TEST(StartUp, TheUpdateArchiveIsCreatedWhenMissing) {
  GameHarness H;
  EXPECT_TRUE(std::filesystem::exists(H.GameDir() / "Data" / "data1.kxq"));
}

TEST(StartUp, DefaultsBeforeTheSettingsFile) {
  THarnessOptions O;
  O.Create = false;
  GameHarness H(O);
  // The settings are globals that outlive a test, so odd values are planted to prove that start-up
  // overwrites leftovers.
  MusicVolume = 7;
  KeyCount = 9;
  // Without this flag the test would pass if the hook, and the checks inside it, never ran.
  bool Seen = false;
  H.Form().OnLoadConfig = [&] {
    Seen = true;
    EXPECT_EQ(MusicVolume, 250);
    EXPECT_EQ(SoundVolume, 250);
    EXPECT_EQ(KeyCount, 4);
    EXPECT_EQ((std::vector<int32_t>(GameKeys.begin(), GameKeys.begin() + 4)), (std::vector<int32_t>{37, 39, 38, 32}));
    EXPECT_EQ(GameKeys, DefaultKeys);
    EXPECT_TRUE(AntialiasOn);
    EXPECT_FALSE(FullScreenOn);
    EXPECT_EQ(ProfileCount, 0);
  };
  H.Create();
  EXPECT_TRUE(Seen);
}

// Name becomes part of the test's name; Chars and Special are the sets that must remain free once
// Keys are configured.
struct TKeysRow {
  const char* Name;
  std::vector<int32_t> Keys;
  TKeySet Chars;
  TKeySet Special;
};

// The plain FreeKeys tests below do not clash with this suite, because gtest registers it under
// the prefix StartUpKeys.
class FreeKeys : public ::testing::TestWithParam<TKeysRow> {};

TEST_P(FreeKeys, ConfiguredKeysLeaveTheFreeSets) {
  THarnessOptions O;
  O.Create = false;
  GameHarness H(O);
  const TKeysRow& R = GetParam();
  H.Form().OnLoadConfig = [&] {
    // The count follows the row, since one row configures five keys rather than the default four.
    KeyCount = static_cast<int32_t>(R.Keys.size());
    for (size_t I = 0; I < R.Keys.size(); ++I) GameKeys[I] = R.Keys[I];
  };
  H.Create();
  EXPECT_EQ(H.Form().FreeCharKeys, R.Chars);
  EXPECT_EQ(H.Form().FreeSpecialKeys, R.Special);
}

// The default keys all come out of the special set, leaving 10 of its 14. In the OutOfRange row,
// 256 + 'A' is 321 and 256 + 32 is 288; cut to a byte they would be 65 and 32, so the full sets
// show that such codes are ignored, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    StartUpKeys, FreeKeys,
    ::testing::Values(
        TKeysRow{"Defaults", {37, 39, 38, 32}, kAllChars, kAllSpecial & ~SetOf({37, 39, 38, 32})},
        TKeysRow{"LettersAndDigits", {65, 90, 48, 57}, kAllChars & ~SetOf({'A', 'Z', '0', '9'}), kAllSpecial},
        // Numpad 1 and F1 share their codes with 'a' and 'p': they are keys of their own.
        TKeysRow{"NumpadAndFunctionKeys", {97, 112, 37, 38}, kAllChars, kAllSpecial & ~SetOf({37, 38})},
        TKeysRow{"TabShiftCtrlInsertDelete", {9, 16, 17, 45, 46}, kAllChars, kAllSpecial & ~SetOf({9, 16, 17, 45, 46})},
        // Pause, punctuation and keys with no character touch neither set.
        TKeysRow{"Unassignable", {19, 59, 186, 222, 13}, kAllChars, kAllSpecial},
        TKeysRow{"OutOfRange", {-1, 256 + 'A', 256 + 32, 100000}, kAllChars, kAllSpecial}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FreeKeys, PauseIsNeverASpecialFreeKey) {
  GameHarness H;
  EXPECT_FALSE(H.Form().FreeSpecialKeys.test(19));
  // Releasing Pause must not add it to a set it was never in.
  H.Form().ReleaseFreeKey(19);
  EXPECT_FALSE(H.Form().FreeSpecialKeys.test(19));
  EXPECT_FALSE(H.Form().FreeCharKeys.test(19));
}

TEST(FreeKeys, TakeAndReleaseAreInverse) {
  GameHarness H;
  for (int32_t K : {65, 55, 9, 46}) {  // all free at start-up
    SCOPED_TRACE(K);
    const TKeySet Chars = H.Form().FreeCharKeys, Special = H.Form().FreeSpecialKeys;
    H.Form().TakeFreeKey(K);
    // Proves that the take changed something; otherwise two calls that do nothing would pass as
    // inverse.
    EXPECT_NE(H.Form().FreeCharKeys.count() + H.Form().FreeSpecialKeys.count(), Chars.count() + Special.count());
    H.Form().ReleaseFreeKey(K);
    EXPECT_EQ(H.Form().FreeCharKeys, Chars);
    EXPECT_EQ(H.Form().FreeSpecialKeys, Special);
  }
}

}  // namespace

namespace {

TEST(StartUp, TheBuiltGameFolderLoadsItsArt) {
  THarnessOptions O;
  O.Data = THarnessData::hdBuilt;
  GameHarness H(O);
  // Stops here on failure, since the image and font counts below mean nothing without a device.
  ASSERT_TRUE(H.Form().DeviceOk()) << "built data in " VEG_GAME_DIR;
  EXPECT_GT(H.Form().Images->Count(), 0);
  EXPECT_GT(H.Form().Fonts->Count(), 0);
  H.Step(3);
  EXPECT_EQ(H.Frames(), 3);
}

}  // namespace
