// The one error type of the data builder: a message meant for the data author.
#pragma once

#include <stdexcept>
#include <string>

class TDataError : public std::runtime_error {
 public:
  explicit TDataError(const std::string& Message) : std::runtime_error(Message) {}
};
