/*
 * Packs bytes into five-bit alphabet characters and unpacks them again, by two routes that give
 * the same result. TextCodeEncode and TextCodeDecode shift values through a small integer
 * accumulator, while the bit-text functions spell out each step as strings of "0" and "1". Both
 * pad with zero bits on the left, so the total length has to be known before the first output is
 * made. CodeValues, the inverse of CodeAlphabet, is built at compile time and serves both
 * decoders.
 */
#include "assets/TextCode.h"

namespace {

// Value of each byte as an alphabet character, -1 for the rest. Indexed by unsigned byte.
constexpr std::array<int8_t, 256> MakeCodeValues() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (size_t i = 0; i < CodeAlphabet.size(); ++i) t[static_cast<uint8_t>(CodeAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}

constexpr auto CodeValues = MakeCodeValues();

// Only the low Count bits are shown, highest first: BitsOf(5, 5) gives "00101".
std::string BitsOf(uint32_t Value, int Count) {
  std::string s(static_cast<size_t>(Count), '0');
  for (int i = 0; i < Count; ++i)
    if (Value & (1u << (Count - 1 - i))) s[static_cast<size_t>(i)] = '1';
  return s;
}

}  // namespace

// Bit accumulators instead of bit texts: the same output without an 8-fold intermediate.
std::string TextCodeEncode(std::string_view Bytes) {
  const size_t bits = Bytes.size() * 8;
  std::string out;
  out.reserve((bits + 4) / 5);
  uint32_t acc = 0;
  // Four bytes are 32 bits, so have starts at 3 and the 35 bits make seven characters; five bytes
  // need no padding.
  int have = static_cast<int>((5 - bits % 5) % 5);  // the left padding, as leading zero bits
  for (char ch : Bytes) {
    acc = (acc << 8) | static_cast<uint8_t>(ch);
    have += 8;
    while (have >= 5) {
      have -= 5;
      out.push_back(CodeAlphabet[(acc >> have) & 31u]);
    }
    // Drops the bits already emitted. At most four remain, so the next shift by eight cannot
    // overflow acc.
    acc &= (1u << have) - 1;
  }
  return out;
}

std::string TextCodeDecode(std::string_view Code) {
  // The padding depends on the number of valid characters, so they are counted first, by the same
  // test the loop below uses to skip.
  size_t count = 0;
  for (char ch : Code)
    if (CodeValues[static_cast<uint8_t>(ch)] >= 0) ++count;
  const size_t bits = count * 5;
  std::string out;
  out.reserve((bits + 7) / 8);
  uint32_t acc = 0;
  // Seven characters are 35 bits, so have starts at 5 and five bytes come out, the first one zero
  // when four were encoded.
  int have = static_cast<int>((8 - bits % 8) % 8);
  for (char ch : Code) {
    const int v = CodeValues[static_cast<uint8_t>(ch)];
    if (v < 0) continue;
    acc = (acc << 5) | static_cast<uint32_t>(v);
    have += 5;
    // At most seven bits are held before five are added, so one character never completes more
    // than one byte.
    if (have >= 8) {
      have -= 8;
      out.push_back(static_cast<char>((acc >> have) & 0xFFu));
    }
    acc &= (1u << have) - 1;
  }
  return out;
}

void BuildByteBitTable(TBitTable& Table) {
  for (uint32_t b = 0; b < 256; ++b) Table[b] = BitsOf(b, 8);
}

void BuildCodeBitTable(TBitTable& Table) {
  for (uint32_t c = 0; c < 256; ++c) {
    const int v = CodeValues[c];
    Table[c] = v < 0 ? std::string() : BitsOf(static_cast<uint32_t>(v), 5);
  }
}

std::string BytesToBitText(std::string_view S) {
  TBitTable table;
  BuildByteBitTable(table);
  std::string out;
  out.reserve(S.size() * 8);
  for (char ch : S) out += table[static_cast<uint8_t>(ch)];
  return out;
}

std::string CodeToBitText(std::string_view Code) {
  TBitTable table;
  BuildCodeBitTable(table);
  std::string out;
  for (char ch : Code) out += table[static_cast<uint8_t>(ch)];
  return out;
}

std::string BitTextToCode(std::string_view Bits) {
  // The outer % 5 keeps an already aligned or empty text unpadded.
  std::string padded((5 - Bits.size() % 5) % 5, '0');
  padded += Bits;
  std::string out;
  for (size_t i = 0; i < padded.size(); i += 5)
    out.push_back(CodeAlphabet[static_cast<size_t>(BitTextToCodeIndex(std::string_view(padded).substr(i, 5)) - 1)]);
  return out;
}

std::string BitTextToBytes(std::string_view Bits) {
  std::string padded((8 - Bits.size() % 8) % 8, '0');
  padded += Bits;
  std::string out;
  for (size_t i = 0; i < padded.size(); i += 8)
    out.push_back(static_cast<char>(BitTextToByte(std::string_view(padded).substr(i, 8))));
  return out;
}

uint8_t BitTextToByte(std::string_view T) {
  uint32_t v = 0;
  for (size_t i = 0; i < 8; ++i) v = (v << 1) | (i < T.size() && T[i] == '1' ? 1u : 0u);
  return static_cast<uint8_t>(v);
}

int32_t BitTextToCodeIndex(std::string_view T) {
  int32_t v = 0;
  for (size_t i = 0; i < 5; ++i) v = (v << 1) | (i < T.size() && T[i] != '0' ? 1 : 0);
  return v + 1;
}
