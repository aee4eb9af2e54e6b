// The one error type of the data builder: a message meant for the data author.
#pragma once

#include <stdexcept>
#include <string>

class TDataError : public std::runtime_error {
 public:
  explicit TDataError(const std::string& Message, int AtLine = 0) : std::runtime_error(Message), Line(AtLine) {}
  int Line;  // the manifest's line at fault; 0 when none is known
};

// "File:Line: " (or "File: ") and the message.
inline std::string DataErrorText(const std::string& File, const TDataError& E) {
  return File + (E.Line > 0 ? ":" + std::to_string(E.Line) : std::string()) + ": " + E.what();
}
