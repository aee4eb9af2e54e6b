/*
 * Reads the stored alternative as whatever type the caller asks for. Each As method tests the
 * non-text alternatives first, so the final std::get for text cannot miss. Text goes through the
 * two parsers, which return false and leave their output alone on bad input; the methods turn that
 * into an exception through Fail. Range rules depend on the target: AsInt32 refuses what does not
 * fit, while AsUInt32 drops the high bits.
 */
#include "gui/GuiValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "assets/AssetDb.h"

namespace {

// Never returns, so callers carry on after the call as if the conversion had succeeded.
[[noreturn]] void Fail(const std::string& What) { throw EGuiConvertError("cannot convert \"" + What + "\""); }

int64_t RealToInt(double V, int64_t Lo, int64_t Hi) {
  // NaN would pass both range comparisons below, so it has to be stopped here.
  if (!std::isfinite(V)) Fail("real");
  // Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
  const double R = std::nearbyint(V);
  if (R < static_cast<double>(Lo) || R > static_cast<double>(Hi)) Fail("real");
  return static_cast<int64_t>(R);
}

}  // namespace

bool GuiParseInt64(const std::string& Text, int64_t& Value) {
  const char* P = Text.data();
  const char* End = P + Text.size();
  bool Negative = false;
  if (P < End && (*P == '+' || *P == '-')) {
    Negative = *P == '-';
    ++P;
  }
  if (P == End) return false;
  if (*P == '$') {
    ++P;
    // The limit of 16 digits counts leading zeros too.
    if (P == End || End - P > 16) return false;
    uint64_t U = 0;
    auto [Ptr, Ec] = std::from_chars(P, End, U, 16);
    if (Ec != std::errc() || Ptr != End) return false;
    // All 64 bits are taken as a pattern: "$FFFFFFFFFFFFFFFF" is -1, and so is "-$1".
    Value = static_cast<int64_t>(Negative ? 0 - U : U);
    return true;
  }
  if (*P < '0' || *P > '9') return false;
  uint64_t U = 0;
  auto [Ptr, Ec] = std::from_chars(P, End, U, 10);
  if (Ec != std::errc() || Ptr != End) return false;
  // The negative side reaches one further, so "-9223372036854775808" parses while the same digits
  // without the sign do not.
  const uint64_t Limit = Negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (U > Limit) return false;
  Value = Negative ? static_cast<int64_t>(0 - U) : static_cast<int64_t>(U);
  return true;
}

bool GuiParseReal(const std::string& Text, double& Value) {
  const char* P = Text.data();
  const char* End = P + Text.size();
  if (P < End && *P == '+') ++P;
  // from_chars would take "inf" and "nan"; only plain decimal forms are numbers here.
  const char* Q = P;
  // Q only peeks past the minus; P keeps it for from_chars, which reads a minus but not a plus.
  if (Q < End && *Q == '-') ++Q;
  if (Q == End || !((*Q >= '0' && *Q <= '9') || *Q == '.')) return false;
  double V = 0.0;
  // The fixed format stops at an exponent, so "1e5" leaves characters over and is refused.
  auto [Ptr, Ec] = std::from_chars(P, End, V, std::chars_format::fixed);
  if (Ec != std::errc() || Ptr != End || !std::isfinite(V)) return false;
  Value = V;
  return true;
}

int32_t TGuiValue::AsInt32() const {
  if (const auto* I = std::get_if<int64_t>(&FValue)) {
    if (*I < std::numeric_limits<int32_t>::min() || *I > std::numeric_limits<int32_t>::max())
      Fail(std::to_string(*I));
    return static_cast<int32_t>(*I);
  }
  if (const auto* B = std::get_if<bool>(&FValue)) return *B ? 1 : 0;
  if (const auto* D = std::get_if<double>(&FValue))
    return static_cast<int32_t>(RealToInt(*D, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const std::string& S = std::get<std::string>(FValue);
  int64_t V = 0;
  if (!GuiParseInt64(S, V)) Fail(S);
  // "$FFFFFFFF" is the 32-bit pattern, as hexadecimal words are usually meant.
  const bool Hex = S.find('$') != std::string::npos;
  if (Hex) {
    // "$FFFFFFFF" parses as 4294967295 and becomes -1; the same number in decimal fails the check
    // further down.
    if (V < std::numeric_limits<int32_t>::min() || V > int64_t{0xFFFFFFFF}) Fail(S);
    return static_cast<int32_t>(static_cast<uint32_t>(V));
  }
  if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max()) Fail(S);
  return static_cast<int32_t>(V);
}

uint32_t TGuiValue::AsUInt32() const {
  if (const auto* I = std::get_if<int64_t>(&FValue)) return static_cast<uint32_t>(*I);
  if (const auto* B = std::get_if<bool>(&FValue)) return *B ? 1u : 0u;
  // The halved bounds stay castable: as a double the upper one rounds to 2^62, whereas the full
  // 64-bit maximum would round to 2^63 and overflow the cast.
  if (const auto* D = std::get_if<double>(&FValue))
    return static_cast<uint32_t>(RealToInt(*D, std::numeric_limits<int64_t>::min() / 2, std::numeric_limits<int64_t>::max() / 2));
  const std::string& S = std::get<std::string>(FValue);
  int64_t V = 0;
  if (!GuiParseInt64(S, V)) Fail(S);
  return static_cast<uint32_t>(V);
}

bool TGuiValue::AsBoolean() const {
  if (const auto* I = std::get_if<int64_t>(&FValue)) return *I != 0;
  if (const auto* B = std::get_if<bool>(&FValue)) return *B;
  if (const auto* D = std::get_if<double>(&FValue)) return *D != 0.0;
  const std::string& S = std::get<std::string>(FValue);
  if (SameTextAscii(S, "true")) return true;
  if (SameTextAscii(S, "false")) return false;
  int64_t V = 0;
  // Text must be a whole number here: "2.5" fails, although a stored real 2.5 is true.
  if (!GuiParseInt64(S, V)) Fail(S);
  return V != 0;
}

std::string TGuiValue::AsText() const {
  if (const auto* I = std::get_if<int64_t>(&FValue)) return std::to_string(*I);
  if (const auto* B = std::get_if<bool>(&FValue)) return *B ? "True" : "False";
  if (const auto* D = std::get_if<double>(&FValue)) {
    char Buf[64];
    // Writes the shortest digits that read back as the same double, which fit the buffer with room
    // to spare.
    auto [Ptr, Ec] = std::to_chars(Buf, Buf + sizeof Buf, *D);
    return Ec == std::errc() ? std::string(Buf, Ptr) : std::string();
  }
  return std::get<std::string>(FValue);
}

double TGuiValue::AsReal() const {
  if (const auto* I = std::get_if<int64_t>(&FValue)) return static_cast<double>(*I);
  if (const auto* B = std::get_if<bool>(&FValue)) return *B ? 1.0 : 0.0;
  if (const auto* D = std::get_if<double>(&FValue)) {
    if (!std::isfinite(*D)) Fail("real");
    return *D;
  }
  const std::string& S = std::get<std::string>(FValue);
  double V = 0.0;
  if (!GuiParseReal(S, V)) Fail(S);
  return V;
}
