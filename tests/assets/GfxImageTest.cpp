/*
 * Checks how texture images are laid out, loaded, converted and looked up. Records come from
 * Header and Gradient, whose pixels encode their own position, and most loads go into a fake image
 * that keeps its textures in plain memory, so a test can read back which source pixel landed
 * where. Loads come from streams, bitmaps, files and archives, and a refused one must end with no
 * textures and without large allocations. The later tests cover the image list: name lookup, load
 * events and device notices.
 */
#include "assets/GfxImage.h"

#include <gtest/gtest.h>

#include "assets/AllocProbe.h"
#include "assets/AssetFixtures.h"
#include "assets/ImageFormat.h"
#include "assets/Stream.h"
#include "platform/GfxDevice.h"
#include "platform/Picture.h"
#include "support/TempDir.h"

namespace {

// A pattern or visible size of 0 stands for the whole texture, and a Count of 0 for every slot.
// Visible 0 is therefore refused as soon as the pattern is smaller than the texture.
TImageRecordHeader Header(uint8_t Format, int32_t TW, int32_t TH, int32_t PW, int32_t PH, int32_t VW, int32_t VH,
                          int32_t Count = 0, int32_t Textures = 1) {
  TImageRecordHeader h;
  h.PixelFormat = Format;
  h.TextureWidth = TW;
  h.TextureHeight = TH;
  h.PatternWidth = PW;
  h.PatternHeight = PH;
  h.VisibleWidth = VW;
  h.VisibleHeight = VH;
  h.PatternCount = Count;
  h.TextureCount = Textures;
  return h;
}

// Packs texture, x and y into one word so that a misplaced pixel names its origin: texture 1, x
// 15, y 3 gives 0x80010F03. x and y must stay below 256 or they spill into the next field.
uint32_t Gradient(int32_t t, int32_t x, int32_t y) { return 0x80000000u | uint32_t(t << 16) | uint32_t(x << 8) | uint32_t(y); }

std::vector<uint8_t> Record(const TImageRecordHeader& h) { return BuildImageRecord(h, MakeRows(h, Gradient)); }

bool Load(TGfxImage& image, const std::vector<uint8_t>& bytes) {
  TMemoryStream m(bytes);
  return image.LoadFromStream(m);
}

class GfxImageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(TestDevice(), nullptr); }
  TFakeTextureImage Image{TestDevice()};
  TempDir Dir;
};

TEST_F(GfxImageTest, LayoutDefaultsAndLimits) {
  // Slots are whole patterns per row times per column times textures. 16 x 16 patterns on 64 x 64
  // give 4 * 4 * 3 = 48, so a count of 49 drops to 48; 20 x 30 patterns give 64 / 20 = 3 across
  // and 64 / 30 = 2 down. With no textures even a count of 5 becomes 0.
  const struct {
    const char* Name;
    TPoint Texture, Pattern, Visible;
    int32_t Count, Textures;
    bool Ok;
    TPoint WantPattern, WantVisible;
    int32_t PerRow, PerColumn, WantCount;
  } cases[] = {
      {"pattern 0 is the texture", {64, 32}, {0, 0}, {0, 0}, 0, 2, true, {64, 32}, {64, 32}, 1, 1, 2},
      {"visible 0 with a smaller pattern", {64, 64}, {32, 32}, {0, 0}, 0, 1, false, {32, 32}, {64, 64}, 0, 0, 0},
      {"count 0 is every slot", {64, 64}, {16, 16}, {10, 10}, 0, 3, true, {16, 16}, {10, 10}, 4, 4, 48},
      {"count beyond the slots is clamped", {64, 64}, {16, 16}, {16, 16}, 49, 3, true, {16, 16}, {16, 16}, 4, 4, 48},
      {"leftover columns unused", {64, 64}, {20, 30}, {20, 30}, 0, 1, true, {20, 30}, {20, 30}, 3, 2, 6},
      {"pattern wider than the texture", {64, 64}, {65, 10}, {10, 10}, 0, 1, false, {65, 10}, {10, 10}, 0, 0, 0},
      {"no textures", {64, 64}, {32, 32}, {32, 32}, 5, 0, true, {32, 32}, {32, 32}, 2, 2, 0},
  };
  for (const auto& c : cases) {
    TGfxImage image(TestDevice());
    image.SetSize(c.Texture.X, c.Texture.Y);
    image.SetTextureCount(c.Textures);
    // Size 1 is the pattern and size 0 the visible area. The setters only supply input;
    // ComputeLayout resolves the zeros and does the checks, so it has to come after them.
    image.SetImageSize(1, c.Pattern);
    image.SetImageSize(0, c.Visible);
    image.SetPatternCount(c.Count);
    ASSERT_EQ(image.ComputeLayout(), c.Ok) << c.Name;
    EXPECT_EQ(image.PatternSize().X, c.WantPattern.X) << c.Name;
    EXPECT_EQ(image.VisibleSize().Y, c.WantVisible.Y) << c.Name;
    // A refused layout still reports its resolved sizes, compared above, but its slot counts are
    // not checked.
    if (!c.Ok) continue;
    EXPECT_EQ(image.PatternsPerRow(), c.PerRow) << c.Name;
    EXPECT_EQ(image.PatternsPerColumn(), c.PerColumn) << c.Name;
    EXPECT_EQ(image.PatternCount(), c.WantCount) << c.Name;
  }
}

TEST_F(GfxImageTest, SelectPatternClampsFlipsAndCentresTheVisibleArea) {
  // Two 64 x 64 textures of four 32 x 32 patterns.
  ASSERT_TRUE(Load(Image, Record(Header(ifA8R8G8B8, 64, 64, 32, 32, 32, 32, 0, 2))));
  ASSERT_EQ(Image.PatternCount(), 8);
  TQuad tc;
  int32_t tex = -1;
  // A pattern number below zero is clamped to the first pattern instead of being refused.
  ASSERT_TRUE(Image.SelectPattern(PatternRefOf(-5), tc, tex));
  EXPECT_EQ(tex, 0);
  EXPECT_FLOAT_EQ(tc.P[0].X, 0);
  EXPECT_FLOAT_EQ(tc.P[2].X, 0.5f);
  // 11 is clamped to pattern 7. With four patterns to a texture that is slot 3 of texture 1, the
  // lower right one, which starts at (0.5, 0.5).
  ASSERT_TRUE(Image.SelectPattern(PatternRefOf(8 + 3), tc, tex));
  EXPECT_EQ(tex, 1) << "the last pattern";
  EXPECT_FLOAT_EQ(tc.P[0].X, 0.5f);
  EXPECT_FLOAT_EQ(tc.P[0].Y, 0.5f);
  TPatternRef both = PatternRefOf(0);
  both.FlipH = 1;
  both.FlipV = 1;
  ASSERT_TRUE(Image.SelectPattern(both, tc, tex));
  const float UL = 0, UR = 0.5f, VT = 0, VB = 0.5f;
  // Flipping swaps the coordinates between corners and leaves the corner order alone, so the quad
  // on screen keeps its winding.
  const float want[4][2] = {{UR, VB}, {UL, VB}, {UL, VT}, {UR, VT}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(tc.P[i].X, want[i][0]) << i;
    EXPECT_FLOAT_EQ(tc.P[i].Y, want[i][1]) << i;
  }
  // A part is measured from its own pattern's corner: pattern 1 starts at x 32, so X 2 and W 8
  // cover 34 to 42, and Y 4 with H 16 ends at 20.
  TPatternRef part = PatternRefOf(1);
  part.X = 2;
  part.Y = 4;
  part.W = 8;
  part.H = 16;
  ASSERT_TRUE(Image.SelectPattern(part, tc, tex));
  EXPECT_FLOAT_EQ(tc.P[0].X, 34 / 64.0f);
  EXPECT_FLOAT_EQ(tc.P[2].X, 42 / 64.0f);
  EXPECT_FLOAT_EQ(tc.P[2].Y, 20 / 64.0f);

  // A 64 x 64 pattern showing 48 x 40 has its visible area at (8, 12).
  TFakeTextureImage centred(TestDevice());
  ASSERT_TRUE(Load(centred, Record(Header(ifA8R8G8B8, 128, 64, 64, 64, 48, 40))));
  ASSERT_TRUE(centred.SelectPattern(PatternRefOf(1), tc, tex));
  // Pattern 1 starts at x 64; the margin (64 - 48) / 2 = 8 gives a left edge of 72 and a right
  // edge of 72 + 48 = 120. Vertically the margin is (64 - 40) / 2 = 12.
  EXPECT_FLOAT_EQ(tc.P[0].X, 72 / 128.0f);
  EXPECT_FLOAT_EQ(tc.P[0].Y, 12 / 64.0f);
  EXPECT_FLOAT_EQ(tc.P[2].X, 120 / 128.0f);
  EXPECT_FLOAT_EQ(centred.DrawSize().X, 48);
}

TEST_F(GfxImageTest, NoTexturesLoadsButEveryPatternIsRefused) {
  ASSERT_TRUE(Load(Image, Record(Header(ifA8R8G8B8, 64, 64, 32, 32, 32, 32, 3, 0))));
  TGfxImage wide(TestDevice());
  // The width is about 890 million texels at one byte each. A row buffer allocated before the
  // texture count is looked at would break the limit below.
  TMemoryStream m(BuildImageRecord(Header(ifA8, 0x3510EBC6, 8, 4, 8, 4, 7, 0, 0), {}));
  AllocProbe::Reset();
  EXPECT_TRUE(wide.LoadFromStream(m)) << "a huge row width with no textures sizes nothing";
  EXPECT_LE(AllocProbe::Largest(), 1024u);
  TQuad tc;
  int32_t tex;
  // With no patterns there is no last one to clamp to, so the call has to return false and its
  // outputs must not be read.
  EXPECT_FALSE(Image.SelectPattern(PatternRefOf(0), tc, tex));
  TFakeTextureImage negative(TestDevice());
  EXPECT_TRUE(Load(negative, Record(Header(ifA8R8G8B8, 64, 64, 32, 32, 32, 32, 0, 0))));
  negative.SetState(TTextureState::tsNone);
  EXPECT_FALSE(negative.SelectPattern(PatternRefOf(0), tc, tex)) << "not ready";
}

TEST_F(GfxImageTest, RowsHonourAPitchWiderThanTheRow) {
  ASSERT_TRUE(Load(Image, Record(Header(ifA8R8G8B8, 16, 8, 0, 0, 0, 0, 0, 2))));
  ASSERT_EQ(Image.Memory.size(), 2u);
  for (int32_t t = 0; t < 2; ++t)
    for (int32_t y = 0; y < 8; ++y) {
      EXPECT_EQ(Image.PixelAt(t, 0, y), Gradient(t, 0, y));
      EXPECT_EQ(Image.PixelAt(t, 15, y), Gradient(t, 15, y));
      // A row is 16 * 4 = 64 bytes, so byte 64 is the first one past it. A loader that copied
      // whole pitches would overwrite the 0xCD there.
      EXPECT_EQ(Image.Memory[size_t(t)][size_t(y) * Image.Pitch() + 64], 0xCD) << "the gap stays untouched";
    }
}

TEST_F(GfxImageTest, StoredFormatsConvertToTheTextureFormat) {
  // Formats with the same bit layout are copied raw, which leaves the unused top bits in place;
  // other pairs go through ARGB. R2G3B3 0xE2 unpacks to 0xFFFF9249, and the upper four bits of
  // each byte then give 0xFF94.
  const struct {
    const char* Name;
    uint8_t Stored;
    uint32_t StoredPixel;
    int32_t Texture;
    uint32_t TexturePixel;
  } cases[] = {
      {"X8 copied raw keeps its top byte", ifX8R8G8B8, 0x12345678, ifA8R8G8B8, 0x12345678},
      {"R5G6B5 unpacks with alpha 255", ifR5G6B5, 0xFC08, ifA8R8G8B8, 0xFFFF8242},
      {"A8 is white with its alpha", ifA8, 0x7F, ifA8R8G8B8, 0x7FFFFFFF},
      {"A8R8G8B8 packs into R5G6B5", ifA8R8G8B8, 0x80FF8040, ifR5G6B5, 0xFC08},
      {"X4 copied raw into A4", ifX4R4G4B4, 0xA123, ifA4R4G4B4, 0xA123},
      {"R2G3B3 through unpack into A4", ifR2G3B3, 0xE2, ifA4R4G4B4, 0xFF94},
  };
  for (const auto& c : cases) {
    TFakeTextureImage image(TestDevice());
    // Makes the fake use this texture format, so that both the raw copy and the conversion are
    // reached.
    image.ForcedFormat = c.Texture;
    TImageRecordHeader h = Header(c.Stored, 4, 2, 0, 0, 0, 0);
    // Static because a lambda without captures can read a static local but not an ordinary one.
    static uint32_t value;
    value = c.StoredPixel;
    ASSERT_TRUE(Load(image, BuildImageRecord(h, MakeRows(h, [](int32_t, int32_t, int32_t) { return value; }))))
        << c.Name;
    // Checks the last pixel of the 4 x 2 texture, which is right only if both the column and the
    // row step are.
    EXPECT_EQ(image.PixelAt(0, 3, 1), c.TexturePixel) << c.Name;
  }
}

TEST_F(GfxImageTest, FaultyRecordsLeaveNoTextures) {
  const TImageRecordHeader three = Header(ifA8R8G8B8, 16, 16, 0, 0, 0, 0, 0, 3);
  std::vector<uint8_t> cut = Record(three);
  // 33 header bytes, two whole textures of 1024 bytes and 100 bytes of the third: two textures can
  // be filled before the data runs out, and they must be given up as well.
  cut.resize(33 + 16 * 16 * 4 * 2 + 100);  // ends inside the third texture
  // 33 header bytes and 7 of pixels. 65536 * 65536 is already 2^32, so a size worked out in 32
  // bits would wrap to 0 and look harmless.
  std::vector<uint8_t> huge = BuildImageRecord(Header(ifA8R8G8B8, 65536, 65536, 0, 0, 0, 0, 0, 1000), {1, 2, 3, 4, 5, 6, 7});
  std::vector<uint8_t> format11 = Record(three);
  format11[0] = 11;
  std::vector<uint8_t> format200 = Record(three);
  format200[0] = 200;
  // A width of 0 is refused even with no textures, whereas the same texture count with valid sizes
  // loads.
  std::vector<uint8_t> noWidth = Record(Header(ifA8R8G8B8, 0, 16, 0, 0, 0, 0, 0, 0));
  std::vector<uint8_t> shortHeader = Record(three);
  shortHeader.resize(20);
  // The table keeps pointers, so the vectors above must outlive it.
  const struct {
    const char* Name;
    const std::vector<uint8_t>* Bytes;
  } cases[] = {{"cut inside the third texture", &cut}, {"40 bytes claiming huge textures", &huge},
               {"pixel format 11", &format11},         {"pixel format 200", &format200},
               {"texture width 0", &noWidth},          {"short header", &shortHeader}};
  for (const auto& c : cases) {
    TFakeTextureImage image(TestDevice());
    TMemoryStream m(*c.Bytes);
    AllocProbe::Reset();
    EXPECT_FALSE(image.LoadFromStream(m)) << c.Name;
    EXPECT_EQ(image.State(), TTextureState::tsNone) << c.Name;
    EXPECT_EQ(image.BindTexture(0), nullptr) << c.Name;
    // Room for one 16 x 16 texture of four-byte pixels and a little more; a buffer sized from the
    // claimed total would exceed it.
    EXPECT_LE(AllocProbe::Largest(), 16u * 16 * 4 + 64) << c.Name;
  }
  TFakeTextureImage locked(TestDevice());
  locked.FailLockAt = 1;
  // A lock that fails has to undo the load just as faulty bytes do.
  EXPECT_FALSE(Load(locked, Record(three)));
  EXPECT_EQ(locked.State(), TTextureState::tsNone);
  TFakeTextureImage again(TestDevice());
  ASSERT_TRUE(Load(again, Record(three)));
  EXPECT_FALSE(Load(again, Record(three))) << "a ready image is not loaded over";
}

// Opaque pixels that carry their own x and y, so a tile can be traced back to its place in the
// source.
TBitmap32 Picture(int32_t w, int32_t h) {
  TBitmap32 b;
  b.Width = w;
  b.Height = h;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.Pixels.push_back(0xFF000000u | uint32_t(x << 8) | uint32_t(y));
  return b;
}

TEST_F(GfxImageTest, LoadFromBitmapCutsThePictureIntoSheets) {
  Image.ExtraPitch = 0;
  Image.SetSize(64, 64);
  Image.SetImageSize(1, {32, 32});
  Image.SetImageSize(0, {32, 32});
  // 100 x 70 holds 3 x 2 whole cells of 32 x 32; the leftover 4 columns and 6 rows are dropped. A
  // sheet takes four cells, so six need two sheets, and the pattern count of 8 includes the two
  // empty slots.
  ASSERT_TRUE(Image.LoadFromBitmap(Picture(100, 70), false, 0, 0));  // six cells: two sheets
  EXPECT_EQ(Image.State(), TTextureState::tsReady);
  EXPECT_EQ(Image.TextureCount(), 2);
  EXPECT_EQ(Image.PatternCount(), 8);
  EXPECT_EQ(Image.PixelAt(0, 33, 2), 0xFF000000u | (33u << 8) | 2u);
  // Cell 5 starts at (64, 32) in the picture and at (32, 0) on its sheet, so x 40 comes from 64 +
  // 8 = 72 and y 1 from 32 + 1 = 33.
  EXPECT_EQ(Image.PixelAt(1, 40, 1), 0xFF000000u | (72u << 8) | 33u) << "cell 5 in slot 1 of the second sheet";
  EXPECT_EQ(Image.PixelAt(1, 1, 40), 0u) << "unused slots are transparent";

  const struct {
    const char* Name;
    TPoint Pattern;
    // -1 lets the locks succeed, so the first two rows are refused for their pattern size alone.
    int32_t FailLock;
  } refused[] = {{"pattern 0", {0, 0}, -1}, {"pattern 600 on a 512 texture", {600, 600}, -1}, {"lock failure", {32, 32}, 0}};
  for (const auto& c : refused) {
    TFakeTextureImage image(TestDevice());
    image.SetSize(512, 512);
    image.SetImageSize(1, c.Pattern);
    image.FailLockAt = c.FailLock;
    EXPECT_FALSE(image.LoadFromBitmap(Picture(64, 64), false, 0, 0)) << c.Name;
    EXPECT_EQ(image.State(), TTextureState::tsNone) << c.Name;
  }
  TFakeTextureImage fromFile(TestDevice());
  fromFile.SetImageSize(1, {32, 32});
  EXPECT_FALSE(fromFile.LoadFromFile((Dir / "missing.png").string(), false, 0, 0));
}

// A 4 x 2 24-bit BMP: top row red, green, blue, white; bottom row black.
std::string SmallBmp() {
  std::string b = "BM";
  auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(char(v >> (8 * i))); };
  auto le16 = [&](uint16_t v) { b.push_back(char(v)); b.push_back(char(v >> 8)); };
  // File size, reserved field and pixel offset: 14 + 40 = 54 bytes of headers before 24 bytes of
  // pixels.
  le32(54 + 24); le32(0); le32(54);
  le32(40); le32(4); le32(2); le16(1); le16(24); le32(0); le32(24); le32(2835); le32(2835); le32(0); le32(0);
  // BMP rows are padded to a multiple of four bytes; 4 pixels of 3 bytes make 12, so no padding is
  // needed.
  b.append(12, '\0');  // bottom row first
  for (uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}) {
    // A 24-bit BMP stores blue first, which is the low byte of the 0xRRGGBB values above.
    b.push_back(char(c)); b.push_back(char(c >> 8)); b.push_back(char(c >> 16));
  }
  return b;
}

TEST_F(GfxImageTest, LoadFromFileGoesThroughThePictureLoaderWithAColourKey) {
  Dir.WriteFile("p.bmp", SmallBmp());
  Image.ExtraPitch = 0;
  // The 4 x 2 picture yields two 2 x 2 cells, which fill the upper half of the 4 x 4 texture and
  // leave slots 2 and 3 empty.
  Image.SetSize(4, 4);
  Image.SetImageSize(1, {2, 2});
  Image.SetImageSize(0, {2, 2});
  ASSERT_TRUE(Image.LoadFromFile((Dir / "p.bmp").string(), true, 0x0000FF00, 0));  // canvas-word green keyed out
  EXPECT_EQ(Image.TextureCount(), 1);
  EXPECT_EQ(Image.PixelAt(0, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Image.PixelAt(0, 1, 0), 0x0000FF00u) << "the key colour is transparent";
  EXPECT_EQ(Image.PixelAt(0, 2, 0), 0xFF0000FFu) << "the second cell sits in slot 1";
  EXPECT_EQ(Image.PixelAt(0, 3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Image.PixelAt(0, 0, 1), 0xFF000000u);
  EXPECT_EQ(Image.PixelAt(0, 1, 2), 0u) << "unused slots are transparent";
}

TEST_F(GfxImageTest, ListLoadsEveryImageRecordAndStopsAtTheFirstFailure) {
  std::vector<uint8_t> bad = Record(Header(ifA8R8G8B8, 16, 16, 8, 8, 0, 0));  // visible 0 with smaller patterns
  const auto good = Record(Header(ifA8R8G8B8, 16, 16, 8, 8, 8, 8));
  auto db = MakeArchive((Dir / "a.kxq").string(),
                        {{"Fly", rtImage, good}, {"font", rtFont, good}, {"FLY", rtImage, good}, {"fire.pss", 9, good},
                         {"broken", rtImage, bad}, {"after", rtImage, good}});
  TFakeImages list(TestDevice());
  list.MipMappping = true;
  EXPECT_FALSE(list.LoadFromAssetDb(*db));
  ASSERT_EQ(list.Count(), 2) << "what loaded before the failure stays";
  EXPECT_EQ(list.Image("fly"), list.Items(0)) << "the first of two case-duplicates wins";
  EXPECT_EQ(list.FindImage("FlY"), list.Items(0));
  EXPECT_EQ(list.Items(1)->Name(), "FLY");
  EXPECT_EQ(list.Image("broken"), nullptr) << "a failed image is removed";
  EXPECT_EQ(list.Image("after"), nullptr);
  EXPECT_TRUE(list.Items(0)->MipMapping());
  EXPECT_EQ(list.Items(2), nullptr);
  EXPECT_EQ(list.Items(-1), nullptr);

  // A record of another type, or a missing one, leaves the list as it is.
  EXPECT_FALSE(list.AddFromAssetDb("font", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  EXPECT_FALSE(list.AddFromAssetDb("nothing", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  EXPECT_FALSE(list.AddFromAssetDb("broken", *db, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.AddFromAssetDb("after", *db, TGfxQuality::aqLow, TAlphaLevel::alFull));
  EXPECT_EQ(list.Items(2)->Quality(), TGfxQuality::aqLow);

  // An index outside the list is ignored.
  list.Delete(7);
  EXPECT_EQ(list.Count(), 3);
  list.Delete(0);
  // After the first duplicate is gone the lookup finds the second, so name lookup must not hold on
  // to a deleted entry.
  EXPECT_EQ(list.Image("fly")->Name(), "FLY");
  EXPECT_EQ(list.IndexOf(list.Items(1)), 1);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST_F(GfxImageTest, LoadEventRejectsAndRenames) {
  const auto good = Record(Header(ifA8R8G8B8, 16, 16, 8, 8, 8, 8));
  auto db = MakeArchive((Dir / "b.kxq").string(), {{"a", rtImage, good}, {"b", rtImage, good}, {"c", rtImage, good}});
  TFakeImages list(TestDevice());
  std::vector<int32_t> indexes;
  list.OnAssetDbLoad = [&](TGfxImages*, const std::string& key, int32_t index, bool& accept, std::string& name,
                           TGfxQuality&, TAlphaLevel&) {
    indexes.push_back(index);
    if (key == "b") accept = false;
    if (key == "c") name = "renamed";
  };
  ASSERT_TRUE(list.LoadFromAssetDb(*db));
  // The index is the position the image would take in the list: "b" is rejected at 1, so "c" is
  // offered 1 again.
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 1}));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(1)->Name(), "renamed");
  // The new name replaces the key, which no longer finds the image.
  EXPECT_EQ(list.Image("c"), nullptr);
}

TEST_F(GfxImageTest, DeviceNotices) {
  const auto good = Record(Header(ifA8R8G8B8, 16, 16, 8, 8, 8, 8));
  auto db = MakeArchive((Dir / "c.kxq").string(), {{"a", rtImage, good}});
  TGfxImages list(TestDevice());
  ASSERT_TRUE(list.LoadFromAssetDb(*db));
  // Lost and recovered only change the state of images that stay in the list, while finalize
  // empties it.
  list.HandleNotice(msgDeviceLost);
  EXPECT_EQ(list.Items(0)->State(), TTextureState::tsLost);
  list.HandleNotice(msgDeviceRecovered);
  EXPECT_EQ(list.Items(0)->State(), TTextureState::tsReady);
  list.HandleNotice(msgDeviceFinalize);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
