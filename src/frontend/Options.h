// The options menu and its three screens: sound (music and effects volume), graphics (full
// screen, antialiasing) and controls (the four game keys, captured by key boxes). The settings
// file is written every time the options menu is left.
#pragma once

#include <array>
#include <cstdint>

class TGuiControl;
class TForm1;

inline constexpr int32_t VolumeStep = 25;
// The key boxes of the controls screen: left, right, jump, fire.
inline constexpr std::array<const char*, 4> KeyEditNames = {"spec1", "spec2", "spec3", "spec4"};

void OptionsBackClick(TGuiControl* Sender);
void OptionsGraphicsClick(TGuiControl* Sender);
void OptionsSoundClick(TGuiControl* Sender);
void OptionsControlsClick(TGuiControl* Sender);

void SoundBackClick(TGuiControl* Sender);
void MusicDownClick(TGuiControl* Sender);
void MusicUpClick(TGuiControl* Sender);
void FxUpClick(TGuiControl* Sender);
void FxDownClick(TGuiControl* Sender);

void GraphicsBackClick(TGuiControl* Sender);
void FullScreenClick(TGuiControl* Sender);
void AntialiasClick(TGuiControl* Sender);

void ControlsBackClick(TGuiControl* Sender);
void ControlsDefaultClick(TGuiControl* Sender);

// Both free key sets as at start-up (A-Z, 0-9 and the special keys) less the four game keys.
// The controls screen does this on entry and exit, so a box that was left waiting cannot leave
// a bound key free for another.
void RebuildFreeKeys(TForm1& Form);
