// The screen compiler: readable screen sources (JSON, one screen per file, classes and
// properties named as the GUI's own property tables name them) to the binary screen file, and
// any screen file back to readable source through the game's own reader. Both sides work from
// the GUI's class registry and property tables, so they cannot drift from the game.
//
// A source control is {"class": "TGuiButton", "properties": {...}, "children": [...]}; the
// properties are applied in the order written, each under its table name (any letter case):
//   integers     12, "-5", "$1F", or {"image": "name"} for an image index
//   reals        2.5 (LineSpacing)
//   Booleans     true / false
//   texts        "OK" (a number is taken as its decimal text)
//   line lists   ["Item 1", "Item 2"] (joined with CR LF)
//   colours and draw effects   4291127857, "$FFC56A31" (as the canvas stores it), "#316AC5"
//   fills        {"color": c} or {"colors": [tl, tr, br, bl]}, "visible": true/false
//   fonts        {"font": "name"} or {"index": 0}, "color" or "color1"/"color2", "scale",
//                "effects" (a byte or ["bold", "italic", "shadow", "emboss"]), "spacing"
// Fills and fonts start from the class's defaults, so a source gives only what differs.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonLines.h"

class TGuiControl;

using TScreenJson = nlohmann::ordered_json;

class TScreenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Font and image names in the order the game's lists load them: archive after archive, each in
// table order. Index = position of the first name that matches ignoring A-Z case.
struct TScreenNames {
  std::vector<std::string> Fonts;
  std::vector<std::string> Images;

  int32_t FontIndex(const std::string& Name) const;
  int32_t ImageIndex(const std::string& Name) const;
  // Raises TScreenError when an archive cannot be read.
  void AddArchive(const std::string& FileName);
};

// One source file, and where each of its values stands.
struct TScreenSource {
  std::string File;
  TScreenJson Json;
  TJsonLines Lines;
};
// Throws TScreenError naming the file and the line for text that is not JSON.
TScreenSource ParseScreenSource(const std::string& File, const std::string& Text);

// Each source is one screen (an object) or a list of screens; together, in order, they become
// the root's list. Raises TScreenError naming the file and line, the control and the property
// at fault.
std::vector<uint8_t> CompileScreenSources(const std::vector<TScreenSource>& Sources, const TScreenNames& Names);
// The same for sources that have no file (the messages then give no line).
std::vector<uint8_t> CompileScreens(const std::vector<TScreenJson>& Sources, const TScreenNames& Names);

// The text the screen file carries for a property of kind Kind (the table's kind), from its
// source value; Names resolves {"font": ...} and {"image": ...}.
std::string ScreenValueText(uint8_t Kind, const TScreenJson& Value, const TScreenNames& Names);

// The root's children as source: a list of screens, each property only where it differs from
// its class's defaults. With names, font and image indexes are printed as names.
TScreenJson DumpScreens(TGuiControl& Root, const TScreenNames& Names);

// Reads Bytes through the game's reader into Root; false when the load failed.
bool LoadScreenBytes(TGuiControl& Root, const std::vector<uint8_t>& Bytes);
