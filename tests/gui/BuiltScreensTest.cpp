// The game's own screens as the build made them, loaded with the built archives in the game's
// order: every wrapped text shows all its words and never ends on a word alone, and every
// button caption drawn in its disabled colours stands out from the face under it by at least
// 3:1, whether the pointer is over the button or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "support/Pixels.h"

namespace {

// Relative luminance of an sRGB colour, channels 0..255.
double Luminance(double R, double G, double B) {
  auto Linear = [](double C) {
    C /= 255.0;
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * Linear(R) + 0.7152 * Linear(G) + 0.0722 * Linear(B);
}
double LuminanceOf(TColorWord C) { return Luminance(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }
double Contrast(double A, double B) { return (std::max(A, B) + 0.05) / (std::min(A, B) + 0.05); }

class BuiltScreens : public LoadedGuiTest {
 protected:
  void SetUp() override {
    LoadedGuiTest::SetUp();
    Fnts->Canvas = &Canvas;  // glyph quads are recorded, so wrapped lines can be read back
    Gui->SetCanvas(&Canvas);
    for (const char* Name : {"data.kxq", "gdata.kxq"})
      ASSERT_TRUE(LoadArchive(std::string(VEG_GAME_DIR) + "/Data/" + Name)) << Name;
    ASSERT_TRUE(Root()->LoadFromFile(std::string(VEG_GAME_DIR) + "/Data/gfx.kxq"));
    ASSERT_GT(Root()->ChildCount(), 10);
  }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> Out;
    std::function<void(TGuiControl*)> Walk = [&](TGuiControl* C) {
      if (auto* W = dynamic_cast<T*>(C)) Out.push_back(W);
      for (int32_t I = 0; I < C->ChildCount(); ++I) Walk(C->GetChild(I));
    };
    Walk(Root());
    return Out;
  }

  // The lines a wrapped label shows, read back from its glyphs: each glyph quad's pattern is its
  // character, its top edge its line.
  std::vector<std::string> DrawnLines(TGuiLabel& L) {
    Canvas.Clear();
    L.Paint();
    const TGfxFont* Font = L.Font.Resolve();
    std::map<float, std::string> Lines;
    for (const TDrawCall& G : Glyphs())
      if (Font && G.Image == Font->Image())
        Lines[G.Quad.P[0].Y] += static_cast<char>(G.Ref.Pattern + Font->FirstChar());
    std::vector<std::string> Out;
    for (auto& [Y, Text] : Lines) Out.push_back(Text);
    return Out;
  }

  // The mean luminance of the button's face under its caption's box, the pointer over it or not.
  double FaceUnderCaption(TGuiButton& B, bool Hovered) {
    const TGfxFont* Font = B.DisabledFont.Resolve();
    const auto W = static_cast<int32_t>(std::ceil(Font->TextWidth(B.Caption)));
    const auto H = static_cast<int32_t>(std::ceil(Font->TextHeight(B.Caption)));
    const TRect R = B.GetAbsoluteRect();
    const int32_t X = (R.Left + R.Right - W) / 2, Y = (R.Top + R.Bottom - H) / 2;
    const std::string Caption = B.Caption;
    B.Caption.clear();  // the face alone
    B.Hover = Hovered;
    Gui->SetCanvas(Real.get());
    Device->OnRender = [&](TGfxDevice*) { B.Paint(); };
    Device->Render(0xFF000000u, true);
    Device->OnRender = nullptr;
    Gui->SetCanvas(&Canvas);
    B.Caption = Caption;
    B.Hover = false;
    const TFrame F = ReadFrame(*Device);
    double Sum = 0;
    int32_t N = 0;
    for (int32_t PY = std::max(Y, 0); PY < std::min(Y + H, F.Height); ++PY)
      for (int32_t PX = std::max(X, 0); PX < std::min(X + W, F.Width); ++PX, ++N) Sum += LuminanceOf(F.At(PX, PY));
    return N ? Sum / N : -1.0;
  }

};

TEST_F(BuiltScreens, WrappedTextsShowEveryWordAndNeverEndOnOneAlone) {
  int32_t Wrapped = 0;
  for (TGuiLabel* L : All<TGuiLabel>()) {
    if (!L->WordWrap || L->Words().empty()) continue;
    SCOPED_TRACE(L->Text());
    ++Wrapped;
    const std::vector<std::string> Lines = DrawnLines(*L);
    ASSERT_FALSE(Lines.empty());
    std::string Joined;
    for (const std::string& Line : Lines) Joined += (Joined.empty() ? "" : " ") + Line;
    std::string Words;
    for (const std::string& W : L->Words()) Words += (Words.empty() ? "" : " ") + W;
    EXPECT_EQ(Joined, Words) << "every word is shown, in order";
    if (Lines.size() > 1) {
      EXPECT_NE(Lines.back().find(' '), std::string::npos) << "ends on \"" << Lines.back() << "\"";
    }
  }
  EXPECT_GE(Wrapped, 4) << "the question screens";
}

TEST_F(BuiltScreens, DisabledCaptionsStandOutFromTheirFace) {
  int32_t Checked = 0;
  for (TGuiButton* B : All<TGuiButton>()) {
    if (B->Caption.empty() || B->ImageIndex < 0 || B->ImageIndex >= Imgs->Count()) continue;
    SCOPED_TRACE(B->Name + " \"" + B->Caption + "\"");
    ASSERT_NE(B->DisabledFont.Resolve(), nullptr);
    for (bool Hovered : {false, true}) {
      const double Face = FaceUnderCaption(*B, Hovered);
      ASSERT_GE(Face, 0.0);
      for (TColorWord C : {B->DisabledFont.Color1, B->DisabledFont.Color2}) {
        EXPECT_GE(Contrast(LuminanceOf(C), Face), 3.0)
            << (Hovered ? "hovered" : "not hovered") << ", caption " << ColourText(C);
      }
    }
    ++Checked;
  }
  EXPECT_GE(Checked, 40);
}

}  // namespace
