// The states that end a level or a game, and the quit state: stage complete with its tally,
// game over, the end of the last level, the final score tally, the question whether to leave
// play, and quitting. All but quitting stand over the level, which stays loaded behind them.
#include "frontend/GameCalls.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "gameplay/Cloud.h"
#include "gameplay/GameLevel.h"
#include "gui/GuiLabel.h"
#include "shell/Form1.h"
#include "shell/ScoreTally.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

void ShowPointer(TForm1& F, bool Visible) {
  if (F.CursorSprite) F.CursorSprite->Visible = Visible;
}

bool Confirmed(const TForm1& F) { return F.KeyReleased[kEnter] != 0 || F.KeyReleased[kSpace] != 0; }
}  // namespace

// Stage complete.

void TForm1::EnterStageComplete() {
  GameState = gsStageComplete;
  LevelDone = true;
  StateTime = 0;
  TallyTime = 0;
  SetLabelText("sc_score", "0");
}

void TForm1::StageCompleteFrame() {
  AdvanceStateTime();
  if (StateTime > 2.0) {
    TallyTime += FrameTime;
    if (TGuiControl* Screen = FindGuiControl("scr_stagecomplete"); Screen && !Screen->Visible()) {
      Screen->SetVisible(true);
      Screen->BringToFront();
      ShowPointer(*this, true);
      PlaySound("stagecomplete");
    }
  }
  RunScoreTally(TallyTime, GetScore(), FindGui<TGuiLabel>("sc_score"), FindGuiControl("b_stagecomplete_next"),
                Confirmed(*this), [] { StageCompleteNext(nullptr); });
  RenderFrame();
}

void TForm1::LeaveStageComplete() {
  LevelDone = false;
  SetControlVisible("b_stagecomplete_next", false);
  HideScreen("scr_stagecomplete");
}

void StageCompleteNext(TGuiControl*) {
  if (!Form1) return;
  Form1->LeaveState(gsStageComplete);
  Form1->LeaveState(gsPlaying);
  ++LevelNumber;
  Form1->EnterState(gsPlaying);
}

// Game over.

void TForm1::EnterGameOver() {
  StateTime = 0;
  GameState = gsGameOver;
  ChangeSong(*this, GameSong, FinalSong);
  PlaySound("gameover");
}

void TForm1::GameOverFrame() {
  AdvanceStateTime();
  if (StateTime > 1.0) ShowScreen("scr_gameover");
  if (StateTime > 5.0) {
    LeaveState(gsGameOver);
    EnterState(gsYourScore);
  }
  RenderFrame();
}

void TForm1::LeaveGameOver() { HideScreen("scr_gameover"); }

// The end of the last level: after 4 s the world gives way to the end picture with its own
// clouds; after 9 s the score screen comes over it.

void TForm1::EnterEndGame() {
  GameState = gsEndGame;
  StateTime = 0;
  EndPictureOn = false;
  ChangeSong(*this, GameSong, FinalSong);
}

void TForm1::EndGameFrame() {
  AdvanceStateTime();
  if (StateTime > 4.0 && !EndPictureOn) {
    EndPictureOn = true;
    for (int32_t I = SpriteEngine->Count() - 1; I >= 0; --I) {
      TSprite* S = SpriteEngine->Items(I);
      if (!S || S->ImageName == "cursor") continue;
      if (dynamic_cast<TCloud*>(S))
        S->Kill();
      else
        S->Visible = false;
    }
    SpriteEngine->FreeKilled();
    if (TGameLevel* Level = GameLevel.get()) Level->Background = nullptr;
    FillClouds(*this, 9, 800, 0);
  }
  if (StateTime > 9.0) EnterState(gsYourScore);
  RenderFrame();
}

void TForm1::LeaveEndGame() {}

// The final score.

void TForm1::EnterYourScore() {
  GameState = gsYourScore;
  ShowPointer(*this, true);
  StateTime = 0;
  TallyTime = 0;
  SetLabelText("yourscore", "0");
  SetControlVisible("b_yourscore_next", false);
  ShowScreen("scr_yourscoreis");
}

void TForm1::YourScoreFrame() {
  AdvanceStateTime();
  TallyTime += FrameTime;
  RunScoreTally(TallyTime, GetScore(), FindGui<TGuiLabel>("yourscore"), FindGuiControl("b_yourscore_next"),
                Confirmed(*this), [] { YourScoreNext(nullptr); });
  RenderFrame();
}

void TForm1::LeaveYourScore() { HideScreen("scr_yourscoreis"); }

void YourScoreNext(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsYourScore);
  Form1->EnterState(gsYourCountry);
}

// The question whether to leave play. Esc answers no first, then Enter or Space yes, so both
// in one frame end the game.

void TForm1::EnterExitToMenu() {
  GameState = gsExitToMenu;
  ShowPointer(*this, true);
  ShowScreen("scr_exittomm");
}

void TForm1::ExitToMenuFrame() {
  if (KeyReleased[kEsc]) ExitToMenuNo(nullptr);
  if (Confirmed(*this)) ExitToMenuYes(nullptr);
  RenderFrame();
}

void TForm1::LeaveExitToMenu() { HideScreen("scr_exittomm"); }

void ExitToMenuYes(TGuiControl*) {
  if (!Form1) return;
  ChangeSong(*Form1, GameSong, MenuSong);
  Form1->PlaySound("check");
  Form1->LeaveState(gsExitToMenu);
  Form1->EnterState(gsYourScore);
}

void ExitToMenuNo(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  ShowPointer(*Form1, false);
  Form1->LeaveState(gsExitToMenu);
  GameState = gsPlaying;
}

// Quitting: the quit screen's countdown runs on the window timer; once it is out, a key or
// the exit button closes the window. Without a quit screen the window closes at once.

void TForm1::EnterQuit() {
  GameState = gsQuit;
  Timer1->Enabled = true;
  if (!ShareScreen || !ShareScreen->Ok) {
    if (ShareScreen) ShareScreen->Countdown = 0;
    Close();
  }
}

void TForm1::QuitFrame() {
  const bool Out = !ShareScreen || ShareScreen->Countdown <= 0;
  if (Out && (KeyReleased[kEsc] || Confirmed(*this))) Close();
  // The GUI is updated after the render, before the present.
  Device->Render(0, true);
  GuiBase->Update();
  Device->PresentFrame();
}

void TForm1::LeaveQuit() {}
