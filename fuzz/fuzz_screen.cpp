// Screen files from arbitrary bytes: loaded into a root as the game loads them, then updated,
// drawn on a canvas that discards everything, and fed some input.
#include <cstddef>
#include <cstdint>

#include "assets/Stream.h"
#include "gui/GuiTaskbar.h"
#include "gui/GuiTypes.h"
#include "platform/GfxCanvas.h"

namespace {

class NullCanvas : public TGfxCanvas {
 public:
  NullCanvas() : TGfxCanvas(nullptr) {}
  void DrawPoint(float, float, TColorWord, TDrawEffect) override {}
  void DrawLine(const TVec2&, const TVec2&, TColorWord, TDrawEffect) override {}
  void DrawLineFromPoints(const TVec2&, const TVec2&, TColorWord, TColorWord, TDrawEffect) override {}
  void FillQuadColours(const TQuad&, const TCornerColors&, TDrawEffect) override {}
  void FillTriangle(const TVec2&, const TVec2&, const TVec2&, TColorWord, TColorWord, TColorWord,
                    TDrawEffect) override {}
  void OutlineQuad(const TQuad&, TColorWord, TDrawEffect) override {}
  void DrawTexturedQuad(const TDXMultiTexture*, const TQuad&, TDrawEffect, const TPatternRef&,
                        const TCornerColors&) override {}
  void DrawCircle(const TVec2&, float, TColorWord, TDrawEffect) override {}
  void FillDisc(const TVec2&, float, TColorWord, TDrawEffect) override {}
  void FillDiscGradient(const TVec2&, float, const TCornerColors&, TDrawEffect) override {}
  void Flush() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NullCanvas Canvas;
  GuiCanvas = &Canvas;
  TMemoryStream S(data, size);
  TGuiTaskbar Root;
  Root.LoadFromStream(S);
  Root.Bounds = TRect{0, 0, 800, 600};
  for (int I = 0; I < 3; ++I) {
    Root.Update();
    Root.Paint();
  }
  Root.MouseMove(0, 100, 100);
  Root.MouseDown(0, 0, 100, 100);
  Root.MouseMove(0, 300, 200);
  Root.Click();
  Root.MouseUp(0, 0, 300, 200);
  Root.KeyDown(9, 0);
  Root.KeyPress('a');
  Root.KeyUp(9, 0);
  Root.FindControl("spec1");
  GuiCanvas = nullptr;
  return 0;
}
