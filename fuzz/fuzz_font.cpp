// A font record from arbitrary bytes, measured and drawn as the GUI and the HUD draw text: the
// record comes first, as an archive holds it; what follows it sets the drawing (style byte, then
// scale, interleave, blank spacing and shadow distance as raw doubles, any of them absent keeps
// its default) and the rest is the text. Every glyph drawn must name one of the font's textures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/GfxFont.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"
#include "support/FuzzDevice.h"

namespace {

// Checks every glyph draw instead of drawing it.
class TCheckingCanvas : public TGfxCanvas {
 public:
  TCheckingCanvas() : TGfxCanvas(nullptr) {}
  void DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad&, TDrawEffect, const TPatternRef& Ref,
                        const TCornerColors&) override {
    TQuad tc;
    int32_t tex = 0;
    if (Image->SelectPattern(Ref, tc, tex) && (tex < 0 || tex >= Image->TextureCount())) std::abort();
  }
};

// Reads the settings that follow the record, field by field, while bytes are left.
class TTail {
 public:
  TTail(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  void Byte(uint8_t& V) {
    if (FSize >= 1) V = Take(1)[0];
  }
  void Double(double& V) {
    if (FSize >= sizeof V) std::memcpy(&V, Take(sizeof V), sizeof V);
  }
  std::string Rest() {
    const size_t n = FSize;
    return std::string(reinterpret_cast<const char*>(Take(n)), n);
  }

 private:
  const uint8_t* Take(size_t N) {
    const uint8_t* p = FData;
    FData += N;
    FSize -= N;
    return p;
  }
  const uint8_t* FData;
  size_t FSize;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TCheckingCanvas canvas;
  TGfxFonts fonts(FuzzDevice());
  fonts.Canvas = &canvas;
  TGfxFont* font = fonts.Add();
  TMemoryStream m(Data, Size);
  if (!font->LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull)) return 0;

  const size_t used = static_cast<size_t>(m.Position());
  TTail tail(Data + used, Size - used);
  uint8_t style = 0;
  tail.Byte(style);
  font->Style = static_cast<TFontStylesFx>(style & 15);
  font->TextTags = (style & 16) == 0;
  tail.Double(font->Scale);
  tail.Double(font->Interleave);
  tail.Double(font->BlankSpacing);
  tail.Double(font->ShadowDistance);
  std::string text = tail.Rest();
  if (text.empty()) text = "Score #$FF0000FF&$FF00FF00 0x12345678\t10x10 tiles";

  font->TextWidth(text);
  font->TextHeight(text);
  font->TextOut(text, 0, 0, 0xFFFFFFFF);
  font->TextOutEx(text, 13.5, -7.25, 0x80FF00FF, 0xFF00FF00, 1);
  return 0;
}
