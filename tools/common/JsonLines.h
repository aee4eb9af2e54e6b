// Where the values of a JSON source stand, so that a tool's complaint about a value can name
// its file and line: the line of every object member (its key) and of every object or array,
// found by JSON pointer ("" the whole text, "/records/3", "/records/3/key").
#pragma once

#include <map>
#include <string>
#include <string_view>

class TJsonLines {
 public:
  TJsonLines() = default;
  // Never throws; a text that does not parse keeps what was seen before the fault.
  explicit TJsonLines(std::string_view Text);

  // The line (from 1) of the value at Pointer, else of the nearest value around it; 0 when not
  // even that is known.
  int LineOf(std::string Pointer) const;

 private:
  std::map<std::string, int> FLines;
};

// The pointer to a member of the value at Pointer (the name escaped as JSON pointers want it).
std::string JsonMember(const std::string& Pointer, std::string_view Name);
std::string JsonElement(const std::string& Pointer, size_t Index);

// "File:Line: " for the value at Pointer, "File: " when its line is unknown.
std::string JsonWhere(const std::string& File, const TJsonLines& Lines, const std::string& Pointer);
