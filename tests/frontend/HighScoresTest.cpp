// The high-score tables and screens: defaults, the three tabs, clearing, insertion and the
// on-line table's link, over the built screen file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/HighScores.h"
#include "frontend/MenuHandlers.h"
#include "frontend/ScoreServer.h"
#include "frontend/ScreensFixture.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"

namespace {

// Reads one cell as a string of its own, in the order rank, column, difficulty. Ranks 1 to 10 and
// difficulties 1 to 3 both count from 1 here, while the tabs of the screen count from 0.
std::string Cell(const THighScoreTable& T, int32_t R, THighScoreColumn C, int32_t D) { return T.At(R, C, D); }

TEST(HighScoreTable, DefaultsFillAllThirtyEntries) {
  THighScoreTable T;
  // A foreign name planted beforehand shows that the defaults overwrite old entries instead of
  // filling only empty ones.
  T.At(3, hcName, 2) = "Someone";
  DefaultHighScores(T);
  int Entries = 0;
  for (int32_t D = 1; D <= 3; ++D)
    for (int32_t R = 1; R <= 10; ++R) {
      EXPECT_EQ(Cell(T, R, hcPlace, D), std::to_string(R));
      EXPECT_EQ(Cell(T, R, hcName, D), "Anonymous");
      // Each rank is 100 below the one above: rank 1 gives 1100 - 100 = 1000, rank 10 gives 1100 -
      // 1000 = 100.
      EXPECT_EQ(Cell(T, R, hcScore, D), std::to_string(1100 - 100 * R));
      ++Entries;
    }
  EXPECT_EQ(Entries, 30);
  EXPECT_EQ(Cell(T, 1, hcScore, 1), "1000");
  EXPECT_EQ(Cell(T, 10, hcScore, 3), "100");
}

struct TInsertRow {
  const char* Name;
  int64_t Score;
  int32_t Rank;  // 0: not entered
};

// Each row inserts one score into the medium table of a fresh default set, then compares every
// rank with a copy taken before.
TEST(HighScoreTable, InsertionOrderOnTheDefaults) {
  // By default rank 4 holds 700, rank 5 holds 600 and rank 10 holds 100. So 650 and 600 both land
  // on rank 5, 100 replaces the last entry, and 99 beats nothing and returns 0.
  const TInsertRow Rows[] = {
      {"the lowest score makes the last rank", 100, 10},
      {"one below it is not entered", 99, 0},
      {"the best goes above the old best", 1000, 1},
      {"an equal score goes above the one it equals", 600, 5},
      {"between two scores", 650, 5},
      {"above every score", 5000, 1},
  };
  for (const TInsertRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    THighScoreTable T;
    DefaultHighScores(T);
    const THighScoreTable Before = T;
    EXPECT_EQ(InsertHighScore(T, 2, "Ann", R.Score), R.Rank);
    for (int32_t D : {1, 3})
      for (int32_t K = 1; K <= 10; ++K) {
        EXPECT_EQ(Cell(T, K, hcName, D), Cell(Before, K, hcName, D)) << "other tables stay";
        EXPECT_EQ(Cell(T, K, hcScore, D), Cell(Before, K, hcScore, D));
      }
    for (int32_t K = 1; K <= 10; ++K) {
      EXPECT_EQ(Cell(T, K, hcPlace, 2), std::to_string(K)) << "places never move";
      // With rank 5 taken, rank 6 must show the old rank 5 (600) and rank 10 the old rank 9 (200);
      // the old 100 drops out. With rank 0 nothing shifts, and since K is never 0 all ten ranks
      // are compared with themselves.
      int32_t From = K;  // where the entry now at rank K stood before
      if (R.Rank != 0 && K > R.Rank) From = K - 1;
      if (K == R.Rank) {
        EXPECT_EQ(Cell(T, K, hcName, 2), "Ann");
        EXPECT_EQ(Cell(T, K, hcScore, 2), std::to_string(R.Score));
      } else {
        EXPECT_EQ(Cell(T, K, hcScore, 2), Cell(Before, From, hcScore, 2)) << "rank " << K;
      }
    }
  }
}

TEST(HighScoreTable, NewerEqualScoresStandHigher) {
  THighScoreTable T;
  DefaultHighScores(T);
  // 700 stands at rank 4 by default. First takes rank 4 and moves it to 5; Second then takes rank
  // 4, leaving First at 5 and the default 700 at 6.
  InsertHighScore(T, 1, "First", 700);
  InsertHighScore(T, 1, "Second", 700);
  EXPECT_EQ(Cell(T, 4, hcName, 1), "Second");
  EXPECT_EQ(Cell(T, 5, hcName, 1), "First");
  EXPECT_EQ(Cell(T, 6, hcName, 1), "Anonymous");
  EXPECT_EQ(Cell(T, 6, hcScore, 1), "700");
  EXPECT_EQ(Cell(T, 10, hcScore, 1), "300") << "the old 200 and 100 were pushed out";
}

TEST(HighScoreTable, DamagedScoresCountZeroAndBadIndexesChangeNothing) {
  THighScoreTable T;
  DefaultHighScores(T);
  // Rank 1 now counts as 0, so a score of 5 takes it although ranks 2 to 10 hold 900 down to 100:
  // the first rank from the top that is not higher decides.
  T.At(1, hcScore, 3) = "lots";
  EXPECT_EQ(StoredScoreValue("lots"), 0);
  EXPECT_EQ(StoredScoreValue("12x"), 0);
  EXPECT_EQ(StoredScoreValue("-40"), -40);
  EXPECT_EQ(InsertHighScore(T, 3, "Ann", 5), 1) << "a score that is no number counts 0";
  // Copied after the insertion above, so the comparison covers only the two calls with a bad
  // difficulty. A score of 5000 would reach rank 1 in any of the three tables, so the 0 can come
  // only from the index.
  const THighScoreTable Before = T;
  EXPECT_EQ(InsertHighScore(T, 0, "Ann", 5000), 0);
  EXPECT_EQ(InsertHighScore(T, 4, "Ann", 5000), 0);
  EXPECT_EQ(T, Before);
}

class HighScoreScreen : public ScreensTest {
 protected:
  // Names telling difficulty and rank apart, one of them empty.
  void MarkTables() {
    // The scores are 999 to 990, 1999 to 1990 and 2999 to 2990, falling with the rank, so no two
    // tables share a value and a label filled from the wrong table shows up.
    for (int32_t D = 1; D <= 3; ++D)
      for (int32_t R = 1; R <= 10; ++R) {
        F().HighScores.At(R, hcName, D) = "d" + std::to_string(D) + "r" + std::to_string(R);
        F().HighScores.At(R, hcScore, D) = std::to_string(D * 1000 - R);
      }
    F().HighScores.At(4, hcName, 2) = "";
  }
  // Checks the whole screen against one tab: the variable, the fills, the button glyphs and all
  // twenty labels. K counts from 0, so its table is difficulty K + 1.
  void ExpectTab(int32_t K) {
    EXPECT_EQ(ScoreTab, K);
    for (const char* Fill : {"t1", "t2", "t3"}) {
      TGuiControl* C = FindGuiControl(Fill);
      // A failed assertion here leaves only this helper; the calling test goes on.
      ASSERT_NE(C, nullptr);
      for (int32_t I = 0; I < 4; ++I) EXPECT_EQ(C->Bkgrnd.GetColor(I), ScoreTabColors[static_cast<size_t>(K)]) << Fill;
    }
    for (int32_t T = 0; T < 3; ++T) {
      TGuiButton* B = FindGui<TGuiButton>(ScoreTabButtons[static_cast<size_t>(T)]);
      ASSERT_NE(B, nullptr);
      // The chosen tab's button carries glyph 1 and the other two glyph 0, the same in all three
      // button states, so pressing or disabling a button does not change its look.
      const int32_t Want = T == K ? 1 : 0;
      EXPECT_EQ(B->NormalGlyph, Want);
      EXPECT_EQ(B->ClickedGlyph, Want);
      EXPECT_EQ(B->DisabledGlyph, Want);
    }
    for (int32_t R = 1; R <= 10; ++R) {
      EXPECT_EQ(LabelText("name" + std::to_string(R)), F().HighScores.At(R, hcName, K + 1));
      EXPECT_EQ(LabelText("score" + std::to_string(R)), F().HighScores.At(R, hcScore, K + 1));
    }
  }
};

struct TTabRow {
  const char* Button;
  void (*Handler)(TGuiControl*);
  int32_t Tab;
};

TEST_F(HighScoreScreen, TabsShowTheirTableColourAndGlyphs) {
  const TTabRow Rows[] = {{"b_highscore_easy", &ShowEasyScores, 0},
                          {"b_highscore_medium", &ShowMediumScores, 1},
                          {"b_highscore_hard", &ShowHardScores, 2}};
  MarkTables();
  F().EnterState(gsHighScores);
  for (const TTabRow& R : Rows) {
    SCOPED_TRACE(R.Button);
    // Each tab is opened twice, by a direct call of its handler and by a real click, and both must
    // give the same screen.
    for (bool Clicked : {false, true}) {
      H->Sound().ClearEvents();
      // Starts from a different tab, 1 for easy, 2 for medium and 0 for hard, so a handler that
      // does nothing cannot pass.
      ScoreTab = static_cast<uint8_t>((R.Tab + 1) % 3);
      if (Clicked)
        ClickOn(R.Button);
      else
        R.Handler(nullptr);
      ExpectTab(R.Tab);
      EXPECT_EQ(Checks(), Clicked ? 1 : 0) << "the click sound only for a click";
    }
  }
  ShowMediumScores(nullptr);
  EXPECT_EQ(LabelText("name4"), "") << "an empty name shows an empty label";
  // 2 * 1000 - 4 = 1996: the score beside the empty name still belongs to rank 4.
  EXPECT_EQ(LabelText("score4"), "1996");
}

TEST_F(HighScoreScreen, EnteringShowsTheTabOfScoreTab) {
  MarkTables();
  // Easy comes last on purpose: the check after the loop relies on its table still being in the
  // labels.
  for (int32_t K : {2, 1, 0}) {
    SCOPED_TRACE(K);
    ScoreTab = static_cast<uint8_t>(K);
    F().EnterState(gsHighScores);
    EXPECT_TRUE(ScreenVisible("scr_highscore"));
    ExpectTab(K);
    F().LeaveState(gsHighScores);
    EXPECT_FALSE(ScreenVisible("scr_highscore"));
  }
  ScoreTab = 7;  // no tab: the screen keeps what it showed
  F().EnterState(gsHighScores);
  EXPECT_EQ(ScoreTab, 7);
  EXPECT_EQ(LabelText("name1"), "d1r1");
}

TEST_F(HighScoreScreen, MainMenuOpensTheEasyTab) {
  MarkTables();
  // Starting from the hard tab proves that the menu button itself selects the easy one.
  ScoreTab = 2;
  F().EnterState(gsMainMenu);
  H->Sound().ClearEvents();
  ClickOn("b_mainmenu_highscore");
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_FALSE(ScreenVisible("scr_mainmenu"));
  ExpectTab(0);
  EXPECT_EQ(Checks(), 1) << "the menu button's click, none for the tab";
  H->Step(1);
  ReleaseTogether({27});
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_FALSE(ScreenVisible("scr_highscore"));
}

struct TClearRow {
  const char* Name;
  std::vector<uint16_t> Keys;  // released in one tick; empty: the named button
  const char* Button;
  bool Cleared;
  int ChecksPlayed;
};

TEST_F(HighScoreScreen, ClearingResetsEveryTableAndKeepsTheTab) {
  // In the last row Esc has already gone back without clearing, yet Enter from the same tick still
  // counts as yes, so the tables are reset and two sounds play.
  const TClearRow Rows[] = {
      {"yes", {}, "b_clear_yes", true, 1},
      {"no", {}, "b_clear_no", false, 1},
      {"Enter", {13}, nullptr, true, 1},
      {"Space", {32}, nullptr, true, 1},
      {"Esc", {27}, nullptr, false, 1},
      {"Esc and Enter in one tick: no, then yes", {27, 13}, nullptr, true, 2},
  };
  for (const TClearRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    MarkTables();
    // Goes to rank 1 of the hard table while the medium tab is shown, so clearing must reach
    // tables that are not on view.
    InsertHighScore(F().HighScores, 3, "Zed", 99999);
    const THighScoreTable Before = F().HighScores;
    ScoreTab = 1;
    F().EnterState(gsHighScores);
    ClickOn("b_highscore_clear");
    EXPECT_EQ(GameState, gsClearScores);
    EXPECT_TRUE(ScreenVisible("scr_clear"));
    H->Step(1);
    // Drops the sound of the clear button, so the count below covers only the answer.
    H->Sound().ClearEvents();
    if (R.Button)
      ClickOn(R.Button);
    else
      ReleaseTogether(R.Keys);
    EXPECT_EQ(GameState, gsHighScores);
    EXPECT_FALSE(ScreenVisible("scr_clear"));
    EXPECT_TRUE(ScreenVisible("scr_highscore"));
    THighScoreTable Defaults;
    DefaultHighScores(Defaults);
    EXPECT_EQ(F().HighScores, R.Cleared ? Defaults : Before);
    // The labels are compared with the table as it is now, so after a yes they must have been
    // refilled with the defaults.
    ExpectTab(1);
    EXPECT_EQ(Checks(), R.ChecksPlayed);
  }
}

TEST_F(HighScoreScreen, ViewOpensTheOnlineTableOfTheTabShown) {
  F().EnterState(gsHighScores);
  ClickOn("b_highscore_view");
  EXPECT_TRUE(H->Shell().Opened.empty()) << "no server address, nothing opens";
  // Written after the screen was entered, so the address has to be read later than that. It ends
  // in a slash and a newline, while the expected link is built from the bare address, so neither
  // may alter the link.
  H->Dir().WriteFile(ScoreServerFileName, "http://scores.example.org/\n");
  for (int32_t K : {0, 1, 2}) {
    SCOPED_TRACE(K);
    H->Shell().Opened.clear();
    H->Sound().ClearEvents();
    // Selecting the tab directly makes no sound, which leaves the view button's click as the only
    // one counted.
    ShowScoreTab(K, nullptr);
    ClickOn("b_highscore_view");
    EXPECT_EQ(H->Shell().Opened, std::vector<std::string>{OnlineTableUrl("http://scores.example.org", K)});
    EXPECT_EQ(Checks(), 1);
    EXPECT_EQ(GameState, gsHighScores);
  }
}

}  // namespace
