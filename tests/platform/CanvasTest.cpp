#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "DeviceFixture.h"
#include "platform/BlendModes.h"
#include "platform/GfxTexture.h"
#include "platform/Picture.h"
#include "support/TempDir.h"

namespace {

TQuad Rect(int L, int T, int R, int B) { return QuadFromRect(TRect{L, T, R, B}); }

// --- Blend codes -------------------------------------------------------------------------------

struct BlendCase {
  TDrawEffect Code;
  SDL_BlendMode Expected;
};

SDL_BlendMode Custom(SDL_BlendFactor S, SDL_BlendFactor D, SDL_BlendOperation O, SDL_BlendFactor SA,
                     SDL_BlendFactor DA) {
  return SDL_ComposeCustomBlendMode(S, D, O, SA, DA, O);
}

TEST(BlendModes, CodesMapByTable) {
  const BlendCase cases[] = {
      {1, SDL_BLENDMODE_NONE},
      {1284, SDL_BLENDMODE_BLEND},
      {260, SDL_BLENDMODE_ADD},
      {0x200, SDL_BLENDMODE_MOD},
      {0x508, SDL_BLENDMODE_MUL},
      // ONE, ONE, ADD
      {0x000101, Custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                        SDL_BLENDFACTOR_ONE)},
      // SRCALPHA, ONE, REVSUBTRACT (dst - src)
      {0x010104, Custom(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE)},
      // SRCCOLOR, INVSRCCOLOR, SUBTRACT (src - dst): the alpha channel takes the alpha factors
      {0x020302, Custom(SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_SUBTRACT,
                        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)},
      // INVDESTCOLOR, DESTALPHA, MAX
      {0x040609, Custom(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDOPERATION_MAXIMUM,
                        SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_DST_ALPHA)},
      // BOTHSRCALPHA sets both factors; BOTHINVSRCALPHA the reverse
      {0x03000B, Custom(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_MINIMUM,
                        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)},
      {0x00010C, Custom(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA)},
      // No SDL equivalent: SRCALPHASAT, BLENDFACTOR, a both-factor as destination, operation 5, junk
      {0x00010A, SDL_BLENDMODE_INVALID},
      {0x000D04, SDL_BLENDMODE_INVALID},
      {0x000B04, SDL_BLENDMODE_INVALID},
      {0x050504, SDL_BLENDMODE_INVALID},
      {0x00000F, SDL_BLENDMODE_INVALID},
      {-1, SDL_BLENDMODE_INVALID},
      // The top byte is not part of the code
      {static_cast<TDrawEffect>(0xFF000001u), SDL_BLENDMODE_NONE},
      {0x01000104, SDL_BLENDMODE_ADD},
      {0x7F000101, Custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                          SDL_BLENDFACTOR_ONE)},
      {0x7F050504, SDL_BLENDMODE_INVALID},
  };
  for (const BlendCase& c : cases)
    EXPECT_EQ(BlendModeOfEffect(c.Code), static_cast<uint32_t>(c.Expected)) << "code " << c.Code;
}

// --- Device notices ----------------------------------------------------------------------------

struct NoticeLog : TGfxDeviceSubscriber {
  explicit NoticeLog(TGfxDevice* D, std::vector<int32_t>& L) : TGfxDeviceSubscriber(D), Log(L) {}
  void HandleNotice(int32_t Code) override { Log.push_back(Code); }
  std::vector<int32_t>& Log;
};

class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlatformInit()); }
  void TearDown() override { PlatformQuit(); }
};

TEST_F(NoticeTest, InitialiseRenderFinaliseInOrder) {
  std::vector<int32_t> log;
  TGfxDevice device;
  device.VSync = false;
  NoticeLog sub(&device, log);
  device.OnInitialize = [&](TGfxDevice*, bool&) { log.push_back(1); };
  device.OnRender = [&](TGfxDevice*) { log.push_back(2); };
  device.Render(0, true);  // nothing before initialisation
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(device.Initialize());
  device.Render(0, true);
  device.PresentFrame();
  device.Finalize();
  EXPECT_EQ(log, (std::vector<int32_t>{256, 1, 260, 2, 261, 257}));
  EXPECT_FALSE(device.Initialized());
}

TEST_F(NoticeTest, RefusedInitialisationFinalises) {
  std::vector<int32_t> log;
  TGfxDevice device;
  device.VSync = false;
  NoticeLog sub(&device, log);
  device.OnInitialize = [](TGfxDevice*, bool& Success) { Success = false; };
  EXPECT_FALSE(device.Initialize());
  EXPECT_FALSE(device.Initialized());
  EXPECT_EQ(log, (std::vector<int32_t>{256, 257}));
}

TEST_F(NoticeTest, SubscribersMayOutliveTheDevice) {
  std::vector<int32_t> log;
  auto device = std::make_unique<TGfxDevice>();
  NoticeLog sub(device.get(), log);
  device.reset();
  EXPECT_EQ(sub.PublisherDevice(), nullptr);
}

// --- Clipping ----------------------------------------------------------------------------------

TEST(CanvasClip, FullScreenWhenUnsetAndIntersected) {
  TGfxCanvas canvas(nullptr);
  auto same = [](const TRect& A, const TRect& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
  };
  EXPECT_TRUE(same(canvas.GetClipping(), TRect{0, 0, 800, 600}));
  struct {
    TRect In, Out;
  } cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}},
      {{-10, -5, 900, 700}, {0, 0, 800, 600}},
      {{700, 500, 1000, 1000}, {700, 500, 800, 600}},
      {{300, 300, 200, 400}, {300, 300, 300, 400}},  // inverted: empty
      {{900, 700, 950, 750}, {800, 600, 800, 600}},  // off screen: empty
  };
  for (const auto& c : cases) {
    canvas.SetClipping(c.In);
    const TRect r = canvas.GetClipping();
    EXPECT_TRUE(same(r, c.Out)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

class CanvasPixels : public DeviceTest {};

TEST_F(CanvasPixels, ClipLimitsDrawing) {
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.SetClipping(TRect{100, 100, 200, 150});
    C.FillQuadColours(Rect(0, 0, 800, 600), CornerColorsOf(kWhite), 1);
  });
  ASSERT_EQ(f.Width, 800);
  EXPECT_EQ(f.CountOtherThan(TRect{100, 100, 200, 150}, kWhite), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 100}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 150, 800, 600}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 100, 100, 150}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{200, 100, 800, 150}, kBlack), 0);
}

TEST_F(CanvasPixels, EmptyClipDrawsNothingAndTheNextFrameIsUnclipped) {
  const TFrame empty = Frame([](TGfxCanvas& C) {
    C.SetClipping(TRect{300, 300, 300, 400});
    C.FillQuadColours(Rect(0, 0, 800, 600), CornerColorsOf(kWhite), 1);
    C.DrawLine(Vec2(0, 350), Vec2(800, 350), kWhite, 1);
    C.FillDisc(Vec2(300, 350), 50, kWhite, 1);
  });
  EXPECT_EQ(empty.CountOtherThan(TRect{0, 0, 800, 600}, kBlack), 0);
  const TFrame next = Frame([](TGfxCanvas& C) { C.FillQuadColours(Rect(0, 0, 800, 600), CornerColorsOf(kWhite), 1); });
  EXPECT_EQ(next.CountOtherThan(TRect{0, 0, 800, 600}, kWhite), 0);
}

// --- Primitives --------------------------------------------------------------------------------

TEST_F(CanvasPixels, QuadCornerColoursInterpolate) {
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.FillQuadColours(Rect(0, 0, 800, 600), CornerColors4(kRed, kGreen, kBlue, kWhite), 1);
  });
  ASSERT_EQ(f.Width, 800);
  struct {
    int X, Y;
    TColorWord C;
  } corners[] = {{0, 0, kRed}, {799, 0, kGreen}, {799, 599, kBlue}, {0, 599, kWhite}};
  for (const auto& c : corners)
    EXPECT_TRUE(NearColour(f.At(c.X, c.Y), c.C, 4)) << c.X << "," << c.Y << ": " << ColourText(f.At(c.X, c.Y));
  // Halfway along the top edge: red and green mixed.
  EXPECT_TRUE(NearColour(f.At(400, 0), 0xFF007F7Fu, 4)) << ColourText(f.At(400, 0));
}

TEST_F(CanvasPixels, OutlineLosesRightAndBottom) {
  const TFrame f = Frame([](TGfxCanvas& C) { C.OutlineQuad(Rect(10, 10, 20, 30), kWhite, 1284); });
  EXPECT_EQ(f.CountOtherThan(TRect{10, 10, 20, 11}, kWhite), 0);  // top row
  EXPECT_EQ(f.CountOtherThan(TRect{10, 29, 20, 30}, kWhite), 0);  // bottom row is B - 1
  EXPECT_EQ(f.CountOtherThan(TRect{10, 10, 11, 30}, kWhite), 0);  // left column
  EXPECT_EQ(f.CountOtherThan(TRect{19, 10, 20, 30}, kWhite), 0);  // right column is R - 1
  EXPECT_EQ(f.CountOtherThan(TRect{11, 11, 19, 29}, kBlack), 0);  // inside
  EXPECT_EQ(f.CountOtherThan(TRect{20, 0, 40, 40}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 30, 40, 40}, kBlack), 0);
}

TEST_F(CanvasPixels, LinesAndPointsHitThePixelsTheyName) {
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.DrawLine(Vec2(10, 50), Vec2(20, 50), kWhite, 1);
    C.DrawLineFromPoints(Vec2(30, 60), Vec2(30, 70), kRed, kRed, 1);
    C.DrawPoint(5, 5, kGreen, 1);
  });
  EXPECT_EQ(f.CountOtherThan(TRect{10, 50, 20, 51}, kWhite), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 49, 40, 50}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 51, 29, 52}, kBlack), 0);
  EXPECT_EQ(f.CountOtherThan(TRect{30, 60, 31, 70}, kRed), 0);
  EXPECT_EQ(f.At(5, 5), kGreen);
  EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 5, 10}, kBlack), 0);
}

TEST_F(CanvasPixels, DiscCoversPixelsInsideTheRadius) {
  const TFrame f = Frame([](TGfxCanvas& C) { C.FillDisc(Vec2(400, 300), 10, kWhite, 1); });
  EXPECT_EQ(f.At(400, 300), kWhite);
  EXPECT_EQ(f.At(400, 290), kWhite);  // centre 9.5 away
  EXPECT_EQ(f.At(400, 289), kBlack);  // centre 10.5 away
  EXPECT_EQ(f.At(409, 300), kWhite);
  EXPECT_EQ(f.At(411, 300), kBlack);
  EXPECT_EQ(f.At(409, 309), kBlack);  // the square's corner is outside
}

TEST_F(CanvasPixels, DiscGradientIsBilinear) {
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.FillDiscGradient(Vec2(400, 300), 100, CornerColors4(kRed, kRed, kBlue, kBlue), 1);
  });
  EXPECT_TRUE(NearColour(f.At(400, 201), kRed, 8)) << ColourText(f.At(400, 201));
  EXPECT_TRUE(NearColour(f.At(400, 398), kBlue, 8)) << ColourText(f.At(400, 398));
  EXPECT_TRUE(NearColour(f.At(400, 300), 0xFF80007Fu, 4)) << ColourText(f.At(400, 300));
}

TEST_F(CanvasPixels, CircleIsARingNotAFill) {
  const TFrame f = Frame([](TGfxCanvas& C) { C.DrawCircle(Vec2(100, 100), 20, kWhite, 1284); });
  EXPECT_EQ(f.At(100, 100), kBlack);
  EXPECT_EQ(f.At(110, 100), kBlack);
  EXPECT_GT(f.At(119, 100) & 0xFF, 100u) << ColourText(f.At(119, 100));
  EXPECT_GT(f.At(100, 119) & 0xFF, 100u) << ColourText(f.At(100, 119));
  EXPECT_EQ(f.At(125, 100), kBlack);
}

TEST_F(CanvasPixels, CircleWithoutARealRadiusDrawsNothing) {
  for (float r : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    const TFrame f = Frame([r](TGfxCanvas& C) { C.DrawCircle(Vec2(400, 300), r, kWhite, 1); });
    EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, kBlack), 0) << r;
  }
  // A radius far beyond the screen still makes a bounded ring, which misses the screen.
  const TFrame f = Frame([](TGfxCanvas& C) { C.DrawCircle(Vec2(400, 300), 1e6f, kWhite, 1); });
  EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, kBlack), 0);
}

TEST_F(CanvasPixels, PrimitivesWithCornersNotANumberDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const TQuad cases[] = {{{Vec2(0, 0), Vec2(nan, 0), Vec2(800, 600), Vec2(0, 600)}},
                         {{Vec2(0, 0), Vec2(800, 0), Vec2(800, inf), Vec2(0, 600)}},
                         {{Vec2(-inf, -inf), Vec2(inf, -inf), Vec2(inf, inf), Vec2(-inf, inf)}}};
  for (const TQuad& q : cases) {
    const TFrame f = Frame([&](TGfxCanvas& C) {
      C.FillQuadColours(q, CornerColorsOf(kWhite), 1);
      C.FillQuadColours(Rect(10, 10, 20, 20), CornerColorsOf(kRed), 1);
    });
    EXPECT_EQ(f.CountOtherThan(TRect{10, 10, 20, 20}, kRed), 0);
    EXPECT_EQ(f.CountOtherThan(TRect{30, 30, 800, 600}, kBlack), 0);
  }
}

TEST_F(CanvasPixels, PrimitivesReachingFarOffTheScreenDrawWhatIsSeen) {
  struct TCase {
    const char* Name;
    TQuad Q;
    TRect Covered;  // the part of the screen under the quad
  };
  const TCase cases[] = {
      {"covering the screen out to 1e7", {{Vec2(-1e7, -1e7), Vec2(1e7, -1e7), Vec2(1e7, 1e7), Vec2(-1e7, 1e7)}},
       TRect{0, 0, 800, 600}},
      {"left and down out to 2^31", {{Vec2(-2147483648.0, 100), Vec2(400, 100), Vec2(400, 2147483648.0),
                                      Vec2(-2147483648.0, 2147483648.0)}},
       TRect{0, 100, 400, 600}},
      {"larger than the screen, past its right edge", {{Vec2(300, 200), Vec2(1500, 200), Vec2(1500, 250),
                                                        Vec2(300, 250)}},
       TRect{300, 200, 800, 250}},
      {"within the rasterizer's reach", {{Vec2(-2048, -2048), Vec2(2048, -2048), Vec2(2048, 2048), Vec2(-2048, 2048)}},
       TRect{0, 0, 800, 600}},
  };
  for (const TCase& c : cases) {
    const TFrame f = Frame([&](TGfxCanvas& C) { C.FillQuadColours(c.Q, CornerColorsOf(kWhite), 1); });
    EXPECT_EQ(f.CountOtherThan(c.Covered, kWhite), 0) << c.Name;
    EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, kBlack),
              (c.Covered.Right - c.Covered.Left) * (c.Covered.Bottom - c.Covered.Top))
        << c.Name << ": only the covered part is drawn";
  }
}

// --- Textures ----------------------------------------------------------------------------------

// A 2 x 2 texture: red, green / blue, white (ARGB words in memory).
void FillChecker(TDXMultiTexture& T) {
  uint8_t* bits = nullptr;
  int32_t pitch = 0, format = 0;
  ASSERT_TRUE(T.LockTexture(0, bits, pitch, format));
  EXPECT_EQ(format, TextureImageFormat);
  const uint32_t rows[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
  for (int y = 0; y < 2; ++y) std::memcpy(bits + y * pitch, rows[y], sizeof rows[y]);
  T.UnlockTexture(0);
}

class TexturePixels : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Tex = std::make_unique<TDXMultiTexture>(Device.get());
    Tex->SetSize(2, 2);
    ASSERT_TRUE(Tex->SetState(TTextureState::tsReady));
    FillChecker(*Tex);
  }
  void TearDown() override {
    Tex.reset();
    DeviceTest::TearDown();
  }
  std::unique_ptr<TDXMultiTexture> Tex;
};

TEST_F(TexturePixels, TexturedQuadShowsTheTexels) {
  const TFrame f = Frame([&](TGfxCanvas& C) {
    C.DrawTexturedQuad(Tex.get(), Rect(200, 200, 300, 300), 1, PatternRefOf(0), CornerColorsOf(kWhite));
    TPatternRef flipped = PatternRefOf(0);
    flipped.FlipH = 1;
    // Vertex colours modulate: a red tint keeps only the red of each texel.
    C.DrawTexturedQuad(Tex.get(), Rect(400, 200, 500, 300), 1, flipped, CornerColorsOf(kRed));
  });
  EXPECT_EQ(f.At(225, 225), kRed);
  EXPECT_EQ(f.At(275, 225), kGreen);
  EXPECT_EQ(f.At(225, 275), kBlue);
  EXPECT_EQ(f.At(275, 275), kWhite);
  EXPECT_EQ(f.At(199, 199), kBlack);
  EXPECT_EQ(f.At(300, 300), kBlack);
  EXPECT_EQ(f.At(425, 225), kBlack);  // green, tinted red
  EXPECT_EQ(f.At(475, 225), kRed);
  EXPECT_EQ(f.At(475, 275), kBlack);
  EXPECT_EQ(f.At(425, 275), kRed);
}

TEST_F(TexturePixels, AQuadLargerThanTheScreenIsCutWithItsTextureCoordinates) {
  // The checker doubled to 1600 x 1200: the screen shows one quarter of it, one texel.
  struct TCase {
    TVec2 TopLeft;
    TColorWord Seen;
  };
  const TCase cases[] = {{Vec2(-800, -600), kWhite}, {Vec2(0, 0), kRed}, {Vec2(-800, 0), kGreen}, {Vec2(0, -600), kBlue}};
  for (const TCase& c : cases) {
    const float x = c.TopLeft.X, y = c.TopLeft.Y;
    const TQuad q{{Vec2(x, y), Vec2(x + 1600, y), Vec2(x + 1600, y + 1200), Vec2(x, y + 1200)}};
    const TFrame f = Frame([&](TGfxCanvas& C) { C.DrawTexturedQuad(Tex.get(), q, 1, PatternRefOf(0), CornerColorsOf(kWhite)); });
    EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, c.Seen), 0) << x << "," << y << ": " << ColourText(f.At(400, 300));
  }
}

TEST_F(TexturePixels, ImageHelpersUseTheDrawSize) {
  const TFrame f = Frame([&](TGfxCanvas& C) {
    C.DrawImage(Tex.get(), 10, 10, 0, 1);  // 2 x 2 at (10, 10)
    C.DrawImageScaled(Tex.get(), 0, 100, 100, 10, 10, false, false, true, 255, 255, 255, 255, 1);
  });
  EXPECT_EQ(f.At(10, 10), kRed);
  EXPECT_EQ(f.At(11, 11), kWhite);
  EXPECT_EQ(f.At(12, 12), kBlack);
  EXPECT_EQ(f.At(105, 105), kBlue);  // flipped vertically
  EXPECT_EQ(f.At(115, 115), kGreen);
  EXPECT_EQ(f.At(120, 120), kBlack);
}

TEST_F(TexturePixels, RefusedPatternDrawsNothing) {
  TDXMultiTexture none(Device.get());  // never made ready
  const TFrame f = Frame([&](TGfxCanvas& C) {
    C.DrawTexturedQuad(&none, Rect(0, 0, 800, 600), 1, PatternRefOf(0), CornerColorsOf(kWhite));
    C.DrawImage(nullptr, 0, 0, 0, 1);
  });
  EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, kBlack), 0);
}

TEST_F(TexturePixels, UnsupportedBlendFallsBackToAlphaBlending) {
  if (Device->RendererName() != "software") GTEST_SKIP() << "only the software renderer refuses custom modes";
  // ONE, ONE, ADD would add; alpha blending mixes by the source alpha.
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.FillQuadColours(Rect(0, 0, 100, 100), CornerColorsOf(0xFF0000C8u), 1);
    C.FillQuadColours(Rect(0, 0, 100, 100), CornerColorsOf(0x8000C800u), 0x000101);
  });
  EXPECT_TRUE(NearColour(f.At(50, 50), 0xFF006464u, 3)) << ColourText(f.At(50, 50));
}

TEST_F(TexturePixels, StateMachine) {
  TDXMultiTexture t(Device.get());
  t.SetTextureCount(-3);
  EXPECT_EQ(t.TextureCount(), 0);
  t.SetTextureCount(2);
  t.SetSize(16, 8);
  ASSERT_TRUE(t.SetState(TTextureState::tsReady));
  t.SetSize(32, 32);  // ignored once made
  t.SetTextureCount(5);
  EXPECT_EQ(t.TextureWidth(), 16);
  EXPECT_EQ(t.TextureCount(), 2);
  EXPECT_NE(t.BindTexture(1), nullptr);
  EXPECT_EQ(t.BindTexture(2), nullptr);
  // A lost device keeps the textures; recovery finds them again.
  EXPECT_TRUE(t.SetState(TTextureState::tsLost));
  EXPECT_TRUE(t.SetState(TTextureState::tsReady));
  EXPECT_NE(t.BindTexture(0), nullptr);
  EXPECT_TRUE(t.SetState(TTextureState::tsNone));
  EXPECT_EQ(t.BindTexture(0), nullptr);

  TDXMultiTexture empty(Device.get());
  empty.SetTextureCount(0);
  EXPECT_TRUE(empty.SetState(TTextureState::tsReady));
  TQuad uv;
  int32_t index = 0;
  EXPECT_FALSE(empty.SelectPattern(PatternRefOf(0), uv, index));

  // Sizes no renderer (or memory) should be asked for: refused before anything is made.
  const int32_t side = Device->MaxTextureSize() > 0 ? Device->MaxTextureSize() : 16384;
  const struct {
    int32_t W, H, Count;
  } tooBig[] = {{side + 1, 4, 1}, {4, side + 1, 1}, {65536, 65536, 1000}, {4096, 4096, 17}, {0, 16, 1}};
  for (const auto& c : tooBig) {
    TDXMultiTexture huge(Device.get());
    huge.SetSize(c.W, c.H);
    huge.SetTextureCount(c.Count);
    EXPECT_FALSE(huge.SetState(TTextureState::tsReady)) << c.W << "x" << c.H << "x" << c.Count;
    EXPECT_EQ(huge.State(), TTextureState::tsNone);
  }
}

TEST_F(TexturePixels, FinalisingReleasesLiveTextures) {
  Device->Finalize();
  EXPECT_EQ(Tex->State(), TTextureState::tsNone);
  EXPECT_EQ(Tex->BindTexture(0), nullptr);
}

TEST_F(TexturePixels, AntialiasReachesEveryTexture) {
  auto modeOf = [](SDL_Texture* T) {
    SDL_ScaleMode m = SDL_ScaleModeBest;
    SDL_GetTextureScaleMode(T, &m);
    return m;
  };
  Canvas->SetAntialias(true);
  EXPECT_EQ(modeOf(Tex->BindTexture(0)), SDL_ScaleModeLinear);
  TDXMultiTexture later(Device.get());
  later.SetSize(4, 4);
  ASSERT_TRUE(later.SetState(TTextureState::tsReady));
  EXPECT_EQ(modeOf(later.BindTexture(0)), SDL_ScaleModeLinear);
  Canvas->SetAntialias(false);
  EXPECT_EQ(modeOf(Tex->BindTexture(0)), SDL_ScaleModeNearest);
  EXPECT_EQ(modeOf(later.BindTexture(0)), SDL_ScaleModeNearest);
}

// --- Batching ----------------------------------------------------------------------------------

TEST_F(TexturePixels, OneRendererCallPerRun) {
  TDXMultiTexture other(Device.get());
  other.SetSize(2, 2);
  ASSERT_TRUE(other.SetState(TTextureState::tsReady));
  struct {
    const char* Name;
    std::function<void(TGfxCanvas&)> Draw;
    uint64_t Calls;
  } cases[] = {
      {"same texture", [&](TGfxCanvas& C) {
         for (int i = 0; i < 10; ++i)
           C.DrawTexturedQuad(Tex.get(), Rect(i, 0, i + 1, 1), 1284, PatternRefOf(0), CornerColorsOf(kWhite));
       }, 1},
      {"alternating textures", [&](TGfxCanvas& C) {
         for (int i = 0; i < 10; ++i)
           C.DrawTexturedQuad(i % 2 ? &other : Tex.get(), Rect(i, 0, i + 1, 1), 1284, PatternRefOf(0),
                              CornerColorsOf(kWhite));
       }, 10},
      {"blend change", [&](TGfxCanvas& C) {
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 1);
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 1);
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 260);
       }, 2},
      {"flat rectangles, one colour", [&](TGfxCanvas& C) {
         for (int i = 0; i < 10; ++i) C.FillQuadColours(Rect(i, 0, i + 1, 1), CornerColorsOf(kRed), 1);
       }, 1},
      {"flat rectangles, colours in turn", [&](TGfxCanvas& C) {
         for (int i = 0; i < 10; ++i) C.FillQuadColours(Rect(i, 0, i + 1, 1), CornerColorsOf(i % 2 ? kRed : kBlue), 1);
       }, 10},
      {"two-colour quads of one texture", [&](TGfxCanvas& C) {
         for (int i = 0; i < 10; ++i)
           C.DrawTexturedQuad(Tex.get(), Rect(10 * i, 0, 10 * i + 8, 8), 1284, PatternRefOf(0),
                              CornerColors4(kWhite, kWhite, kRed, kRed));
       }, 1},
      {"clip change", [&](TGfxCanvas& C) {
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 1);
         C.SetClipping(TRect{0, 0, 10, 10});
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 1);
         C.SetClipping(TRect{0, 0, 10, 10});
         C.FillQuadColours(Rect(0, 0, 1, 1), CornerColorsOf(kWhite), 1);
       }, 2},
  };
  for (auto& c : cases) {
    const uint64_t before = Canvas->GeometryCalls();
    Frame(c.Draw);
    EXPECT_EQ(Canvas->GeometryCalls() - before, c.Calls) << c.Name;
  }
}

// --- Faster ways -------------------------------------------------------------------------------

// Flat upright rectangles go as rectangle fills on whole pixels: those whose centres the quad
// covers, left and top edges in, right and bottom out, in whatever order its corners come.
TEST_F(CanvasPixels, FlatRectanglesLightThePixelCentresTheyCover) {
  const struct {
    const char* Name;
    TQuad Q;
    TRect Lit;
  } cases[] = {
      {"whole pixels", Rect(10, 20, 30, 40), {10, 20, 30, 40}},
      {"between pixels", QuadFromBounds(10.3, 20.5, 10.4, 9.9), {10, 20, 21, 30}},
      {"no centre inside", QuadFromBounds(50.6, 60, 0.3, 5), {0, 0, 0, 0}},
      {"corners reversed", TQuad{{Vec2(30, 40), Vec2(10, 40), Vec2(10, 20), Vec2(30, 20)}}, {10, 20, 30, 40}},
      {"corners down first", TQuad{{Vec2(10, 20), Vec2(10, 40), Vec2(30, 40), Vec2(30, 20)}}, {10, 20, 30, 40}},
      {"partly off screen", Rect(-5, -5, 3, 3), {0, 0, 3, 3}},
  };
  for (const auto& c : cases) {
    const TFrame f = Frame([&](TGfxCanvas& C) { C.FillQuadColours(c.Q, CornerColorsOf(kWhite), 1); });
    const int32_t area = (c.Lit.Right - c.Lit.Left) * (c.Lit.Bottom - c.Lit.Top);
    EXPECT_EQ(f.CountOtherThan(c.Lit, kWhite), 0) << c.Name;
    EXPECT_EQ(f.CountOtherThan(TRect{0, 0, 800, 600}, kBlack), area) << c.Name;
  }
}

// Blend code 1 is blending off: the colour is copied whatever its alpha; 1284 mixes by it.
TEST_F(CanvasPixels, FlatRectanglesKeepTheirBlend) {
  const TFrame f = Frame([](TGfxCanvas& C) {
    C.FillQuadColours(Rect(0, 0, 200, 100), CornerColorsOf(kWhite), 1);
    C.FillQuadColours(Rect(0, 0, 100, 100), CornerColorsOf(0x80FF0000u), 1);
    C.FillQuadColours(Rect(100, 0, 200, 100), CornerColorsOf(0x80FF0000u), 1284);
  });
  EXPECT_TRUE(NearColour(f.At(50, 50) | 0xFF000000u, kBlue, 0)) << ColourText(f.At(50, 50));
  EXPECT_TRUE(NearColour(f.At(150, 50), 0xFFFF7F7Fu, 2)) << ColourText(f.At(150, 50));
}

// A 16 x 16 texture: colours and alphas that vary over it, for quads that tint it.
void FillShades(TDXMultiTexture& T, uint32_t Seed) {
  uint8_t* bits = nullptr;
  int32_t pitch = 0, format = 0;
  ASSERT_TRUE(T.LockTexture(0, bits, pitch, format));
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      const uint32_t a = (x * 17 + Seed) & 0xFF, r = (y * 16 + Seed * 3) & 0xFF, g = ((x ^ y) * 16) & 0xFF;
      const uint32_t argb = a << 24 | r << 16 | g << 8 | ((x + y) * 8 & 0xFF);
      std::memcpy(bits + y * uint32_t(pitch) + x * 4, &argb, 4);
    }
  T.UnlockTexture(0);
}

class AtlasPixels : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Tex = std::make_unique<TDXMultiTexture>(Device.get());
    Tex->SetSize(16, 16);
    ASSERT_TRUE(Tex->SetState(TTextureState::tsReady));
    FillShades(*Tex, 0);
  }
  void TearDown() override {
    Tex.reset();
    DeviceTest::TearDown();
  }
  // The frame drawn with the plain triangles, then by the faster ways: the differences.
  TFrameDiff Compare(const std::function<void(TGfxCanvas&)>& Draw) {
    Canvas->SetPlainGeometry(true);
    const TFrame plain = Frame(Draw);
    Canvas->SetPlainGeometry(false);
    return CompareFrames(plain, Frame(Draw), 2);
  }
  std::unique_ptr<TDXMultiTexture> Tex;
};

// Gradient fills and tinted textures are copied from the colour atlas: the same pixels as the
// triangles, within 2 in every channel, for each blend, drawn afresh and again from the atlas.
TEST_F(AtlasPixels, MultiColourQuadsMatchThePlainTriangles) {
  const TCornerColors corners[] = {
      CornerColors4(kWhite, kWhite, 0xFF00FFFFu, 0xFF00FFFFu),  // top to bottom, as text
      CornerColors4(kRed, kBlue, kBlue, kRed),                  // left to right
      CornerColors4(kRed, kGreen, kBlue, kWhite),               // four corners
      CornerColors4(0x20FFFFFFu, 0x20FFFFFFu, 0xE0FF4000u, 0xE0FF4000u),  // translucent
  };
  for (TDrawEffect effect : {TDrawEffect(1), TDrawEffect(1284), TDrawEffect(260)}) {
    auto draw = [&](TGfxCanvas& C) {
      C.FillQuadColours(Rect(0, 0, 800, 600), CornerColorsOf(0xFF608040u), 1);
      for (int i = 0; i < 4; ++i) {
        const float x = 20.0f + 190.0f * float(i);
        C.FillQuadColours(QuadFromBounds(x, 20, 150, 100), corners[i], effect);
        C.DrawTexturedQuad(Tex.get(), QuadFromBounds(x, 150, 16, 16), effect, PatternRefOf(0), corners[i]);
        C.DrawTexturedQuad(Tex.get(), QuadFromBounds(x, 200, 150, 120), effect, PatternRefOf(0), corners[i]);
      }
    };
    for (const char* pass : {"afresh", "again"}) {
      const TFrameDiff d = Compare(draw);
      EXPECT_EQ(d.Count, 0) << "blend " << effect << ", " << pass << ": " << DiffText(d);
    }
  }
}

// What the atlas holds follows the textures: new texels show at the next draw.
TEST_F(AtlasPixels, ChangedTexelsShowAtOnce) {
  auto draw = [&](TGfxCanvas& C) {
    C.DrawTexturedQuad(Tex.get(), QuadFromBounds(100, 100, 64, 64), 1284, PatternRefOf(0),
                       CornerColors4(kWhite, kWhite, kRed, kRed));
  };
  const TFrame before = Frame(draw);
  FillShades(*Tex, 91);
  EXPECT_GT(CompareFrames(before, Frame(draw), 2).Count, 1000) << "the new texels";
  const TFrameDiff d = Compare(draw);
  EXPECT_EQ(d.Count, 0) << DiffText(d);
}

// Whatever changes how a texture draws moves the serial that copies of textures are checked
// against; drawing and asking do not.
TEST_F(AtlasPixels, TheContentSerialMarksEveryChange) {
  uint8_t* bits = nullptr;
  int32_t pitch = 0, format = 0;
  const struct {
    const char* Name;
    std::function<void()> Act;
    bool Grows;
  } acts[] = {
      {"lock for writing", [&] { ASSERT_TRUE(Tex->LockTexture(0, bits, pitch, format)); Tex->UnlockTexture(0); }, true},
      {"filtering on", [] { TDXMultiTexture::SetAllFiltering(true); }, true},
      {"filtering on again", [] { TDXMultiTexture::SetAllFiltering(true); }, false},
      {"filtering off", [] { TDXMultiTexture::SetAllFiltering(false); }, true},
      {"bind and draw", [&] { Frame([&](TGfxCanvas& C) { C.DrawImage(Tex.get(), 0, 0, 0, 1284); }); }, false},
      {"released", [&] { Tex->SetState(TTextureState::tsNone); }, true},
  };
  for (const auto& a : acts) {
    const uint64_t before = TDXMultiTexture::ContentSerial();
    a.Act();
    EXPECT_EQ(TDXMultiTexture::ContentSerial() > before, a.Grows) << a.Name;
  }
}

// More than the atlas holds in one frame: it starts afresh midway, and what was queued from it
// before still shows as it was.
TEST_F(AtlasPixels, AFullAtlasStartsAfresh) {
  auto draw = [](TGfxCanvas& C) {
    for (int i = 0; i < 60; ++i) {
      const TColorWord top = 0xFF000000u | uint32_t(i * 4), bottom = 0xFF000000u | uint32_t(i * 4) << 8;
      C.FillQuadColours(QuadFromBounds(float(i * 8), float(i * 5), 300, 300), CornerColors4(top, top, bottom, bottom),
                        1284);
    }
  };
  const TFrameDiff d = Compare(draw);
  EXPECT_EQ(d.Count, 0) << DiffText(d);
}

}  // namespace

namespace {

TEST_F(CanvasPixels, SavedFrameReadsBack) {
  Frame([](TGfxCanvas& C) { C.FillQuadColours(Rect(10, 10, 20, 20), CornerColorsOf(kGreen), 1); });
  TempDir dir;
  const std::string file = (dir / "frame.png").string();
  ASSERT_TRUE(Device->SavePng(file));
  TBitmap32 b;
  ASSERT_TRUE(LoadPictureFile(file, b));
  ASSERT_EQ(b.Width, 800);
  ASSERT_EQ(b.Height, 600);
  EXPECT_EQ(b.Pixels[15 * 800 + 15], 0xFF00FF00u);  // 0xAARRGGBB
  EXPECT_EQ(b.Pixels[5 * 800 + 5], 0xFF000000u);
}

}  // namespace
