/*
 * Lives and score pass through here on each read and write: the setters store coded text, the
 * getters decode it afresh.
 */
#include "shell/LivesScore.h"

#include <charconv>

#include "assets/TextCode.h"
#include "shell/Form1.h"

std::string CodeNumber(int32_t N) {
  // Enough for the longest value, -2147483648, at 11 characters.
  char Digits[16];
  const auto Result = std::to_chars(Digits, Digits + sizeof Digits, N);
  // 1500 becomes "1500%%%%%%", while a ten-digit number gets no padding.
  std::string T(Digits, Result.ptr);
  while (T.size() % 10 != 0) T += '%';
  return TextCodeEncode(T);
}

int32_t DecodeNumber(const std::string& Code) {
  std::string T = TextCodeDecode(Code);
  while (!T.empty() && T.back() == '%') T.pop_back();
  int32_t N = 0;
  const char* End = T.data() + T.size();
  const auto Result = std::from_chars(T.data(), End, N);
  // The whole text must parse: "12x" gives 0, not 12.
  return Result.ec == std::errc() && Result.ptr == End ? N : 0;
}

void TForm1::SetLives(int32_t N) { LivesCode = CodeNumber(N); }
int32_t TForm1::GetLives() { return DecodeNumber(LivesCode); }
void TForm1::SetScore(int32_t N) { ScoreCode = CodeNumber(N); }
int32_t TForm1::GetScore() { return DecodeNumber(ScoreCode); }
