/*
 * Checks a text code that writes bytes as characters of five bits each, taken from a 32-character
 * alphabet. Fixed strings pin the output, round trips of 0 to 11 bytes cover the padding, and the
 * direct functions are compared with the route through strings of '0' and '1'. Padding goes on the
 * left both ways, which is why a decoded text can be a zero byte longer than what was encoded.
 */
#include "assets/TextCode.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The first byte is 200, not zero, so a zero byte that decoding puts in front can be told apart.
std::string Sample(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 37 + 200) & 0xFF));
  return s;
}

TEST(TextCodeTest, AlphabetIsThirtyTwoDistinctCapitalsAndDigits) {
  ASSERT_EQ(CodeAlphabet.size(), 32u);
  std::set<char> seen(CodeAlphabet.begin(), CodeAlphabet.end());
  EXPECT_EQ(seen.size(), 32u);
  for (char c : CodeAlphabet) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
}

// Pinned: the score server and every settings file depend on these exact outputs.
TEST(TextCodeTest, GoldenValuesOfOurAlphabet) {
  EXPECT_EQ(CodeAlphabet, "K3QX7MDTRW9CJZ5PHN2FVYLB8GS4E6AU");
  EXPECT_EQ(TextCodeEncode("12345"), "D7GXDZ3Y");
  EXPECT_EQ(TextCodeEncode("Hello, farmer!%"), "W32L84XPMHHDJ8C2ZY2B7RWM");
  EXPECT_EQ(TextCodeEncode(std::string("\x00\xFF\x00\xFF\x80", 5)), "KXUH3UEK");
  // 0x41 is 01000001; two zero bits in front make 00010 00001, the values 2 and 1.
  EXPECT_EQ(TextCodeEncode("A"), (std::string{CodeAlphabet[2], CodeAlphabet[1]}));
  EXPECT_EQ(TextCodeEncode("true"), "3ST76CM");
  EXPECT_EQ(TextCodeDecode("3ST76CM"), std::string("\0true", 5)) << "an unpadded flag gains a zero byte";
}

TEST(TextCodeTest, RoundTripsPadOnTheLeftUnlessTheLengthIsAMultipleOfFive) {
  for (size_t n = 0; n <= 11; ++n) {
    const std::string s = Sample(n);
    const std::string code = TextCodeEncode(s);
    // Bits are rounded up to whole characters: 3 bytes are 24 bits, hence 5 characters.
    EXPECT_EQ(code.size(), (8 * n + 4) / 5) << n;
    const std::string back = TextCodeDecode(code);
    // Decoding rounds up again: the 25 bits of those 5 characters become 32, so 3 bytes come back
    // as 4.
    EXPECT_EQ(back, n % 5 == 0 ? s : std::string(1, '\0') + s) << n;
    // The bit-text definition gives the same results.
    EXPECT_EQ(BitTextToCode(BytesToBitText(s)), code) << n;
    EXPECT_EQ(BitTextToBytes(CodeToBitText(code)), back) << n;
  }
}

TEST(TextCodeTest, OneCharacterDecodesToItsValue) {
  for (size_t v = 0; v < 32; ++v) {
    const std::string back = TextCodeDecode(std::string(1, CodeAlphabet[v]));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(back[0]), v);
  }
}

TEST(TextCodeTest, CharactersOutsideTheAlphabetAreDropped) {
  // Ten bytes fill 16 characters exactly, so the result compares equal without a padding byte.
  const std::string s = "Score!%%%%";
  const std::string code = TextCodeEncode(s);
  std::string noisy;
  for (size_t i = 0; i < code.size(); ++i) {
    noisy += code[i];
    if (i % 3 == 0) noisy += " \r\n";
    if (i % 4 == 1) noisy += "\x80\xFFz";
  }
  EXPECT_EQ(TextCodeDecode(noisy), s);
  std::string lower = code;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  EXPECT_EQ(CodeToBitText(lower).size() % 5, 0u);
  EXPECT_EQ(TextCodeDecode("\x80\x81\xFE\xFF"), "");
}

TEST(TextCodeTest, BitHelpers) {
  EXPECT_EQ(BitTextToByte("10000001"), 0x81);
  EXPECT_EQ(BitTextToByte("1x1"), 0xA0) << "only '1' counts, missing characters are 0";
  // Indexes count from 1; below, 01001 is 9 and so gives 10.
  EXPECT_EQ(BitTextToCodeIndex("00000"), 1);
  EXPECT_EQ(BitTextToCodeIndex("11111"), 32);
  EXPECT_EQ(BitTextToCodeIndex("0x001"), 10) << "anything but '0' counts as 1";
  TBitTable bytes, codes;
  BuildByteBitTable(bytes);
  BuildCodeBitTable(codes);
  EXPECT_EQ(bytes[0], "00000000");
  EXPECT_EQ(bytes[255], "11111111");
  EXPECT_EQ(codes[static_cast<uint8_t>(CodeAlphabet[31])], "11111");
  EXPECT_EQ(codes['a'], "");
  EXPECT_EQ(codes[0xC8], "");
}

}  // namespace
