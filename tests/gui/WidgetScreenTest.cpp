// The widgets of the test screen loaded as the game loads them, drawn on the real canvas and
// read back, and worked with the mouse and keys.
#include <gtest/gtest.h>

#include <set>

#include "GuiFixture.h"
#include "assets/AssetDb.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiListBox.h"
#include "gui/GuiRadioButton.h"
#include "platform/GfxCanvas.h"
#include "support/Pixels.h"

namespace {

const std::string kFixtureDir = VEG_GUI_FIXTURE_DIR;

uint8_t Red(TColorWord C) { return static_cast<uint8_t>(C & 0xFF); }

class WidgetScreenTest : public LoadedGuiTest {
 protected:
  void SetUp() override {
    LoadedGuiTest::SetUp();
    ASSERT_TRUE(LoadArchive(kFixtureDir + "/fixture.kxq"));
    ASSERT_TRUE(Root()->LoadFromFile(kFixtureDir + "/test_screen.kxq"));
  }
  TFrame Frame() {
    Gui->Update();
    Device->OnRender = [&](TGfxDevice*) { Gui->Draw(); };
    Device->Render(0xFF000000, true);
    Device->OnRender = nullptr;
    return ReadFrame(*Device);
  }
  template <class T>
  T* Find(const char* Name) {
    auto* C = dynamic_cast<T*>(Gui->FindControl(Name));
    EXPECT_NE(C, nullptr) << Name;
    return C;
  }
  void Click(int32_t X, int32_t Y) {
    Feed(*Gui, {{FeedStep::Move, X, Y}, {FeedStep::Press, X, Y}, {FeedStep::Release, X, Y}});
  }
};

TEST_F(WidgetScreenTest, EveryWidgetShows) {
  const TFrame F = Frame();
  ASSERT_GT(F.Width, 0);
  EXPECT_TRUE(NearColour(F.At(680, 110), 0xFFFFC080, 2)) << ColourText(F.At(680, 110));  // paint area
  // Gauge at 30 of 100: the bar (59 px from 41) darkens to its orange foot; right of it, white.
  EXPECT_LT(Red(F.At(60, 316)), 0xA0) << ColourText(F.At(60, 316));
  EXPECT_GT(Red(F.At(150, 316)), 0xE0) << ColourText(F.At(150, 316));
  // List box: 6 rows of 10, so the last ones with the bar; item 8 is the fifth row shown.
  auto* L = Find<TGuiListBox>("lb_test");
  EXPECT_EQ(L->TopIndex(), 4);
  EXPECT_TRUE(NearColour(F.At(265, 300), 0xFF40A040, 2)) << ColourText(F.At(265, 300));
  EXPECT_TRUE(NearColour(F.At(452, 250), 0xFFEBBCB3, 2)) << ColourText(F.At(452, 250));  // the track
  // The check mark's top-right pixel and the dot of the checked radio button.
  EXPECT_TRUE(NearColour(F.At(50, 224), 0xFFBD4F62, 8)) << ColourText(F.At(50, 224));
  EXPECT_TRUE(NearColour(F.At(47, 277), 0xFFD82F3A, 8)) << ColourText(F.At(47, 277));
  // The form's background image (pattern 0, blue) under an inactive strip.
  EXPECT_TRUE(NearColour(F.At(600, 380), 0xFFC04020, 2)) << ColourText(F.At(600, 380));
  EXPECT_TRUE(NearColour(F.At(600, 222), 0xFFE8DFDC, 10)) << ColourText(F.At(600, 222));
  // Edit text.
  EXPECT_GT(F.CountOtherThan(TRect{484, 44, 676, 60}, F.At(482, 42), 24), 20);
}

TEST_F(WidgetScreenTest, WorkedWithMouseAndKeys) {
  Frame();  // the list box takes its first row from the scroll bar when drawn
  auto* Edit = Find<TGuiEdit>("e_test");
  Click(675, 52);  // past the text: the caret goes to its end
  Feed(*Gui, {{FeedStep::KeyPress, '!'}, {FeedStep::KeyDown, 37}, {FeedStep::KeyPress, 'X'}});
  EXPECT_EQ(Edit->Text(), "Edit meX!");

  auto* Check = Find<TGuiCheckBox>("c_test");
  Click(100, 227);
  EXPECT_FALSE(Check->Checked());
  Click(60, 257);
  EXPECT_TRUE(Find<TGuiRadioButton>("r_one")->Checked());
  EXPECT_FALSE(Find<TGuiRadioButton>("r_two")->Checked());

  auto* L = Find<TGuiListBox>("lb_test");
  Click(300, 230);
  EXPECT_EQ(L->ItemIndex, 4);

  auto* Form = Find<TGuiForm>("f_test");
  Feed(*Gui, {{FeedStep::Move, 600, 225}, {FeedStep::Press, 600, 225}, {FeedStep::Move, 580, 205},
              {FeedStep::Release, 580, 205}});
  EXPECT_EQ(Form->Bounds.Left, 460);
  EXPECT_EQ(Form->Bounds.Top, 200);

  const TFrame F = Frame();
  EXPECT_FALSE(NearColour(F.At(50, 224), 0xFFBD4F62, 8)) << ColourText(F.At(50, 224));  // mark gone
  EXPECT_TRUE(NearColour(F.At(470, 300), 0xFFC04020, 2)) << ColourText(F.At(470, 300));  // form moved
  EXPECT_TRUE(NearColour(F.At(600, 202), 0xFFFFFFFF, 10)) << ColourText(F.At(600, 202));  // active strip
  EXPECT_TRUE(NearColour(F.At(265, 228), 0xFF40A040, 2)) << ColourText(F.At(265, 228));  // new selection
}

// The canvas draws flat rectangles as rectangle fills and copies gradient fills and two-colour
// text from its colour atlas; the plain triangles it sends otherwise are the reference. The
// screen, with the button hovered and the gauge's gradient bar, matches them within 2 in every
// channel, drawn afresh and drawn again from what the atlas holds.
TEST_F(WidgetScreenTest, FastDrawingMatchesPlainTriangles) {
  Frame();  // the list box takes its first row from the scroll bar when drawn
  Feed(*Gui, {{FeedStep::Move, 60, 60}});
  auto draw = [&](bool Plain) {
    Real->SetPlainGeometry(Plain);
    Device->OnRender = [&](TGfxDevice*) { Gui->Draw(); };
    Device->Render(0xFF000000, true);
    Device->OnRender = nullptr;
    return ReadFrame(*Device);
  };
  const TFrame plain = draw(true);
  ASSERT_GT(plain.Width, 0);
  ASSERT_EQ(CompareFrames(plain, draw(true), 0).Count, 0) << "the screen draws the same twice";
  // Shades, not flat colours: the gradients are there to compare.
  for (const TRect& r : {TRect{40, 40, 160, 80}, TRect{40, 300, 240, 320}}) {
    std::set<TColorWord> shades;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) shades.insert(plain.At(x, y));
    EXPECT_GT(shades.size(), 8u) << r.Left << "," << r.Top;
  }
  for (const char* pass : {"drawn afresh", "from the atlas"}) {
    const TFrameDiff d = CompareFrames(plain, draw(false), 2);
    EXPECT_EQ(d.Count, 0) << pass << ": " << DiffText(d);
  }
}

}  // namespace
