// The options screens over the built screen file: volume steps with their buttons, the window
// mode and filtering toggles, the game keys with the free key sets, and the settings file
// written whenever the options menu is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/ConfigFile.h"
#include "frontend/Options.h"
#include "frontend/ScreensFixture.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiGauge.h"

namespace {

// A control that is not found yields -1 or "<missing>", values no expectation here asks for, so a
// lost gauge, button glyph or key box fails a comparison instead of dereferencing null. Enabled
// gives false for both an absent and a disabled control.
class OptionsScreens : public ScreensTest {
 protected:
  bool Enabled(const char* Name) {
    TGuiControl* C = FindGuiControl(Name);
    return C && C->Enabled();
  }
  int32_t Theta(const char* Name) {
    TGuiGauge* G = FindGui<TGuiGauge>(Name);
    return G ? G->Theta : -1;
  }
  // The glyph is how a toggle shows its setting: 0 for on, 1 for off. Each read also checks that
  // the clicked and disabled pictures are the same as the normal one, so the setting stays
  // readable in every button state.
  int32_t Glyph(const char* Name) {
    TGuiButton* B = FindGui<TGuiButton>(Name);
    if (!B) return -1;
    EXPECT_EQ(B->ClickedGlyph, B->NormalGlyph);
    EXPECT_EQ(B->DisabledGlyph, B->NormalGlyph);
    return B->NormalGlyph;
  }
  std::string EditText(size_t I) {
    TGuiEdit* E = FindGui<TGuiEdit>(KeyEditNames[I]);
    return E ? E->Text() : "<missing>";
  }
};

// Music picks which volume, gauge and pair of buttons the row works on. MinEnabled and MaxEnabled
// are the button states after the last click; the states before it follow from Start.
struct TVolumeRow {
  const char* Name;
  bool Music;
  int32_t Start;
  const char* Button;
  int Clicks;
  int32_t End;
  bool MinEnabled;
  bool MaxEnabled;
};

TEST_F(OptionsScreens, VolumesStepByTwentyFive) {
  // A step is 25 and the result is held within 0 to 250. So 240 goes up to 250 rather than 265,
  // and 10 goes down to 0 rather than -15. Ten steps from 250 land exactly on 0, and two from 200
  // pass 225 to reach 250.
  const TVolumeRow Rows[] = {
      {"music down from the top", true, 250, "b_sound_musicmin", 1, 225, true, true},
      {"music down to nothing", true, 25, "b_sound_musicmin", 1, 0, false, true},
      {"ten steps from the top reach nothing", true, 250, "b_sound_musicmin", 10, 0, false, true},
      {"music up from nothing", true, 0, "b_sound_musicmax", 1, 25, true, true},
      {"a loaded 240 steps to the top", true, 240, "b_sound_musicmax", 1, 250, true, false},
      {"a loaded 10 steps to nothing", true, 10, "b_sound_musicmin", 1, 0, false, true},
      {"music up to the top", true, 225, "b_sound_musicmax", 1, 250, true, false},
      {"effects down from the top", false, 250, "b_sound_fxmin", 1, 225, true, true},
      {"effects down to nothing", false, 25, "b_sound_fxmin", 1, 0, false, true},
      {"effects up to the top", false, 200, "b_sound_fxmax", 2, 250, true, false},
      {"effects from 240", false, 240, "b_sound_fxmax", 1, 250, true, false},
  };
  for (const TVolumeRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    // The reference lets one loop body drive either volume; the other one is parked at 100, so a
    // button wired to the wrong volume is noticed.
    int32_t& Volume = R.Music ? MusicVolume : SoundVolume;
    const char* Bar = R.Music ? "bar_music" : "bar_fx";
    const char* Min = R.Music ? "b_sound_musicmin" : "b_sound_fxmin";
    const char* Max = R.Music ? "b_sound_musicmax" : "b_sound_fxmax";
    (R.Music ? SoundVolume : MusicVolume) = 100;
    Volume = R.Start;
    // The volume has to be written before the screen is entered, because the gauge and the buttons
    // are read straight afterwards, with no tick between.
    F().EnterState(gsSound);
    EXPECT_EQ(Theta(Bar), R.Start);
    EXPECT_EQ(Enabled(Min), R.Start > 0);
    EXPECT_EQ(Enabled(Max), R.Start < 250);
    // Events from starting the game and entering the screen are dropped here, so the counts below
    // belong to the clicks alone.
    H->Sound().ClearEvents();
    for (int I = 0; I < R.Clicks; ++I) ClickOn(R.Button);
    EXPECT_EQ(Volume, R.End);
    EXPECT_EQ(Theta(Bar), R.End);
    EXPECT_EQ(Enabled(Min), R.MinEnabled);
    EXPECT_EQ(Enabled(Max), R.MaxEnabled);
    EXPECT_EQ((R.Music ? SoundVolume : MusicVolume), 100) << "the other volume stays";
    EXPECT_EQ(Checks(), R.Clicks);
    const auto SongVolumes = H->Sound().EventsOf(RecordingSound::TEventKind::SongVolume);
    if (R.Music) {
      // Ten clicks must give 30 events. The assertion also guards the loop below: with fewer than
      // three events the unsigned size() - 3 would wrap around. Only the last three are compared,
      // since earlier clicks set volumes in between.
      ASSERT_EQ(SongVolumes.size(), static_cast<size_t>(3 * R.Clicks)) << "all three songs, each click";
      for (size_t I = SongVolumes.size() - 3; I < SongVolumes.size(); ++I) EXPECT_EQ(SongVolumes[I].Volume, R.End);
    } else {
      EXPECT_TRUE(SongVolumes.empty()) << "effects touch no song";
      const auto Effects = H->Sound().EventsOf(RecordingSound::TEventKind::PlayEffect);
      ASSERT_FALSE(Effects.empty());
      // The effect volume has to change before the click is played. In the row that goes from 25
      // to 0 the click is still recorded, at volume 0.
      EXPECT_EQ(Effects.back().Volume, std::min(R.End, 250)) << "the click sounds at the new volume";
    }
  }
}

struct TEscRow {
  uint8_t State;
  uint8_t After;
};

TEST_F(OptionsScreens, EscGoesBackAndOtherKeysDoNothing) {
  const TEscRow Rows[] = {
      {gsOptions, gsMainMenu}, {gsSound, gsOptions}, {gsGraphics, gsOptions}, {gsControls, gsOptions}};
  for (const TEscRow& R : Rows) {
    SCOPED_TRACE(int(R.State));
    Restart();
    F().EnterState(R.State);
    H->Step(1);
    // Enter (13) and Space (32) are released in the same tick, and neither may leave the screen.
    ReleaseTogether({13, 32});
    EXPECT_EQ(GameState, R.State);
    H->Sound().ClearEvents();
    ReleaseTogether({27});
    EXPECT_EQ(GameState, R.After);
    // Esc plays the click effect once, just as a button does.
    EXPECT_EQ(Checks(), 1);
  }
}

// The save belongs to leaving gsOptions, not to leaving a sub-screen. Going to sound makes it 1
// and coming back adds nothing; graphics and controls bring it to 3, and the step to the main menu
// to 4.
TEST_F(OptionsScreens, LeavingTheOptionsMenuAlwaysWritesTheSettings) {
  int Saves = 0;
  // The counter takes the place of the handler that was set, so this test looks only at when a
  // save is asked for. The next test keeps the handler and reads the file.
  F().OnSaveConfig = [&] { ++Saves; };
  F().EnterState(gsOptions);
  ClickOn("b_options_sound");
  EXPECT_EQ(GameState, gsSound);
  EXPECT_EQ(Saves, 1) << "also on the way into a sub-screen";
  ClickOn("b_sound_back");
  EXPECT_EQ(Saves, 1);
  for (const char* Sub : {"b_options_graphics", "b_options_controls"}) {
    ClickOn(Sub);
    ReleaseTogether({27});
    EXPECT_EQ(GameState, gsOptions);
  }
  EXPECT_EQ(Saves, 3);
  ClickOn("b_options_back");
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(Saves, 4);
}

TEST_F(OptionsScreens, TheWrittenFileHoldsTheNewVolumes) {
  const std::filesystem::path File = H->GameDir() / ConfigFileName;
  // With any earlier file gone, whatever is loaded at the end was written during this test.
  std::filesystem::remove(File);
  MusicVolume = 250;
  F().EnterState(gsOptions);
  // This click already saves once, with the volume still at 250. The 225 read back at the end
  // therefore proves that the later save, on the way to the main menu, replaced the first.
  ClickOn("b_options_sound");
  ClickOn("b_sound_musicmin");
  ClickOn("b_sound_back");
  ClickOn("b_options_back");
  TConfigValues Read;
  ASSERT_TRUE(LoadConfigFile(File, Read));
  EXPECT_EQ(Read.MusicVolume, 225);
}

// Each setting lives in two places, the device or canvas and a global flag, and a click has to
// change both together with the glyph. GetWindowed is the opposite of FullScreenOn.
TEST_F(OptionsScreens, FullScreenAndAntialiasToggle) {
  ASSERT_TRUE(F().Device->GetWindowed());
  // Canvas and flag are set to agree before the screen is entered, since the first glyphs are read
  // right after entering.
  F().MyCanvas->SetAntialias(true);
  FullScreenOn = false;
  AntialiasOn = true;
  F().EnterState(gsGraphics);
  EXPECT_EQ(Glyph("b_fullscreen"), 1) << "off";
  EXPECT_EQ(Glyph("b_antialias"), 0) << "on";
  H->Sound().ClearEvents();
  ClickOn("b_fullscreen");
  EXPECT_FALSE(F().Device->GetWindowed());
  EXPECT_TRUE(FullScreenOn);
  EXPECT_EQ(Glyph("b_fullscreen"), 0);
  ClickOn("b_fullscreen");
  EXPECT_TRUE(F().Device->GetWindowed());
  EXPECT_FALSE(FullScreenOn);
  EXPECT_EQ(Glyph("b_fullscreen"), 1);
  ClickOn("b_antialias");
  EXPECT_FALSE(F().MyCanvas->GetAntialias());
  EXPECT_FALSE(AntialiasOn);
  EXPECT_EQ(Glyph("b_antialias"), 1);
  ClickOn("b_antialias");
  EXPECT_TRUE(F().MyCanvas->GetAntialias());
  EXPECT_EQ(Glyph("b_antialias"), 0);
  EXPECT_EQ(Checks(), 4);
}

// Keys.

// Free sets as the controls screen must leave them: A-Z, 0-9 and the special keys, less Keys.
void ExpectFreeSets(TForm1& F, const std::vector<int32_t>& Keys) {
  // All 256 codes are checked in both sets, so a stray bit fails as well as a missing one. With 37
  // bound, for example, 37 must be in neither set, while 65 must be in the character set only.
  for (int32_t K = 0; K < 256; ++K) {
    const bool Bound = std::find(Keys.begin(), Keys.end(), K) != Keys.end();
    const bool Char = (K >= '0' && K <= '9') || (K >= 'A' && K <= 'Z');
    // Tab, Shift, Ctrl, the run from Space to the Down arrow (32 to 40), Insert and Delete. No
    // code is both Char and Special, so a key can be free in one set at most.
    const bool Special = K == 9 || K == 16 || K == 17 || (K >= 32 && K <= 40) || K == 45 || K == 46;
    EXPECT_EQ(F.FreeCharKeys.test(static_cast<size_t>(K)), Char && !Bound) << "char " << K;
    EXPECT_EQ(F.FreeSpecialKeys.test(static_cast<size_t>(K)), Special && !Bound) << "special " << K;
  }
}

// Returns a copy, so a result kept from before a click does not follow later changes to GameKeys.
std::vector<int32_t> FourKeys() { return {GameKeys[0], GameKeys[1], GameKeys[2], GameKeys[3]}; }

struct TCaptureRow {
  const char* Name;
  size_t Edit;
  uint16_t Down;   // key-down code
  uint8_t Press;   // key-press character, 0 for none
  const char* Text;  // the box's text after the key ("" still waiting)
  int32_t Key;       // its game key once the screen is left
};

TEST_F(OptionsScreens, KeyBoxesCaptureOnlyFreeKeys) {
  // Letters and digits are taken from the key press, special keys from the key down. Code 65 with
  // 'a' is stored as 65 and shown as "A". In the refused rows the text stays empty and Key is the
  // box's old key, which returns when the screen is left.
  const TCaptureRow Rows[] = {
      {"a letter by its key press", 0, 65, 'a', "A", 65},
      {"a digit", 3, 53, '5', "5", 53},
      {"a special key by its key down", 2, 9, 0, "Tab", 9},
      {"the box's own key again", 0, 37, 0, "Left", 37},
      {"a key another box holds is refused", 0, 39, 0, "", 37},
      {"Pause cannot be bound", 1, 19, 0, "", 39},
      {"a function key has no name", 1, 112, 0, "", 39},
      {"punctuation is no character key", 2, 186, ';', "", 38},
      {"a lower-case code is no letter", 2, 97, 0, "", 38},
  };
  for (const TCaptureRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    // The boxes run Left, Right, Up, Space, so the codes are not in numeric order: 37, 39, 38, 32.
    GameKeys[0] = 37, GameKeys[1] = 39, GameKeys[2] = 38, GameKeys[3] = 32;
    F().EnterState(gsControls);
    EXPECT_EQ(EditText(0), "Left");
    EXPECT_EQ(EditText(1), "Right");
    EXPECT_EQ(EditText(2), "Up");
    EXPECT_EQ(EditText(3), "Space");
    ExpectFreeSets(F(), {37, 39, 38, 32});
    // Taken before the click, so that only the edited slot has to be replaced below and the other
    // three are checked for staying as they were.
    std::vector<int32_t> Want = FourKeys();
    // Clicking empties the box and frees its key while it waits. That is why the row pressing 37
    // in the first box succeeds, while 39, still held by the second box, is refused.
    ClickOn(KeyEditNames[R.Edit]);
    EXPECT_EQ(EditText(R.Edit), "") << "waiting";
    H->KeyDown(R.Down);
    if (R.Press) H->KeyPress(R.Press);
    H->KeyUp(R.Down);
    EXPECT_EQ(EditText(R.Edit), R.Text);
    H->Step(1);
    ClickOn("b_controls_back");
    EXPECT_EQ(GameState, gsOptions);
    Want[R.Edit] = R.Key;
    EXPECT_EQ(FourKeys(), Want);
    ExpectFreeSets(F(), Want);
  }
}

// A waiting box has no key in the free-set sense, yet GameKeys must not lose one when the player
// leaves early. Leaving has to bind the old key again and take it out of the free set.
TEST_F(OptionsScreens, LeavingWhileABoxWaitsKeepsItsKeyBound) {
  F().EnterState(gsControls);
  ClickOn("spec1");
  EXPECT_TRUE(F().FreeSpecialKeys.test(37)) << "the waiting box gave its key back";
  ReleaseTogether({27});
  EXPECT_EQ(GameState, gsOptions);
  EXPECT_EQ(GameKeys[0], 37);
  ExpectFreeSets(F(), {37, 39, 38, 32});
  // Another box cannot take it afterwards.
  F().LeaveState(gsOptions);
  F().EnterState(gsControls);
  EXPECT_EQ(EditText(0), "Left");
  ClickOn("spec2");
  H->KeyDown(37);
  H->KeyUp(37);
  // Box one holds 37 again after the return, so the second box refuses it and goes on waiting. Esc
  // then restores the second box's own 39 in the same way.
  EXPECT_EQ(EditText(1), "");
  ReleaseTogether({27});
  EXPECT_EQ(FourKeys(), (std::vector<int32_t>{37, 39, 38, 32}));
}

// A second box clicked before any frame has drawn the first one again: the first box holds
// its key again at once, so a key pressed in the same tick cannot go to both.
TEST_F(OptionsScreens, ASecondBoxClickedInTheSameTickCannotTakeTheFirstBoxesKey) {
  F().EnterState(gsControls);
  ClickOn("spec1");
  EXPECT_EQ(EditText(0), "") << "waiting";
  TGuiControl* Second = FindGuiControl("spec2");
  ASSERT_NE(Second, nullptr);
  const TRect R = Second->GetAbsoluteRect();
  // Clicked through the harness and not with ClickOn, which starts with a tick and would let a
  // frame pass between the two clicks.
  H->Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  EXPECT_EQ(EditText(0), "Left");
  EXPECT_EQ(EditText(1), "") << "waiting";
  H->KeyDown(37);
  H->KeyUp(37);
  EXPECT_EQ(EditText(1), "") << "Left is bound to the first box";
  H->Step(1);
  ClickOn("b_controls_back");
  EXPECT_EQ(FourKeys(), (std::vector<int32_t>{37, 39, 38, 32}));
  ExpectFreeSets(F(), FourKeys());
}

TEST_F(OptionsScreens, EnteringRebuildsFreeSetsThatWentWrong) {
  GameKeys[0] = 65, GameKeys[1] = 66, GameKeys[2] = 9, GameKeys[3] = 48;
  // Both sets are made wrong in opposite ways, one full and one empty. Entering must therefore
  // work them out from GameKeys and not adjust what it finds.
  F().FreeCharKeys.set();
  F().FreeSpecialKeys.reset();
  F().EnterState(gsControls);
  ExpectFreeSets(F(), {65, 66, 9, 48});
  EXPECT_EQ(EditText(2), "Tab");
  EXPECT_EQ(EditText(3), "0");
}

TEST_F(OptionsScreens, DefaultKeysComeBackAtOnce) {
  GameKeys[0] = 65, GameKeys[1] = 66, GameKeys[2] = 67, GameKeys[3] = 68;
  F().EnterState(gsControls);
  EXPECT_EQ(EditText(0), "A");
  ClickOn("spec4");  // one box waiting when the defaults come
  H->Sound().ClearEvents();
  ClickOn("b_controls_default");
  EXPECT_EQ(Checks(), 1);
  // Read while the controls screen is still open, so the defaults do not wait for the screen to be
  // left as a captured key may.
  EXPECT_EQ(FourKeys(), (std::vector<int32_t>{37, 39, 38, 32})) << "the game keys change at once";
  for (size_t I = 0; I < 4; ++I) EXPECT_EQ(EditText(I), (std::vector<std::string>{"Left", "Right", "Up", "Space"})[I]);
  ExpectFreeSets(F(), {37, 39, 38, 32});
  // The defaults cannot be captured again, the replaced keys can.
  ClickOn("spec1");
  // Up (38) is held by the third box again, so it is refused and the first box keeps waiting. The
  // B that follows goes into the same box, because the defaults took 66 out of use and made it
  // free.
  H->KeyDown(38);
  H->KeyUp(38);
  EXPECT_EQ(EditText(0), "");
  H->KeyDown(66);
  H->KeyPress('b');
  H->KeyUp(66);
  EXPECT_EQ(EditText(0), "B");
  H->Step(1);
  ClickOn("b_controls_back");
  EXPECT_EQ(FourKeys(), (std::vector<int32_t>{66, 39, 38, 32}));
  ExpectFreeSets(F(), {66, 39, 38, 32});
}

}  // namespace
