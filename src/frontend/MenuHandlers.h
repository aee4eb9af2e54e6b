// The click handlers of the menu buttons: plain procedures on the one main window, each taking
// the clicked control (nullptr when a key stands for the button). WireMenuButtons binds them.
#pragma once

#include <cstdint>
#include <string>

class TGuiControl;

// Binds every menu button of the screen file that has a handler here; a button the file lacks
// is skipped. Returns how many were bound.
int32_t WireMenuButtons();

// Main menu, quit confirmation, help.
void StartGameClick(TGuiControl* Sender);
void HighScoreClick(TGuiControl* Sender);
void OptionsClick(TGuiControl* Sender);
void HelpClick(TGuiControl* Sender);
void ExitClick(TGuiControl* Sender);
void PressHereClick(TGuiControl* Sender);
void LogoClick(TGuiControl* Sender);
void ExitYesClick(TGuiControl* Sender);
void ExitNoClick(TGuiControl* Sender);
void HelpBackClick(TGuiControl* Sender);
void HelpPreviousClick(TGuiControl* Sender);
void HelpNextClick(TGuiControl* Sender);

// Profiles.
void ChangeBackClick(TGuiControl* Sender);
void ChangeDeleteClick(TGuiControl* Sender);
void ChangeCreateClick(TGuiControl* Sender);
void CreateProfileClick(TGuiControl* Sender);
void DeleteYesClick(TGuiControl* Sender);
void DeleteNoClick(TGuiControl* Sender);
void EnterNameCreateClick(TGuiControl* Sender);

// Level end and game end.
void ExitToMenuYes(TGuiControl* Sender);
void ExitToMenuNo(TGuiControl* Sender);
void YourScoreNext(TGuiControl* Sender);
void StageCompleteNext(TGuiControl* Sender);

// New game.
void ChooseDifBackClick(TGuiControl* Sender);
void EasyClick(TGuiControl* Sender);
void MediumClick(TGuiControl* Sender);
void HardClick(TGuiControl* Sender);
void StoryNextClick(TGuiControl* Sender);
void StartPlayClick(TGuiControl* Sender);
void HowToPlayNextClick(TGuiControl* Sender);

// The new-game reset behind the start button: score, level, flags, lives, power-up timers and
// speed factors as a new game starts them (before the difficulty is chosen).
void ResetNewGame();

// Name trimming of the profile edits: leading and trailing blanks (32) only.
std::string TrimBlanks(const std::string& S);

// Web shortcut of the main menu's logo button.
inline constexpr const char* WebsiteLinkFileName = "website.url";
