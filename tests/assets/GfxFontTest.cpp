/*
 * Checks font loading, text drawing and text measuring on font records built in memory. GlyphImage
 * and FontRecord make the bytes, SetUp loads them into a font that belongs to a list, and drawing
 * goes to a canvas that records its calls, so the tests compare quads, colours and pattern numbers
 * rather than pixels. Glyph sizes follow a simple rule by character code, which lets expected
 * widths be worked out by hand. Drawing needs both a loaded font and a canvas on the list; a font
 * that is already loaded refuses another load.
 */
#include "assets/GfxFont.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/AllocProbe.h"
#include "assets/AssetFixtures.h"
#include "assets/ImageFormat.h"
#include "assets/Stream.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t VW = 8, VH = 12;

// Neighbouring codes differ in size, so a wrong glyph index shows up in the sums: 'A' (65) is 7
// wide and 11 high, 'B' (66) is 5 wide and 10 high.
int32_t WidthOf(int32_t code) { return 5 + code % 3; }
int32_t HeightOf(int32_t code) { return 10 + code % 2; }

// Glyphs for codes 32..127 on three 64 x 64 alpha-only textures of 8 x 16 cells, 8 x 12 visible.
std::vector<uint8_t> GlyphImage() {
  // A texture holds 64 / 8 = 8 cells across and 64 / 16 = 4 down, so three textures give 96
  // patterns, one for each default glyph.
  TImageRecordHeader h;
  h.PixelFormat = ifA8;
  h.TextureWidth = 64;
  h.TextureHeight = 64;
  h.PatternWidth = 8;
  h.PatternHeight = 16;
  h.VisibleWidth = VW;
  h.VisibleHeight = VH;
  h.TextureCount = 3;
  return BuildImageRecord(h, MakeRows(h, [](int32_t, int32_t x, int32_t) { return x < 4 ? 0xFFu : 0u; }));
}

// Count changes only the size table; the default image keeps its 96 patterns. FontRecord(224)
// therefore describes more glyphs than it has pictures for, which is enough for measuring.
std::vector<uint8_t> FontRecord(int32_t Count = 96, std::vector<uint8_t> Image = GlyphImage()) {
  std::vector<TGlyphSize> glyphs;
  for (int32_t c = 32; c < 32 + Count; ++c) glyphs.push_back({WidthOf(c), HeightOf(c)});
  return BuildFontRecord(32, 1, glyphs, Image);
}

class GfxFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(TestDevice(), nullptr);
    Fonts.Canvas = &Canvas;
    Font = Fonts.Add();
    // The canvas and the font must be in place before a test body runs; a failed ASSERT here makes
    // GoogleTest skip the body, so tests can use Font without a null check.
    TMemoryStream m(FontRecord());
    ASSERT_TRUE(Font->LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  }
  // The characters drawn, from the glyph patterns of the recorded quads.
  std::string Drawn() const {
    std::string s;
    // Pattern 0 is the font's first character, code 32, so pattern 33 reads back as 'A'.
    for (const TDrawCall& c : Canvas.OfKind(TDrawKind::dkTexturedQuad)) s.push_back(char(c.Ref.Pattern + 32));
    return s;
  }
  // Declared before Fonts and so destroyed after it, which keeps the list's Canvas pointer valid
  // for the list's whole life.
  RecordingCanvas Canvas;
  TGfxFonts Fonts{TestDevice()};
  TGfxFont* Font = nullptr;
  TempDir Dir;
};

TEST_F(GfxFontTest, RecordFieldsAndGlyphImage) {
  EXPECT_TRUE(Font->Loaded());
  EXPECT_EQ(Font->FirstChar(), 32);
  EXPECT_EQ(Font->GlyphSpacing(), 1);
  EXPECT_EQ(Font->GlyphCount(), 96);
  ASSERT_NE(Font->Image(), nullptr);
  EXPECT_TRUE(Font->Image()->MipMapping());
  EXPECT_EQ(Font->Image()->VisibleSize().X, VW);
  TMemoryStream again(FontRecord());
  EXPECT_FALSE(Font->LoadFromStream(again, TGfxQuality::aqHigh, TAlphaLevel::alFull)) << "loads once";
}

// Top and bottom colours start white and black.
TEST_F(GfxFontTest, ColourTags) {
  // A tag is "#$" (top), "&$" (bottom) or "0x" (both) plus eight characters. It stays plain text
  // when nothing follows it, and a "#$" directly after "&$" is drawn, while the reverse order
  // works. Bad hex digits are still swallowed: in "10x10 tiles here" the tag is "0x" with "10
  // tiles", leaving "1 here" and turning both colours black.
  const struct {
    const char* Text;
    bool Tags;
    const char* Drawn;
    TColorWord FirstTop, LastTop, LastBottom;
  } cases[] = {
      {"#$FF0000FFAB", true, "AB", 0xFF0000FF, 0xFF0000FF, 0xFF000000},
      {"#$FF0000FF", true, "#$FF0000FF", 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},
      {"#$FF0000FF&$FF00FF00Z", true, "Z", 0xFF0000FF, 0xFF0000FF, 0xFF00FF00},
      {"&$FF00FF00#$FF0000FFZ", true, "#$FF0000FFZ", 0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00},
      {"0x80C0FFEEZ", true, "Z", 0x80C0FFEE, 0x80C0FFEE, 0x80C0FFEE},
      {"#$ff0000ffq", true, "q", 0xFF0000FF, 0xFF0000FF, 0xFF000000},
      {"10x10 tiles here", true, "1 here", 0xFFFFFFFF, 0xFF000000, 0xFF000000},
      {"#$FF0000FZZZ", true, "ZZ", 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},
      {"#$FF0000FFAB", false, "#$FF0000FFAB", 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},
  };
  for (const auto& c : cases) {
    // Recorded calls pile up across draws, so without this the first quad would belong to an
    // earlier case.
    Canvas.Clear();
    Font->TextTags = c.Tags;
    Font->TextOutEx(c.Text, 0, 0, 0xFFFFFFFF, 0xFF000000, 1284);
    EXPECT_EQ(Drawn(), c.Drawn) << c.Text;
    const auto calls = Canvas.OfKind(TDrawKind::dkTexturedQuad);
    // Stops the test before front() and back() are called on an empty list.
    ASSERT_FALSE(calls.empty()) << c.Text;
    // Corners 0 and 1 carry the top colour, 2 and 3 the bottom one. Checking the first and the
    // last quad shows whether a colour changed in the middle of the text.
    EXPECT_EQ(calls.front().Colors.C[0], c.FirstTop) << c.Text;
    EXPECT_EQ(calls.back().Colors.C[1], c.LastTop) << c.Text;
    EXPECT_EQ(calls.back().Colors.C[2], c.LastBottom) << c.Text;
    EXPECT_EQ(calls.back().Colors.C[3], c.LastBottom) << c.Text;
    EXPECT_EQ(calls.back().Effect, 1284) << c.Text;
    // Measuring walks the text the same way.
    float width = 0;
    // Each drawn character adds its own width plus the record's spacing of 1, so "AB" gives 7 + 1
    // + 5 + 1 = 14; swallowed tags must add nothing.
    for (char ch : std::string(c.Drawn)) width += WidthOf(static_cast<uint8_t>(ch)) + 1;
    EXPECT_FLOAT_EQ(static_cast<float>(Font->TextWidth(c.Text)), width) << c.Text;
  }
}

TEST_F(GfxFontTest, PenAdvanceAndMeasuring) {
  Font->TextOut("A\tB", 10, 20, 0xFFFFFFFF);
  const auto calls = Canvas.OfKind(TDrawKind::dkTexturedQuad);
  ASSERT_EQ(calls.size(), 2u) << "a character without glyph draws nothing";
  EXPECT_FLOAT_EQ(calls[0].Quad.P[0].X, 10);
  EXPECT_FLOAT_EQ(calls[0].Quad.P[0].Y, 20);
  EXPECT_FLOAT_EQ(calls[0].Quad.P[2].X, 10 + VW);
  EXPECT_FLOAT_EQ(calls[0].Quad.P[2].Y, 20 + VH);
  // A (7 + 1), the tab's blank 8 * 0.3 = 2.4: the pen at 20.4 rounds to 20.
  EXPECT_FLOAT_EQ(calls[1].Quad.P[0].X, 20);
  EXPECT_FLOAT_EQ(static_cast<float>(Font->TextWidth("A\tB")), 8 + 2.4f + 6);

  EXPECT_EQ(Font->TextWidth(""), 0.0);
  EXPECT_EQ(Font->TextHeight(""), 0.0);
  EXPECT_EQ(Font->TextHeight("\t\x01\x1F"), 0.0) << "characters without glyph add no height";
  // Text height is that of the tallest glyph, here 'A' with 11 against 'B' with 10.
  EXPECT_EQ(Font->TextHeight("AB"), 11.0);
  // Bytes of 128 and above are beyond this font's 96 glyphs: blanks, not negative indexes.
  EXPECT_FLOAT_EQ(static_cast<float>(Font->TextWidth("\xC0")), 2.4f);
  // With glyphs up to 255 they are glyphs like any other (a signed char would make them blanks).
  TGfxFont wide(&Fonts);
  TMemoryStream m(FontRecord(224));
  ASSERT_TRUE(wide.LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  // 0xC0 (192) and 0xFF (255) are both divisible by 3, so each is 5 wide and the sum is 6 + 6 =
  // 12.
  EXPECT_FLOAT_EQ(static_cast<float>(wide.TextWidth("\xC0\xFF")), float(WidthOf(0xC0) + 1 + WidthOf(0xFF) + 1));
  EXPECT_EQ(wide.TextHeight("\xC1"), double(HeightOf(0xC1)));
  Font->Scale = 2;
  Font->Interleave = 0.5;
  // Interleave is added to each glyph before scaling: 8.5 * 2 + 6.5 * 2 = 30.
  EXPECT_FLOAT_EQ(static_cast<float>(Font->TextWidth("AB")), (7 + 1 + 0.5f) * 2 + (5 + 1 + 0.5f) * 2);
  EXPECT_EQ(Font->TextHeight("AB"), 22.0);
}

// The order of draws is part of the result, since a later quad covers an earlier one: the shadow
// or the raised edge comes first and the glyph last. Bold repeats a layer as centre, left and
// right copies one pixel apart, whatever the scale, but a bold shadow stays a single draw, moved 2
// further right at scale 2.
TEST_F(GfxFontTest, DrawOrderOfShadowBoldItalicAndEmboss) {
  struct TQuadAt {
    float X, Y;
    uint32_t Alpha;
  };
  const struct {
    const char* Name;
    TFontStylesFx Style;
    double Scale;
    std::vector<TQuadAt> Quads;  // top-left corner (relative to the glyph position) and alpha of each draw
  } cases[] = {
      {"shadow at scale 2", FontStyle(feShadow), 2, {{4, 4, 128}, {0, 0, 255}}},
      {"shadow and bold at scale 2",
       uint8_t(FontStyle(feShadow) | FontStyle(feBold)),
       2,
       {{6, 4, 128}, {0, 0, 255}, {-1, 0, 255}, {1, 0, 255}}},
      {"emboss", FontStyle(feEmboss), 1, {{-1, -1, 255}, {0, 0, 204}}},
      {"emboss and bold",
       uint8_t(FontStyle(feEmboss) | FontStyle(feBold)),
       1,
       {{-1, -1, 255}, {-2, -1, 255}, {0, -1, 255}, {0, 0, 133}, {-1, 0, 133}, {1, 0, 133}}},
  };
  for (const auto& c : cases) {
    Canvas.Clear();
    Font->Style = c.Style;
    Font->Scale = c.Scale;
    Font->TextOut("A", 100, 50, 0xFFFFFFFF);
    const auto calls = Canvas.OfKind(TDrawKind::dkTexturedQuad);
    // Must be an ASSERT: the loop below indexes c.Quads by the number of recorded calls.
    ASSERT_EQ(calls.size(), c.Quads.size()) << c.Name;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_FLOAT_EQ(calls[i].Quad.P[0].X, 100 + c.Quads[i].X) << c.Name << " draw " << i;
      EXPECT_FLOAT_EQ(calls[i].Quad.P[0].Y, 50 + c.Quads[i].Y) << c.Name << " draw " << i;
      EXPECT_EQ(calls[i].Colors.C[0] >> 24, c.Quads[i].Alpha) << c.Name << " draw " << i;
      // Offsets move a quad without resizing it, so shadow and emboss layers are as wide as the
      // glyph itself.
      EXPECT_FLOAT_EQ(calls[i].Quad.P[2].X - calls[i].Quad.P[0].X, float(VW * c.Scale)) << c.Name;
    }
  }
  // Italic shears by VW / 8 unscaled: top corners right, bottom corners left.
  Canvas.Clear();
  Font->Style = FontStyle(feItalic);
  Font->Scale = 2;
  Font->TextOut("A", 100, 50, 0xFFFFFFFF);
  const auto q = Canvas.OfKind(TDrawKind::dkTexturedQuad).at(0).Quad;
  // Corners run clockwise from the top left. The shear is 8 / 8 = 1 pixel each way, although the
  // quad is already 16 wide at scale 2.
  EXPECT_FLOAT_EQ(q.P[0].X, 101);
  EXPECT_FLOAT_EQ(q.P[1].X, 100 + 16 + 1);
  EXPECT_FLOAT_EQ(q.P[2].X, 100 + 16 - 1);
  EXPECT_FLOAT_EQ(q.P[3].X, 99);
  // Properties beyond 0..1 stay within the alpha byte; the colour's own top byte is ignored.
  Canvas.Clear();
  Font->Style = FontStyle(feShadow);
  Font->ShadowIntensity = 7;
  Font->ShadowColor = 0x12345678;
  Font->TextOut("A", 0, 0, 0xFFFFFFFF);
  // The shadow is drawn first, so quad 0 is the one to inspect: intensity 7 is limited to alpha
  // 0xFF and the 0x12 of the colour is dropped.
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkTexturedQuad).at(0).Colors.C[0], 0xFF345678u);
}

TEST_F(GfxFontTest, OwnerCanvasAndUnloadedFonts) {
  Fonts.Canvas = nullptr;
  try {
    Font->TextOut("A", 0, 0, 0);
    // FAIL returns from the test rather than throwing, so the catch below cannot mistake it for
    // the expected error.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "TGfxFont: Unassigned Owner.Canvas property.");
  }
  Font->Unload();
  EXPECT_FALSE(Font->Loaded());
  EXPECT_EQ(Font->GlyphSizes().size(), 96u) << "the glyph sizes stay";
  // The canvas is still null here, so this also fixes the order of the checks: an unloaded font
  // returns before the canvas is looked at.
  EXPECT_NO_THROW(Font->TextOut("A", 0, 0, 0)) << "an unloaded font draws nothing";
  EXPECT_EQ(Font->TextWidth("A"), 0.0);
}

TEST_F(GfxFontTest, FaultyGlyphCountsAreRefusedWithoutAllocating) {
  // The counts stand for a negative size, the largest int32_t, and a value whose size table
  // overflows: 0x10000000 glyphs of two 32-bit sizes need 0x80000000 bytes, one more than a signed
  // 32-bit number holds.
  for (int32_t count : {-1, 0x7FFFFFFF, 0x10000000}) {
    std::vector<uint8_t> bytes = FontRecord(2);
    // The glyph count sits at byte 12 of the record. The record is rebuilt in each round, so only
    // this field is wrong.
    PutLE32(bytes.data() + 12, static_cast<uint32_t>(count));
    TGfxFont font(&Fonts);
    TMemoryStream m(bytes);
    // Reset comes after the test's own buffers are made, so that the probe measures the load
    // alone.
    AllocProbe::Reset();
    EXPECT_FALSE(font.LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull)) << count;
    EXPECT_LE(AllocProbe::Largest(), 4096u) << count;
    EXPECT_FALSE(font.Loaded());
  }
}

TEST_F(GfxFontTest, ExtremeGlyphWidthsDoNotOverflow) {
  std::vector<TGlyphSize> glyphs(96, TGlyphSize{INT32_MAX, INT32_MIN});
  TMemoryStream m(BuildFontRecord(32, INT32_MAX, glyphs, GlyphImage()));
  TGfxFont font(&Fonts);
  ASSERT_TRUE(font.LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  // Each glyph adds its width and its spacing, both INT32_MAX, so two glyphs make four times that
  // value. A 32-bit sum would overflow at the first glyph.
  EXPECT_FLOAT_EQ(static_cast<float>(font.TextWidth("AB")), 4.0f * 2147483647.0f);
  // A negative glyph height never pulls the text height below zero.
  EXPECT_EQ(font.TextHeight("A"), 0.0);
  font.TextOut("ABC", 0, 0, 0xFFFFFFFF);
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkTexturedQuad).size(), 3u);
}

TEST_F(GfxFontTest, NamesCountUpAndAreNeverReset) {
  TGfxFonts list(TestDevice());
  for (int i = 0; i < 101; ++i) list.Add();
  EXPECT_EQ(list.Items(0)->Name, "Font00");
  EXPECT_EQ(list.Items(10)->Name, "Font10");
  EXPECT_EQ(list.Items(100)->Name, "Font100");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // The counter gives at least two digits and runs on over Clear: 101 fonts used up 0 to 100, so
  // the next name is Font101.
  EXPECT_EQ(list.Add()->Name, "Font101");
  EXPECT_EQ(list.Items(1), nullptr);
  list.HandleNotice(msgDeviceFinalize);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(GfxFontTest, ListKeepsAFailedFontAndStops) {
  std::vector<uint8_t> badImage = GlyphImage();
  // Byte 0 of an image record is its pixel format, and 11 has no pixel size in the format tables.
  badImage[0] = 11;
  auto db = MakeArchive((Dir / "f.kxq").string(), {{"MenuFont3", rtFont, FontRecord()},
                                                   {"pic", rtImage, GlyphImage()},
                                                   {"broken", rtFont, FontRecord(96, badImage)},
                                                   {"later", rtFont, FontRecord()}});
  TGfxFonts list(TestDevice());
  list.Canvas = &Canvas;
  // The image record "pic" is skipped, "broken" ends the walk as the second font, and "later" is
  // never reached.
  EXPECT_FALSE(list.LoadFromAssetDb(*db));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindFont("menufont3"), list.Items(0));
  EXPECT_TRUE(list.Items(0)->Loaded());
  EXPECT_EQ(list.Items(1)->Name, "Font01") << "the failed font keeps its counter name";
  EXPECT_FALSE(list.Items(1)->Loaded());
  EXPECT_EQ(list.FindFont("later"), nullptr);
  EXPECT_FALSE(list.Items(0)->LoadFromAssetDb("later", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull))
      << "a loaded font refuses a second load";
  TGfxFont extra(&list);
  EXPECT_FALSE(extra.LoadFromAssetDb("pic", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull)) << "not a font record";
  // A refused load leaves the font usable for another attempt, and the key is matched without
  // regard to case.
  EXPECT_TRUE(extra.LoadFromAssetDb("LATER", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull));

  std::vector<std::string> keys;
  TGfxFonts renamed(TestDevice());
  renamed.OnAssetDbLoad = [&](TGfxFonts*, const std::string& key, int32_t, bool& accept, std::string& name,
                              TGfxQuality&, TAlphaLevel&) {
    keys.push_back(key);
    // Rejecting the faulty record keeps it from being loaded, so the whole load succeeds here
    // where the list above failed.
    accept = key != "broken";
    name = "x" + key;
  };
  EXPECT_TRUE(renamed.LoadFromAssetDb(*db));
  // The handler is asked about font records only; "pic" never reaches it.
  EXPECT_EQ(keys, (std::vector<std::string>{"MenuFont3", "broken", "later"}));
  EXPECT_NE(renamed.FindFont("xlater"), nullptr);
}

}  // namespace
