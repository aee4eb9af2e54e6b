// The game's 5-bit text coding: bytes to bits (most significant first), five bits to one
// character of CodeAlphabet, and back. Used for every value of "Config.cfg", the score query and
// the lives and score held in memory. It hides values from casual reading; it protects nothing,
// and garbage decodes to garbage without an error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The character at position v stands for the value v. The score server decodes with this same
// alphabet and settings files are written with it: never change it, and never copy it elsewhere.
inline constexpr std::string_view CodeAlphabet = "K3QX7MDTRW9CJZ5PHN2FVYLB8GS4E6AU";

// Encoding pads on the left to a multiple of 5 bits, so a text whose length is not a multiple of
// five bytes decodes with one extra leading zero byte: callers pad to five (or ten) characters.
std::string TextCodeEncode(std::string_view Bytes);
// Characters outside the alphabet (lower case, blanks, line ends, bytes >= 0x80) are dropped.
std::string TextCodeDecode(std::string_view Code);

// The bit-text steps the coding is defined by ("0"/"1" characters, most significant bit first).
std::string BytesToBitText(std::string_view S);
std::string CodeToBitText(std::string_view Code);
std::string BitTextToCode(std::string_view Bits);
std::string BitTextToBytes(std::string_view Bits);
// The first eight characters as a byte, "1" counting as 1; missing characters count as 0.
uint8_t BitTextToByte(std::string_view T);
// The first five characters (anything but "0" counting as 1) plus one: a position from 1.
int32_t BitTextToCodeIndex(std::string_view T);

using TBitTable = std::array<std::string, 256>;
// Entry b: the 8-character bit text of b.
void BuildByteBitTable(TBitTable& Table);
// Entry c: the 5-character bit text of c's value when c is an alphabet character, else empty.
void BuildCodeBitTable(TBitTable& Table);
