// The high-score screen with its three tabs (one per difficulty), the confirmation that resets
// every table, and the insertion of a finished game's score. The table type and its defaults
// are in HighScoreTable.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/HighScoreTable.h"
#include "world/geometry/Geometry.h"

class TGuiControl;

// The fill of "t1".."t3" for each tab: easy, medium, hard (ARGB, about 27% opaque).
inline constexpr std::array<TColorWord, HighScoreDifficulties> ScoreTabColors = {0x461BF406, 0x4808DCF6, 0x4698AEFA};
inline constexpr std::array<const char*, HighScoreDifficulties> ScoreTabButtons = {
    "b_highscore_easy", "b_highscore_medium", "b_highscore_hard"};

// Tab Tab (0..2) shown: "check" only when Sender is given (a click), ScoreTab, the fills, the
// tab glyphs (1 selected, 0 the others) and the twenty labels. Another Tab shows nothing.
void ShowScoreTab(int32_t Tab, TGuiControl* Sender);
void ShowEasyScores(TGuiControl* Sender);
void ShowMediumScores(TGuiControl* Sender);
void ShowHardScores(TGuiControl* Sender);

void HighScoreBackClick(TGuiControl* Sender);
void HighScoreClearClick(TGuiControl* Sender);
// The on-line table of the tab shown, in the browser (nothing without a server address).
void HighScoreViewClick(TGuiControl* Sender);
void ClearYesClick(TGuiControl* Sender);
void ClearNoClick(TGuiControl* Sender);

// A stored score as a number; a text that is no decimal number (a hand-edited file) counts 0.
int64_t StoredScoreValue(const std::string& Text);

// Score goes into the table of DifficultyIndex (1..3) above the first entry it equals or beats;
// the entries below move down and the last one is lost. The rank it took, or 0 when it did not
// make the table (or the index is out of range).
int32_t InsertHighScore(THighScoreTable& Table, int32_t DifficultyIndex, const std::string& Name, int64_t Score);
