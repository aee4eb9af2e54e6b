/*
 * Turns one JSON template into particle settings and refuses values outside the accepted ranges.
 * VisitParticleSettings hands over each field with its name, and the field's C++ type decides
 * which JSON value is accepted and how it is converted. The same walk collects the known names, so
 * the search for unknown keys has to follow it. The range checks come last, on the converted
 * values, and failures leave as TPssError, with the field's name when one is at fault.
 */
#include "PssSource.h"

#include <charconv>
#include <cmath>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const std::set<std::string> Angles = {"Direction", "Spread", "SpinStart", "SpinMid", "SpinEnd"};
const std::set<std::string> Colours = {"ColorStart", "ColorMid", "ColorEnd"};
constexpr double Pi = 3.14159265358979323846;

[[noreturn]] void Fail(const std::string& Field, const std::string& What) {
  throw TPssError("\"" + Field + "\": " + What, Field);
}

// "#RRGGBB" (opaque) or "#RRGGBBAA" to the colour word, red in the low byte.
uint32_t ParseColour(const std::string& Field, const json& V) {
  if (!V.is_string()) Fail(Field, "must be a colour text");
  const std::string S = V.get<std::string>();
  uint32_t C = 0;
  bool Ok = S.size() >= 1 && S[0] == '#' && (S.size() == 7 || S.size() == 9);
  if (Ok) {
    // from_chars stops at the first character that is not a hex digit, so the end pointer must be
    // checked too: "#12345G" parses five digits and is refused.
    auto R = std::from_chars(S.data() + 1, S.data() + S.size(), C, 16);
    Ok = R.ec == std::errc() && R.ptr == S.data() + S.size();
  }
  if (!Ok) Fail(Field, "must be #RRGGBB or #RRGGBBAA, not \"" + S + "\"");
  // Both lengths now have red in the top byte. "#FF8000" becomes 0xFF8000FF here and is returned
  // as 0xFF0080FF.
  if (S.size() == 7) C = C << 8 | 0xFF;
  const uint32_t R = C >> 24 & 0xFF, G = C >> 16 & 0xFF, B = C >> 8 & 0xFF, A = C & 0xFF;
  return R | G << 8 | B << 16 | A << 24;
}

int32_t ParseBlend(const std::string& Field, const json& V) {
  if (V.is_string()) {
    if (V == "alpha") return 0x0504;     // source alpha, inverse source alpha
    if (V == "additive") return 0x0104;  // source alpha, one
    Fail(Field, "must be \"alpha\", \"additive\" or a number");
  }
  if (!V.is_number_integer()) Fail(Field, "must be \"alpha\", \"additive\" or a number");
  return V.get<int32_t>();
}

}  // namespace

TParticleSettings ParsePssSource(const std::string& Text, int PatternCount) {
  json J;
  try {
    J = json::parse(Text);
  } catch (const json::parse_error& E) {
    throw TPssError(std::string("not valid JSON: ") + E.what());
  }
  if (!J.is_object()) throw TPssError("a template must be one JSON object");

  TParticleSettings S;
  std::set<std::string> Known = {"Comment"};
  VisitParticleSettings(S, [&](const char* Name, size_t, auto& Field) {
    using T = std::remove_reference_t<decltype(Field)>;
    Known.insert(Name);
    // A field left out of the JSON keeps the value S started with.
    if (!J.contains(Name)) return;
    const json& V = J[Name];
    if constexpr (std::is_same_v<T, float>) {
      if (!V.is_number()) Fail(Name, "must be a number");
      double D = V.get<double>();
      // The record holds radians: 180 in the source becomes about 3.14159.
      if (Angles.count(Name)) D = D * Pi / 180.0;
      // The limit lies well below the largest float (about 3.4e38), so the narrowing cast that
      // follows cannot overflow.
      if (!std::isfinite(D) || std::fabs(D) > 1e30) Fail(Name, "must be a finite number");
      Field = static_cast<float>(D);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      if (!V.is_boolean()) Fail(Name, "must be true or false");
      Field = V.get<bool>() ? 1 : 0;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
      Field = ParseColour(Name, V);
    } else {
      if (std::string(Name) == "BlendEffect") {
        Field = ParseBlend(Name, V);
      } else {
        if (!V.is_number_integer()) Fail(Name, "must be an integer");
        Field = V.get<int32_t>();
      }
    }
  });
  // Without this pass a misspelt field would be ignored and its default used. "Comment" is in the
  // set from the start and may hold anything.
  for (auto It = J.begin(); It != J.end(); ++It)
    if (!Known.count(It.key())) Fail(It.key(), "unknown field");

  // What the game needs of a template to show anything at all.
  if (!(S.MidFraction > 0.0f && S.MidFraction < 1.0f)) Fail("MidFraction", "must lie strictly between 0 and 1");
  if (!(S.SystemLife > 0.1f)) Fail("SystemLife", "must be above 0.1 s (the longest first frame)");
  if (S.EmitRate < 1) Fail("EmitRate", "must be at least 1 particle per second");
  if (!(S.LifeMin > 0.0f) || !(S.LifeMax > 0.0f)) Fail("LifeMin", "particle lives must be above 0");
  if (S.LifeMin > 60.0f || S.LifeMax > 60.0f) Fail("LifeMax", "particles must not outlive a minute");
  if (S.RelativeToMotion != 0) Fail("RelativeToMotion", "is not used by the game's effects");
  // Only an absent LastPattern is set to -1 here; a written one is checked against the upper end
  // alone. With 16 patterns, 15 passes and 16 fails.
  if (!J.contains("LastPattern")) S.LastPattern = -1;
  if (PatternCount > 0) {
    if (S.FirstPattern < 0 || S.FirstPattern >= PatternCount) Fail("FirstPattern", "is not a pattern of the image");
    if (S.LastPattern >= PatternCount) Fail("LastPattern", "is not a pattern of the image");
  }
  return S;
}
