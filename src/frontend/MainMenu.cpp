// The main menu with its greeting and clouds, the quit confirmation and the help pages, and the
// new-game reset behind the start button.
#include "frontend/GameCalls.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "frontend/ShareScreen.h"
#include "gameplay/GameplayTables.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

// Plays "check", leaves From and enters To.
void StandardStep(uint8_t From, uint8_t To) {
  Form1->PlaySound("check");
  Form1->LeaveState(From);
  Form1->EnterState(To);
}
}  // namespace

// Main menu.

void TForm1::EnterMainMenu() {
  GameState = gsMainMenu;
  ShowScreen("scr_mainmenu");
  SetLabelText("hello", "Hello, " + PlayerName + "!");
  // The frame drawing tops the clouds up to 20 later.
  FillClouds(*this, 9, 1100, -300);
}

void TForm1::MainMenuFrame() {
  if (KeyReleased[kEsc]) ExitClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveMainMenu() {
  GameState = gsLeftMenu;
  HideScreen("scr_mainmenu");
}

void ResetNewGame() {
  Form1->SetScore(0);
  LevelNumber = 1;
  Form1->EndPictureOn = false;
  Form1->PlayerDied = false;
  Form1->LevelDone = false;
  // The lives of the difficulty played last: the same for every difficulty.
  Form1->SetLives(StartLives[Difficulty <= dfHard ? Difficulty : dfEasy]);
  if (TGameLevel* Level = Form1->GameLevel.get()) {
    Level->SlowEnemiesTime = 0;
    Level->SpeedTime = 0;
    Level->NoFireTime = 0;
    Level->FireBoostTime = 0;
  }
  EnemySpeedFactor = 1.0f;
  ActorSpeedFactor = 1.0f;
  ShotLife = 0.6f;
}

void StartGameClick(TGuiControl*) {
  if (!Form1) return;
  ResetNewGame();
  StandardStep(gsMainMenu, gsChooseDifficulty);
}

void HighScoreClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  ScoreTab = 0;
  Form1->LeaveState(gsMainMenu);
  Form1->EnterState(gsHighScores);
}

void OptionsClick(TGuiControl*) {
  if (Form1) StandardStep(gsMainMenu, gsOptions);
}
void HelpClick(TGuiControl*) {
  if (Form1) StandardStep(gsMainMenu, gsHelp);
}
void ExitClick(TGuiControl*) {
  if (Form1) StandardStep(gsMainMenu, gsExitGame);
}
void PressHereClick(TGuiControl*) {
  if (Form1) StandardStep(gsMainMenu, gsChangeProfile);
}

void LogoClick(TGuiControl*) {
  if (Form1 && Form1->Services.Shell) ShellOpenFile(WebsiteLinkFileName, *Form1->Services.Shell);
}

// Quit confirmation: Esc answers no first, then Enter or Space yes, so both in one frame quit.

void TForm1::EnterExitGame() {
  GameState = gsExitGame;
  ShowScreen("scr_exitgame");
}

void TForm1::ExitGameFrame() {
  if (KeyReleased[kEsc]) ExitNoClick(nullptr);
  if (KeyReleased[kEnter] || KeyReleased[kSpace]) ExitYesClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveExitGame() { HideScreen("scr_exitgame"); }

void ExitYesClick(TGuiControl*) {
  if (!Form1) return;
  Form1->LeaveState(gsExitGame);
  Form1->EnterState(gsQuit);
}

void ExitNoClick(TGuiControl*) {
  if (Form1) StandardStep(gsExitGame, gsMainMenu);
}

// Help pages: the page picture is drawn over the screen by the frame drawing.

void TForm1::EnterHelp() {
  HelpPage = 0;
  HelpPageCount = 4;
  GameState = gsHelp;
  ShowScreen("scr_help");
}

void TForm1::HelpFrame() {
  if (KeyReleased[kEsc]) HelpBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveHelp() { HideScreen("scr_help"); }

void HelpBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsHelp, gsMainMenu);
}

void HelpPreviousClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  if (Form1->HelpPage > 0) --Form1->HelpPage;
}

void HelpNextClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  if (Form1->HelpPage < Form1->HelpPageCount - 1) ++Form1->HelpPage;
}
