// The tagged value properties travel as: an integer, a Boolean, a text or a real, converted to
// the field's type on the way in. A value that does not convert raises EGuiConvertError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

class EGuiConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TGuiValue {
 public:
  TGuiValue() : FValue(int64_t{0}) {}
  TGuiValue(int32_t V) : FValue(int64_t{V}) {}
  TGuiValue(uint32_t V) : FValue(int64_t{V}) {}
  TGuiValue(int64_t V) : FValue(V) {}
  TGuiValue(bool V) : FValue(V) {}
  TGuiValue(double V) : FValue(V) {}
  TGuiValue(std::string V) : FValue(std::move(V)) {}
  TGuiValue(const char* V) : FValue(std::string(V)) {}

  bool IsInteger() const { return std::holds_alternative<int64_t>(FValue); }
  bool IsBoolean() const { return std::holds_alternative<bool>(FValue); }
  bool IsText() const { return std::holds_alternative<std::string>(FValue); }
  bool IsReal() const { return std::holds_alternative<double>(FValue); }

  // Decimal numbers (an optional sign, digits, or "$" and hexadecimal digits); nothing else.
  int32_t AsInt32() const;
  // Through a 64-bit integer, keeping its low 32 bits: colours and draw effects.
  uint32_t AsUInt32() const;
  // The low byte of the 32-bit value.
  uint8_t AsByte() const { return static_cast<uint8_t>(AsInt32()); }
  // True or False in any letter case, or a number (non-zero is true).
  bool AsBoolean() const;
  std::string AsText() const;
  // A finite decimal real with "." ("2.5"), independent of any locale.
  double AsReal() const;

  bool operator==(const TGuiValue&) const = default;

 private:
  std::variant<int64_t, bool, std::string, double> FValue;
};

// The parsers behind the conversions; false when Text is not exactly such a number.
bool GuiParseInt64(const std::string& Text, int64_t& Value);
bool GuiParseReal(const std::string& Text, double& Value);
