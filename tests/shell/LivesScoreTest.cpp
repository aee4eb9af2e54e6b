// Lives and score held as coded text, and the game keys as the game objects read them.
#include <gtest/gtest.h>

#include <climits>

#include "assets/TextCode.h"
#include "harness/GameHarness.h"
#include "shell/LivesScore.h"

namespace {

// Checks numbers stored as coded text at two levels. The first tests drive the coding functions
// alone: a number is written in decimal, padded with percent signs and coded, and decoding takes
// the same path back. The fixture's tests go through the window's getters and setters, which hold
// only the code, and through the game context that game objects use for score and keys.
struct TCodeRow {
  int32_t Number;
  const char* Padded;  // the text that is coded
};

// The padding fills the text up to the next multiple of ten characters. -42 has three and gets
// seven signs; INT32_MIN has eleven and so grows to twenty.
const TCodeRow kCodeRows[] = {
    {0, "0%%%%%%%%%"},
    {7, "7%%%%%%%%%"},
    {1234567890, "1234567890"},  // ten digits: no padding
    {-42, "-42%%%%%%%"},
    {INT32_MAX, "2147483647"},
    {INT32_MIN, "-2147483648%%%%%%%%%"},
};

TEST(LivesScoreCoding, NumbersComeBackThroughTheirPaddedCode) {
  for (const TCodeRow& R : kCodeRows) {
    SCOPED_TRACE(R.Number);
    const std::string Code = CodeNumber(R.Number);
    EXPECT_EQ(Code, TextCodeEncode(R.Padded));
    EXPECT_EQ(TextCodeDecode(Code), R.Padded) << "a multiple of ten characters decodes exactly";
    EXPECT_EQ(DecodeNumber(Code), R.Number);
  }
}

TEST(LivesScoreCoding, UnreadableTextReadsAsZero) {
  // Four ways to fail: no text, padding that was never coded, a letter among the digits, and
  // eleven nines, which exceed int32_t.
  for (const std::string& Code : {std::string(), std::string("%%%%%"), TextCodeEncode("12a45%%%%%"),
                                  TextCodeEncode("99999999999%%%%%%%%%")})
    EXPECT_EQ(DecodeNumber(Code), 0) << Code;
}

class LivesScore : public ::testing::Test {
 protected:
  GameHarness H;
  TForm1& F() { return H.Form(); }
};

TEST_F(LivesScore, BeforeAnyGameTheScoreIsZeroAndTheLivesReadZero) {
  EXPECT_TRUE(F().LivesCode.empty());
  EXPECT_EQ(F().GetLives(), 0);
  EXPECT_EQ(F().ScoreCode, CodeNumber(0)) << "start-up sets the score";
  EXPECT_EQ(F().GetScore(), 0);
}

TEST_F(LivesScore, TheWindowHoldsOnlyTheCodedText) {
  F().SetLives(3);
  F().SetScore(1234567890);
  EXPECT_EQ(F().LivesCode, CodeNumber(3));
  EXPECT_EQ(F().ScoreCode.find("1234567890"), std::string::npos);
  EXPECT_EQ(F().GetLives(), 3);
  EXPECT_EQ(F().GetScore(), 1234567890);
  IGameContext& Context = F();
  // AddScore has to decode, add and code again: 1234567890 + 10 reads back as 1234567900.
  Context.AddScore(10);
  EXPECT_EQ(F().GetScore(), 1234567900);
}

TEST_F(LivesScore, GameKeysAreReadThroughTheKeyTable) {
  IGameContext& Context = F();
  const int32_t Defaults[] = {37, 39, 38, 32};
  for (int32_t I = 0; I < 4; ++I) EXPECT_EQ(Context.GameKeyCode(I), Defaults[I]);
  EXPECT_FALSE(Context.GameKeyHeld(gkRight));
  H.KeyDown(39);
  EXPECT_TRUE(Context.GameKeyHeld(gkRight));
  H.KeyUp(39);
  EXPECT_FALSE(Context.GameKeyHeld(gkRight));
  // A slot outside the table and a code outside 0..255 are never held.
  EXPECT_FALSE(Context.KeyDown(Context.GameKeyCode(-1)));
  EXPECT_FALSE(Context.KeyDown(Context.GameKeyCode(MaxGameKeys)));
  // Written straight into the shared table, so 300 replaces the default 32 in slot 3.
  GameKeys[3] = 300;
  EXPECT_FALSE(Context.GameKeyHeld(gkFire));
}

}  // namespace
