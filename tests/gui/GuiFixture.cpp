/*
 * Gives GUI tests a world to run in and a way to drive it. One device lives for the whole suite,
 * while each test gets its own fonts, images and GUI base, which hold plain pointers to one
 * another and so are built and released in a fixed order. The loaded variant first builds that
 * base set, then points the GUI at a second canvas and second lists, and undoes the switch before
 * freeing them. The remaining helpers turn values into screen-file bytes for Load and replay input
 * steps as calls on the GUI.
 */
#include "GuiFixture.h"

#include <cstring>

#include "assets/AssetDb.h"
#include "assets/RecordWriter.h"
#include "platform/Platform.h"

TGfxDevice* GuiTest::Device = nullptr;

namespace {
// One headless device for a whole suite: creating a window per test is slow.
std::unique_ptr<TGfxDevice> SuiteDevice;
}  // namespace

void GuiTest::SetUpTestSuite() {
  ASSERT_TRUE(PlatformInit());
  SuiteDevice = std::make_unique<TGfxDevice>();
  SuiteDevice->VSync = false;
  ASSERT_TRUE(SuiteDevice->Initialize());
  // Published only after Initialize has succeeded, so a failed suite setup leaves Device null for
  // SetUp to detect.
  Device = SuiteDevice.get();
}

void GuiTest::TearDownTestSuite() {
  // The shared pointer is cleared before its owner frees the device, and the device goes before
  // the platform it was started on.
  Device = nullptr;
  SuiteDevice.reset();
  PlatformQuit();
}

void GuiTest::SetUp() {
  ASSERT_NE(Device, nullptr);
  Fonts = std::make_unique<TGfxFonts>(Device);
  Fonts->Canvas = &Canvas;
  ASSERT_TRUE(AddFixedFont());
  // The list gets no device: the glyph image needs only its measurements, and no pixels are loaded
  // into it.
  Images = std::make_unique<TGfxImages>(nullptr);
  GlyphImage = Images->Add();
  // 60 x 20 holds two 30 x 20 patterns side by side. The sizes are set before ComputeLayout works
  // from them.
  GlyphImage->SetSize(60, 20);
  GlyphImage->SetImageSize(1, TPoint{30, 20});
  GlyphImage->SetImageSize(0, TPoint{30, 20});
  GlyphImage->ComputeLayout();
  Gui = std::make_unique<TGuiBase>(Device);
  Gui->SetCanvas(&Canvas);
  Gui->SetFonts(Fonts.get());
  Gui->SetImages(Images.get());
  // What the first Draw would set; input before any frame needs it too.
  Gui->Taskbar()->Bounds = TRect{0, 0, Device->Width, Device->Height};
}

void GuiTest::TearDown() {
  // The GUI goes first because it was handed raw pointers to both lists.
  Gui.reset();
  Images.reset();
  Fonts.reset();
}

void LoadedGuiTest::SetUp() {
  GuiTest::SetUp();
  Real = std::make_unique<TGfxCanvas>(Device);
  Imgs = std::make_unique<TGfxImages>(Device);
  Fnts = std::make_unique<TGfxFonts>(Device);
  Fnts->Canvas = Real.get();
  Gui->SetCanvas(Real.get());
  Gui->SetImages(Imgs.get());
  Gui->SetFonts(Fnts.get());
}

void LoadedGuiTest::TearDown() {
  // The GUI must let go of the loaded canvas and lists before they are freed below. The controls
  // are freed while those lists still exist.
  Gui->SetCanvas(&Canvas);
  Gui->SetImages(Images.get());
  Gui->SetFonts(Fonts.get());
  Root()->FreeChildren();
  Fnts.reset();
  Imgs.reset();
  Real.reset();
  GuiTest::TearDown();
}

bool LoadedGuiTest::LoadArchive(const std::string& File) {
  TAssetDb Archive;
  Archive.SetOpenMode(TOpenModes::opReadOnly);
  Archive.SetFileName(File);
  // Images that fail to load stop the chain, so the fonts are then not tried.
  return Imgs->LoadFromAssetDb(Archive) && Fnts->LoadFromAssetDb(Archive);
}

bool GuiTest::AddFixedFont() {
  TImageRecordHeader H;
  H.PixelFormat = 5;
  H.PatternWidth = kGlyphW;
  H.PatternHeight = kGlyphH;
  H.VisibleWidth = kGlyphW;
  H.VisibleHeight = kGlyphH;
  H.PatternCount = 95;
  // A grid of 16 x 6 has 96 cells, enough for the 95 glyphs. With 8 x 16 cells the texture is 128
  // x 96, and at 4 bytes a pixel Rows holds 49152 bytes.
  H.TextureWidth = 16 * kGlyphW;
  H.TextureHeight = 6 * kGlyphH;
  H.TextureCount = 1;
  const std::vector<uint8_t> Rows(static_cast<size_t>(H.TextureWidth) * H.TextureHeight * 4, 0xFF);
  const std::vector<TGlyphSize> Sizes(95, TGlyphSize{kGlyphW, kGlyphH});
  TMemoryStream S(BuildFontRecord(32, 0, Sizes, BuildImageRecord(H, Rows)));
  TGfxFont* F = Fonts->Add();
  return F->LoadFromStream(S, TGfxQuality::aqHigh, TAlphaLevel::alFull);
}

void GuiTest::AddBrokenFont() {
  TMemoryStream S(BuildFontRecord(32, 0, std::vector<TGlyphSize>(95, TGlyphSize{kGlyphW, kGlyphH}), {}));
  // The result is dropped because failure is wanted. Add comes before the load, so the font still
  // takes an index: 1 when it follows the fixed font.
  Fonts->Add()->LoadFromStream(S, TGfxQuality::aqHigh, TAlphaLevel::alFull);
}

bool GuiTest::Load(const std::vector<uint8_t>& Bytes) {
  TMemoryStream S(Bytes);
  return Root()->LoadFromStream(S);
}

ScreenBytes& ScreenBytes::I32(int32_t V) { return U32(static_cast<uint32_t>(V)); }

ScreenBytes& ScreenBytes::U32(uint32_t V) {
  // Low byte first: 0x0504 becomes 04 05 00 00.
  for (int I = 0; I < 4; ++I) Bytes.push_back(static_cast<uint8_t>(V >> (8 * I)));
  return *this;
}

ScreenBytes& ScreenBytes::U8(uint8_t V) {
  Bytes.push_back(V);
  return *this;
}

ScreenBytes& ScreenBytes::F64(double V) {
  uint64_t U = 0;
  // Copies the bit pattern without breaking the aliasing rules; 1.0 gives six zero bytes, then F0
  // 3F.
  std::memcpy(&U, &V, sizeof U);
  for (int I = 0; I < 8; ++I) Bytes.push_back(static_cast<uint8_t>(U >> (8 * I)));
  return *this;
}

ScreenBytes& ScreenBytes::Str(const std::string& S) {
  // A four-byte length counted in bytes, with no terminator after the text; an empty string is
  // four zero bytes.
  I32(static_cast<int32_t>(S.size()));
  Bytes.insert(Bytes.end(), S.begin(), S.end());
  return *this;
}

ScreenBytes& ScreenBytes::Text(const std::string& Name, uint8_t Kind, const std::string& Value) {
  return Str(Name).U8(Kind).Str(Value);
}

ScreenBytes& ScreenBytes::Fill(const std::string& Name, TColorWord C0, TColorWord C1, TColorWord C2, TColorWord C3,
                               uint8_t Visible) {
  // The layout byte 4 is followed by 17 bytes: four colours and the visible flag.
  return Str(Name).U8(4).U32(C0).U32(C1).U32(C2).U32(C3).U8(Visible);
}

ScreenBytes& ScreenBytes::Font(const std::string& Name, int32_t Index, uint32_t C1, uint32_t C2, double Scale,
                               uint8_t Effects, double Spacing) {
  // The layout byte 5 is followed by 29 bytes, with both reals stored in eight bytes each.
  return Str(Name).U8(5).I32(Index).U32(C1).U32(C2).F64(Scale).U8(Effects).F64(Spacing);
}

void Feed(TGuiBase& Gui, const std::vector<FeedStep>& Steps) {
  for (const FeedStep& S : Steps) {
    switch (S.Op) {
      case FeedStep::Move: Gui.MouseMove(S.Shift, S.X, S.Y); break;
      case FeedStep::Press: Gui.MouseDown(S.Button, S.Shift, S.X, S.Y); break;
      case FeedStep::Release:
        if (S.Button == TMouseButton::mbLeft) Gui.Click();
        Gui.MouseUp(S.Button, S.Shift, S.X, S.Y);
        break;
      case FeedStep::ReleaseNoClick: Gui.MouseUp(S.Button, S.Shift, S.X, S.Y); break;
      case FeedStep::DoubleClick:
        Gui.DblClick();
        // Only the press carries the double flag; the release repeats the caller's Shift as given.
        Gui.MouseDown(TMouseButton::mbLeft, static_cast<uint8_t>(S.Shift | ssDouble), S.X, S.Y);
        Gui.MouseUp(TMouseButton::mbLeft, S.Shift, S.X, S.Y);
        break;
      case FeedStep::KeyDown: Gui.KeyDown(static_cast<uint16_t>(S.X), S.Shift); break;
      case FeedStep::KeyUp: Gui.KeyUp(static_cast<uint16_t>(S.X), S.Shift); break;
      case FeedStep::KeyPress: Gui.KeyPress(static_cast<uint8_t>(S.X)); break;
    }
  }
}
