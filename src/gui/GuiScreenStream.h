// Checked reads of the screen file's elements: each raises EGuiReadError when the stream ends
// inside the element. Lengths are checked against the bytes left before anything is allocated.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class TStream;

class EGuiReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int32_t GuiReadInt32(TStream& S);
uint8_t GuiReadByte(TStream& S);
// Int32 length, then that many bytes; a length of 0 or below is the empty text.
std::string GuiReadString(TStream& S);

// Deepest nesting of control lists a screen file may have; the root's list is level 1.
constexpr int32_t GuiMaxNesting = 32;
