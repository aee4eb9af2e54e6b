/*
 * Wraps the stream readers so that a failed read throws EGuiReadError instead of returning false,
 * which lets callers read element after element without checking each one.
 */
#include "gui/GuiScreenStream.h"

#include "assets/Stream.h"

int32_t GuiReadInt32(TStream& S) {
  int32_t V = 0;
  if (!ReadStreamInteger(S, V)) throw EGuiReadError("screen file cut short");
  return V;
}

uint8_t GuiReadByte(TStream& S) {
  uint8_t V = 0;
  if (!ReadStreamByte(S, V)) throw EGuiReadError("screen file cut short");
  return V;
}

std::string GuiReadString(TStream& S) {
  std::string V;
  if (!ReadStreamString(S, V)) throw EGuiReadError("text longer than the screen file");
  return V;
}
