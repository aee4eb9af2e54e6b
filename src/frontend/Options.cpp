#include "frontend/Options.h"

#include <algorithm>

#include "frontend/ConfigFile.h"
#include "frontend/GameCalls.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiGauge.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;

void StandardStep(uint8_t From, uint8_t To) {
  PlayEffect(*Form1, "check");
  Form1->LeaveState(From);
  Form1->EnterState(To);
}

void SetGauge(const char* Name, int32_t Value) {
  if (TGuiGauge* G = FindGui<TGuiGauge>(Name)) G->Theta = Value;
}

// The toggles show pattern 0 while their option is on and 1 while it is off.
void SetToggleGlyphs(const char* Name, bool On) {
  if (TGuiButton* B = FindGui<TGuiButton>(Name)) {
    const int32_t Glyph = On ? 0 : 1;
    B->NormalGlyph = Glyph;
    B->ClickedGlyph = Glyph;
    B->DisabledGlyph = Glyph;
  }
}

// One step of a volume from its own value, held to what the settings file takes back (0..250: a
// loaded 240 goes to 250); the button that would pass the end is disabled.
void StepVolume(int32_t& Volume, int32_t Delta, const char* Down, const char* Up) {
  if (Delta < 0 ? Volume > 0 : Volume < MaxVolume) {
    Volume = std::clamp(Volume + (Delta < 0 ? -VolumeStep : VolumeStep), 0, MaxVolume);
    SetControlEnabled(Down, true);
    SetControlEnabled(Up, true);
  }
  if (Delta < 0 && Volume <= 0) SetControlEnabled(Down, false);
  if (Delta > 0 && Volume >= MaxVolume) SetControlEnabled(Up, false);
}

// Every song takes the music volume, also those not playing.
void ApplyMusicVolume() {
  if (!Form1->Services.Sound) return;
  for (int32_t Song : {MenuSong, GameSong, FinalSong}) Form1->Services.Sound->SetSongVolume(Song, MusicVolume);
}

void StepMusic(int32_t Delta) {
  if (!Form1) return;
  StepVolume(MusicVolume, Delta, "b_sound_musicmin", "b_sound_musicmax");
  ApplyMusicVolume();
  SetGauge("bar_music", MusicVolume);
  PlayEffect(*Form1, "check");
}

// The click plays after the change, so it is heard at the new volume; no song is touched.
void StepEffects(int32_t Delta) {
  if (!Form1) return;
  StepVolume(SoundVolume, Delta, "b_sound_fxmin", "b_sound_fxmax");
  SetGauge("bar_fx", SoundVolume);
  PlayEffect(*Form1, "check");
}

void ShowKeys() {
  for (size_t I = 0; I < KeyEditNames.size(); ++I)
    if (TGuiEdit* E = FindGui<TGuiEdit>(KeyEditNames[I])) {
      E->CapturedKey = GameKeys[I];
      E->SetText(TGuiEdit::KeyName(GameKeys[I]));
    }
}
}  // namespace

void RebuildFreeKeys(TForm1& Form) {
  Form.FreeCharKeys.reset();
  Form.FreeSpecialKeys.reset();
  for (int32_t K = 0; K < 256; ++K) {
    if (TForm1::IsAssignableChar(K)) Form.FreeCharKeys.set(static_cast<size_t>(K));
    if (TForm1::IsSpecialKey(K)) Form.FreeSpecialKeys.set(static_cast<size_t>(K));
  }
  for (size_t I = 0; I < KeyEditNames.size(); ++I) Form.TakeFreeKey(GameKeys[I]);
}

// Options menu.

void TForm1::EnterOptions() {
  GameState = gsOptions;
  ShowScreen("scr_options");
}

void TForm1::OptionsFrame() {
  if (KeyReleased[kEsc]) OptionsBackClick(nullptr);
  RenderFrame();
}

// Also on the way into a sub-screen, so the file always holds what was last set.
void TForm1::LeaveOptions() {
  HideScreen("scr_options");
  if (OnSaveConfig) OnSaveConfig();
}

void OptionsBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsOptions, gsMainMenu);
}
void OptionsGraphicsClick(TGuiControl*) {
  if (Form1) StandardStep(gsOptions, gsGraphics);
}
void OptionsSoundClick(TGuiControl*) {
  if (Form1) StandardStep(gsOptions, gsSound);
}
void OptionsControlsClick(TGuiControl*) {
  if (Form1) StandardStep(gsOptions, gsControls);
}

// Sound.

void TForm1::EnterSound() {
  GameState = gsSound;
  ShowScreen("scr_sound");
  SetGauge("bar_music", MusicVolume);
  SetGauge("bar_fx", SoundVolume);
  SetControlEnabled("b_sound_musicmax", MusicVolume < 250);
  SetControlEnabled("b_sound_musicmin", MusicVolume > 0);
  SetControlEnabled("b_sound_fxmax", SoundVolume < 250);
  SetControlEnabled("b_sound_fxmin", SoundVolume > 0);
}

void TForm1::SoundFrame() {
  if (KeyReleased[kEsc]) SoundBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveSound() { HideScreen("scr_sound"); }

void SoundBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsSound, gsOptions);
}

void MusicDownClick(TGuiControl*) { StepMusic(-1); }
void MusicUpClick(TGuiControl*) { StepMusic(+1); }
void FxUpClick(TGuiControl*) { StepEffects(+1); }
void FxDownClick(TGuiControl*) { StepEffects(-1); }

// Graphics.

void TForm1::EnterGraphics() {
  GameState = gsGraphics;
  ShowScreen("scr_graphics");
  SetToggleGlyphs("b_fullscreen", FullScreenOn);
  SetToggleGlyphs("b_antialias", AntialiasOn);
}

void TForm1::GraphicsFrame() {
  if (KeyReleased[kEsc]) GraphicsBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveGraphics() { HideScreen("scr_graphics"); }

void GraphicsBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsGraphics, gsOptions);
}

// The device switches the mode; a window comes back at the device's size, centred and with
// its border.
void FullScreenClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  FullScreenOn = Form1->Device->GetWindowed();
  Form1->Device->SetWindowed(!FullScreenOn);
  SetToggleGlyphs("b_fullscreen", FullScreenOn);
}

void AntialiasClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  Form1->MyCanvas->SetAntialias(!Form1->MyCanvas->GetAntialias());
  AntialiasOn = Form1->MyCanvas->GetAntialias();
  SetToggleGlyphs("b_antialias", AntialiasOn);
}

// Controls: the boxes capture the keys; they become the game keys when the screen is left.

void TForm1::EnterControls() {
  GameState = gsControls;
  ShowScreen("scr_controls");
  RebuildFreeKeys(*this);
  ShowKeys();
}

void TForm1::ControlsFrame() {
  if (KeyReleased[kEsc]) ControlsBackClick(nullptr);
  RenderFrame();
}

// A box still waiting keeps its previous key.
void TForm1::LeaveControls() {
  for (const char* Name : KeyEditNames)
    if (TGuiEdit* E = FindGui<TGuiEdit>(Name)) {
      E->Hide();
      E->Show();
      E->ShowHeldKey();
    }
  for (size_t I = 0; I < KeyEditNames.size(); ++I)
    if (TGuiEdit* E = FindGui<TGuiEdit>(KeyEditNames[I])) GameKeys[I] = E->CapturedKey;
  RebuildFreeKeys(*this);
  HideScreen("scr_controls");
}

void ControlsBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsControls, gsOptions);
}

// The four boxes all end on the defaults, so the free sets are those of the defaults.
void ControlsDefaultClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  for (int32_t I = 0; I < KeyCount && I < MaxGameKeys; ++I)
    GameKeys[static_cast<size_t>(I)] = DefaultKeys[static_cast<size_t>(I)];
  ShowKeys();
  RebuildFreeKeys(*Form1);
}
