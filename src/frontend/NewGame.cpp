// The screens between the start button and play: the difficulty, the story pages and the
// how-to-play overlay over the first level.
#include "frontend/GameCalls.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiButton.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

void ChooseDifficulty(TDifficulty D) {
  Difficulty = D;
  Form1->PlaySound("check");
  Form1->LeaveState(gsChooseDifficulty);
  Form1->EnterState(gsStory);
}

// The story's forward button: its caption and what a click on it does.
void SetStoryButton(const char* Caption, void (*Handler)(TGuiControl*)) {
  if (TGuiButton* B = FindGui<TGuiButton>("b_prehistory_next")) {
    B->Caption = Caption;
    B->OnClick = Handler;
  }
}
}  // namespace

// Difficulty.

void TForm1::EnterChooseDifficulty() {
  GameState = gsChooseDifficulty;
  ShowScreen("scr_choosedif");
}

void TForm1::ChooseDifficultyFrame() {
  if (KeyReleased[kEsc]) ChooseDifBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveChooseDifficulty() { HideScreen("scr_choosedif"); }

void ChooseDifBackClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsChooseDifficulty);
  Form1->EnterState(gsMainMenu);
}

void EasyClick(TGuiControl*) {
  if (Form1) ChooseDifficulty(dfEasy);
}
void MediumClick(TGuiControl*) {
  if (Form1) ChooseDifficulty(dfMedium);
}
void HardClick(TGuiControl*) {
  if (Form1) ChooseDifficulty(dfHard);
}

// Story. The frame goes by the skip button: while it shows, a key turns the page; once it is
// gone (the last page), a key starts play.

void TForm1::EnterStory() {
  StoryPage = 0;
  GameState = gsStory;
  ShowScreen("scr_prehistory");
  SetControlVisible("b_prehistory_start", true);
  SetStoryButton("NEXT", &StoryNextClick);
}

void TForm1::StoryFrame() {
  if (KeyReleased[kEnter] || KeyReleased[kSpace]) {
    TGuiControl* Skip = FindGuiControl("b_prehistory_start");
    if (Skip && Skip->Visible())
      StoryNextClick(nullptr);
    else
      StartPlayClick(nullptr);
  }
  RenderFrame();
}

void TForm1::LeaveStory() { HideScreen("scr_prehistory"); }

void StoryNextClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  ++StoryPage;
  if (StoryPage >= 3) {
    SetControlVisible("b_prehistory_start", false);
    SetStoryButton("START", &StartPlayClick);
  }
}

void StartPlayClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  ChangeSong(*Form1, MenuSong, GameSong);
  Form1->LeaveState(gsStory);
  Form1->EnterState(gsPlaying);  // loads the level and starts its intro
  Form1->EnterState(gsHowToPlay);
}

// How to play: the overlay comes after a second over the standing level; its button or a key
// starts play without the level intro.

void TForm1::EnterHowToPlay() {
  GameState = gsHowToPlay;
  StateTime = 0;
}

void TForm1::HowToPlayFrame() {
  AdvanceStateTime();
  TGuiControl* Overlay = FindGuiControl("m_howtoplay");
  if (StateTime >= 1.0 && Overlay && !Overlay->Visible()) {
    if (CursorSprite) CursorSprite->Visible = true;
    Overlay->SetVisible(true);
    Overlay->BringToFront();
  }
  if (Overlay && Overlay->Visible() && (KeyReleased[kEnter] || KeyReleased[kEsc] || KeyReleased[kSpace]))
    HowToPlayNextClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveHowToPlay() {
  if (CursorSprite) CursorSprite->Visible = false;
  if (TGuiControl* Overlay = FindGuiControl("m_howtoplay")) {
    Overlay->SendToBack();
    Overlay->SetVisible(false);
  }
}

void HowToPlayNextClick(TGuiControl*) {
  if (!Form1) return;
  Form1->LeaveState(gsHowToPlay);
  GameState = gsPlaying;
}
