// The readable particle templates: fields by name, angles in degrees, colours as "#RRGGBB[AA]",
// blend words; whatever the game could not show is refused, naming the field.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PssSource.h"

namespace {

using nlohmann::json;

// A template that is accepted as it stands. The tests copy it and change a field or two, so a
// refusal can be traced to that change.
const json Base = json::parse(R"({
  "Comment": "a burst",
  "FirstPattern": 2, "LastPattern": 5, "BlendEffect": "additive",
  "EmitRate": 150, "SystemLife": 0.2, "LifeMin": 0.4, "LifeMax": 0.7,
  "Spread": 90, "SpinEnd": 180, "SpeedMax": 200,
  "ColorStart": "#11223344", "ColorEnd": "#112233",
  "MidFraction": 0.25, "DrawNewestFirst": true
})");

// The error a text is refused with, or "accepted".
std::string Refusal(const std::string& Text) {
  // Eight patterns are assumed, so 0 to 7 are valid. Only TPssError counts as a refusal; another
  // exception escapes and fails the test. The word "accepted" contains none of the expected
  // messages, so a text that slips through is reported.
  try {
    ParsePssSource(Text, 8);
  } catch (const TPssError& E) {
    return E.what();
  }
  return "accepted";
}

TEST(PssSource, ReadsFieldsAnglesColoursAndBlends) {
  const TParticleSettings S = ParsePssSource(Base.dump(), 8);
  EXPECT_EQ(S.FirstPattern, 2);
  EXPECT_EQ(S.LastPattern, 5);
  EXPECT_EQ(S.BlendEffect, 0x0104);
  EXPECT_EQ(S.EmitRate, 150);
  // The comparison is exact: the value must be the float nearest to 0.2, not a double.
  EXPECT_EQ(S.SystemLife, 0.2f);
  EXPECT_EQ(S.SpeedMax, 200.0f);
  // 90 degrees become half of pi. The conversion is done in double and narrowed once at the end,
  // since rounding earlier could change the last bit.
  EXPECT_EQ(S.Spread, static_cast<float>(90 * 3.14159265358979323846 / 180.0));
  EXPECT_EQ(S.SpinEnd, static_cast<float>(3.14159265358979323846));
  // "#11223344" reads as red 11, green 22, blue 33, alpha 44, and the bytes are packed in reverse
  // order.
  EXPECT_EQ(S.ColorStart, 0x44332211u);  // red in the low byte, alpha on top
  EXPECT_EQ(S.ColorEnd, 0xFF332211u);    // without alpha: opaque
  EXPECT_EQ(S.ColorMid, 0u);             // not given: zero
  EXPECT_EQ(S.DrawNewestFirst, 1);
  EXPECT_EQ(S.RelativeToMotion, 0);

  json J = Base;
  J["BlendEffect"] = "alpha";
  J.erase("LastPattern");
  const TParticleSettings A = ParsePssSource(J.dump(), 8);
  EXPECT_EQ(A.BlendEffect, 0x0504);
  EXPECT_EQ(A.LastPattern, -1) << "no last pattern: the pattern never changes";
  // A number is taken as it is, without going through the blend words.
  J["BlendEffect"] = 0x020302;
  EXPECT_EQ(ParsePssSource(J.dump(), 8).BlendEffect, 0x020302);
}

TEST(PssSource, PatternsAreCheckedOnlyAgainstAKnownCount) {
  json J = Base;
  J["FirstPattern"] = 40;
  J["LastPattern"] = 99;
  // A count of 0 means the number of patterns is unknown, so 40 and 99 pass; with 8 patterns the
  // same text is refused.
  const TParticleSettings S = ParsePssSource(J.dump(), 0);
  EXPECT_EQ(S.FirstPattern, 40);
  EXPECT_EQ(S.LastPattern, 99);
  EXPECT_THROW(ParsePssSource(J.dump(), 8), TPssError);
}

TEST(PssSource, RefusesWhatTheGameCouldNotShow) {
  // Each patch breaks one rule, often right at its edge: pattern 8 is the first one past 0 to 7,
  // and MidFraction may be neither 0 nor 1. Where only the quoted field name is given, the rest of
  // the wording is free to change.
  const struct {
    const char* Patch;
    const char* Message;  // part of the error
  } Cases[] = {
      {R"({"Speed": 1})", "\"Speed\": unknown field"},
      {R"({"SpeedMin": "fast"})", "\"SpeedMin\": must be a number"},
      {R"({"SpeedMax": 1e31})", "\"SpeedMax\": must be a finite number"},
      {R"({"EmitRate": 2.5})", "\"EmitRate\": must be an integer"},
      {R"({"DrawNewestFirst": 1})", "\"DrawNewestFirst\": must be true or false"},
      {R"({"ColorMid": 5})", "\"ColorMid\": must be a colour text"},
      {R"({"ColorMid": "#12345"})", "\"ColorMid\": must be #RRGGBB"},
      {R"({"ColorMid": "#GG0000"})", "\"ColorMid\": must be #RRGGBB"},
      {R"({"ColorMid": "112233"})", "\"ColorMid\": must be #RRGGBB"},
      {R"({"BlendEffect": "glow"})", "\"BlendEffect\""},
      {R"({"BlendEffect": 1.5})", "\"BlendEffect\""},
      {R"({"MidFraction": 1})", "\"MidFraction\""},
      {R"({"MidFraction": 0})", "\"MidFraction\""},
      {R"({"SystemLife": 0.1})", "\"SystemLife\""},
      {R"({"EmitRate": 0})", "\"EmitRate\""},
      {R"({"LifeMin": 0})", "\"LifeMin\""},
      {R"({"LifeMax": 61})", "\"LifeMax\""},
      {R"({"RelativeToMotion": true})", "\"RelativeToMotion\""},
      {R"({"FirstPattern": 8})", "\"FirstPattern\": is not a pattern"},
      {R"({"FirstPattern": -1})", "\"FirstPattern\": is not a pattern"},
      {R"({"LastPattern": 8})", "\"LastPattern\": is not a pattern"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Patch);
    json J = Base;
    // The merge replaces or adds just the patched field and keeps the others from Base.
    J.merge_patch(json::parse(C.Patch));
    const std::string Why = Refusal(J.dump());
    EXPECT_NE(Why.find(C.Message), std::string::npos) << Why;
  }
}

// The first two texts fail to parse, one empty and one cut off. The other two are valid JSON but
// not an object, and must get a different message.
TEST(PssSource, RefusesTextThatIsNoTemplate) {
  const struct {
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"", "not valid JSON"},
      {"{\"EmitRate\": 1,", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {"12", "one JSON object"},
  };
  for (const auto& C : Cases) {
    const std::string Why = Refusal(C.Text);
    EXPECT_NE(Why.find(C.Message), std::string::npos) << C.Text << ": " << Why;
  }
}

}  // namespace
