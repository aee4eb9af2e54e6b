#include "frontend/SendScore.h"

#include "frontend/GameCalls.h"
#include "frontend/HighScores.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "frontend/ScoreServer.h"
#include "gui/GuiEdit.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

std::string CountryText() {
  TGuiEdit* E = FindGui<TGuiEdit>("e_ycountry");
  return E ? E->Text() : std::string();
}

// Both answers, once: a second answer in the same tick (Esc and Enter released together, or a
// click as well) finds the question gone and does nothing, so the score goes in only once.
void AnswerSendScore(bool Send) {
  if (!Form1 || GameState != gsSendScore) return;
  const int64_t Score = CurrentScore(*Form1);
  ChangeSong(*Form1, FinalSong, MenuSong);
  PlayEffect(*Form1, "check");
  Form1->LeaveState(gsSendScore);
  Form1->LeaveState(gsPlaying);
  const bool Entered = InsertHighScore(Form1->HighScores, Difficulty + 1, PlayerName, Score) > 0;
  // Saved before the exchange, which may block for a long time.
  if (Entered) Form1->SettingsChanged();
  Form1->EnterState(gsMainMenu);
  // Over the main menu, which stays where it is.
  if (Entered) {
    ScoreTab = Difficulty;
    Form1->EnterState(gsHighScores);
  }
  // Off the frame: the answer comes in the first frame after it arrives.
  if (Send && Form1->Services.Http && !Form1->ScoreExchange) {
    Form1->ScoreExchange = std::make_unique<TScoreExchange>(
        ReadScoreServerSetting(), TScoreEntry{Difficulty, PlayerName, Score, Country}, *Form1->Services.Http);
  }
}
}  // namespace

// Country.

void TForm1::EnterYourCountry() {
  GameState = gsYourCountry;
  ShowScreen("scr_ycountry");
  TGuiEdit* E = FindGui<TGuiEdit>("e_ycountry");
  if (E) E->SetText(Country);
  SetControlEnabled("b_ycountry_next", false);
  SetControlVisible("b_ycountry_next", true);
  if (E) E->SetFocus();
}

// Esc does nothing here: the game is over and the score still waits to be entered.
void TForm1::YourCountryFrame() {
  const bool Given = !TrimBlanks(CountryText()).empty();
  SetControlEnabled("b_ycountry_next", Given);
  if (Given && (KeyReleased[kEnter] || KeyReleased[kSpace])) CountryNextClick(nullptr);
  RenderFrame();
}

// Kept as typed, blanks and all.
void TForm1::LeaveYourCountry() {
  if (FindGui<TGuiEdit>("e_ycountry")) Country = CountryText();
  HideScreen("scr_ycountry");
}

void CountryNextClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  Form1->LeaveState(gsYourCountry);
  Form1->EnterState(gsSendScore);
}

// Send score.

void TForm1::EnterSendScore() {
  GameState = gsSendScore;
  ShowScreen("scr_sendscore");
}

void TForm1::SendScoreFrame() {
  if (KeyReleased[kEsc]) SendScoreNoClick(nullptr);
  if (KeyReleased[kEnter] || KeyReleased[kSpace]) SendScoreYesClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveSendScore() { HideScreen("scr_sendscore"); }

void SendScoreYesClick(TGuiControl*) { AnswerSendScore(true); }

void TForm1::AnswerScoreExchange() {
  const bool Ok = ScoreExchange && ScoreExchange->Succeeded();
  ScoreExchange.reset();
  if (!Ok) ShowMessage(TMessageKind::mkInformation, ScoreMessageCaption, ConnectFailedText);
}
void SendScoreNoClick(TGuiControl*) { AnswerSendScore(false); }
