/*
 * Ranks and stores scores in the local tables and runs the two screens that show and clear them.
 * InsertHighScore changes only the table it is given; ShowScoreTab copies one difficulty's column
 * from Form1 into the labels, so a changed table shows only after it runs again. The click
 * handlers do the state changes, and the frame methods call the same handlers for keys, passing a
 * null sender. ScoreTab keeps the chosen tab between visits.
 */
#include "frontend/HighScores.h"

#include <charconv>

#include "frontend/GameCalls.h"
#include "frontend/MenuScreens.h"
#include "frontend/ScoreServer.h"
#include "gui/GuiButton.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

// Uses Form1 unchecked, so callers test it first. The old state is left before the new one is
// entered.
void StandardStep(uint8_t From, uint8_t To) {
  PlayEffect(*Form1, "check");
  Form1->LeaveState(From);
  Form1->EnterState(To);
}

void SetTabGlyph(const char* Name, int32_t Glyph) {
  if (TGuiButton* B = FindGui<TGuiButton>(Name)) {
    B->ClickedGlyph = Glyph;
    B->NormalGlyph = Glyph;
    B->DisabledGlyph = Glyph;
  }
}
}  // namespace

// The whole text must be a number: "12x", an empty text or a value beyond 64 bits counts as 0, so
// any score of 0 or more outranks such an entry.
int64_t StoredScoreValue(const std::string& Text) {
  int64_t Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  return (Ec == std::errc() && Ptr == End) ? Value : 0;
}

// Returns the rank taken, or 0 when the score is below all ten or the difficulty is out of range.
// An equal score goes above the older one. In a default table 750 passes 1000, 900 and 800 and
// takes rank 4; 700 moves to rank 5 and the last entry, 100, drops out.
int32_t InsertHighScore(THighScoreTable& Table, int32_t DifficultyIndex, const std::string& Name, int64_t Score) {
  if (DifficultyIndex < 1 || DifficultyIndex > HighScoreDifficulties) return 0;
  int32_t Rank = 0;
  for (int32_t R = 1; R <= HighScoreRanks && Rank == 0; ++R)
    if (StoredScoreValue(Table.At(R, hcScore, DifficultyIndex)) <= Score) Rank = R;
  if (Rank == 0) return 0;
  // From the bottom up, so every entry moves before it is overwritten; the place column stays.
  for (int32_t R = HighScoreRanks; R > Rank; --R) {
    Table.At(R, hcName, DifficultyIndex) = Table.At(R - 1, hcName, DifficultyIndex);
    Table.At(R, hcScore, DifficultyIndex) = Table.At(R - 1, hcScore, DifficultyIndex);
  }
  Table.At(Rank, hcName, DifficultyIndex) = Name;
  Table.At(Rank, hcScore, DifficultyIndex) = std::to_string(Score);
  return Rank;
}

// Tab counts from 0 but the table's difficulties from 1, hence Tab + 1 below. A null Sender means
// the call came from code rather than a click, and no sound is played.
void ShowScoreTab(int32_t Tab, TGuiControl* Sender) {
  if (!Form1 || Tab < 0 || Tab >= HighScoreDifficulties) return;
  if (Sender) PlayEffect(*Form1, "check");
  ScoreTab = static_cast<uint8_t>(Tab);
  const TColorWord Colour = ScoreTabColors[static_cast<size_t>(Tab)];
  for (const char* Fill : {"t1", "t2", "t3"})
    if (TGuiControl* C = FindGuiControl(Fill)) C->Bkgrnd.SetColor(Colour);
  for (int32_t K = 0; K < HighScoreDifficulties; ++K) SetTabGlyph(ScoreTabButtons[static_cast<size_t>(K)], K == Tab ? 1 : 0);
  for (int32_t R = 1; R <= HighScoreRanks; ++R)
    SetLabelText("name" + std::to_string(R), Form1->HighScores.At(R, hcName, Tab + 1));
  for (int32_t R = 1; R <= HighScoreRanks; ++R)
    SetLabelText("score" + std::to_string(R), Form1->HighScores.At(R, hcScore, Tab + 1));
}

void ShowEasyScores(TGuiControl* Sender) { ShowScoreTab(0, Sender); }
void ShowMediumScores(TGuiControl* Sender) { ShowScoreTab(1, Sender); }
void ShowHardScores(TGuiControl* Sender) { ShowScoreTab(2, Sender); }

// High-score screen.

void TForm1::EnterHighScores() {
  GameState = gsHighScores;
  ShowScreen("scr_highscore");
  // Refills the labels on each entry, so scores inserted or cleared in the meantime appear.
  ShowScoreTab(ScoreTab, nullptr);
}

void TForm1::HighScoresFrame() {
  if (KeyReleased[kEsc]) HighScoreBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveHighScores() { HideScreen("scr_highscore"); }

void HighScoreBackClick(TGuiControl*) {
  if (Form1) StandardStep(gsHighScores, gsMainMenu);
}

void HighScoreClearClick(TGuiControl*) {
  if (Form1) StandardStep(gsHighScores, gsClearScores);
}

void HighScoreViewClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  // The online table opens at the difficulty of the tab now shown; without a shell service only
  // the click is heard.
  if (Form1->Services.Shell) OpenOnlineTable(ScoreTab, *Form1->Services.Shell);
}

// Clear confirmation: Esc answers no first, then Enter or Space yes, so both in one frame clear.

void TForm1::EnterClearScores() {
  GameState = gsClearScores;
  ShowScreen("scr_clear");
}

void TForm1::ClearScoresFrame() {
  if (KeyReleased[kEsc]) ClearNoClick(nullptr);
  if (KeyReleased[kEnter] || KeyReleased[kSpace]) ClearYesClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveClearScores() { HideScreen("scr_clear"); }

// Memory only: the file keeps the old entries until the settings are next saved.
void ClearYesClick(TGuiControl*) {
  if (!Form1) return;
  PlayEffect(*Form1, "check");
  // The reset comes before the state change because EnterHighScores copies the table into the
  // labels.
  DefaultHighScores(Form1->HighScores);
  Form1->LeaveState(gsClearScores);
  Form1->EnterState(gsHighScores);
}

void ClearNoClick(TGuiControl*) {
  if (Form1) StandardStep(gsClearScores, gsHighScores);
}
