// Every widget class with bounds, sizes and values from the ends of their ranges: drawn, hit and
// fed input without undefined arithmetic (the sanitizer build stops on any).
#include <gtest/gtest.h>

#include <climits>

#include "GuiFixture.h"
#include "gui/GuiEdit.h"
#include "gui/GuiGauge.h"
#include "gui/GuiListBox.h"
#include "gui/GuiRegistry.h"

namespace {

class WidgetBoundsTest : public GuiTest {};

TEST_F(WidgetBoundsTest, ExtremeBoundsDrawAndTakeInput) {
  const TRect Cases[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3}, {-100, -100, 900, 700},
      {300, 300, 200, 200},  // negative size
      {0, 0, 800, 600},
  };
  TGuiKeySet Chars, Specials;
  Chars.set();
  Specials.set();
  GuiFreeKeys = TGuiFreeKeys{&Chars, &Specials};
  for (std::string_view Class : GuiClassNames) {
    for (const TRect& B : Cases) {
      TGuiControl* C = GuiClassRegistry.CreateControl(Class, Root());
      ASSERT_NE(C, nullptr) << Class;
      C->Bounds = B;
      C->Font.Scale = -2.0;
      C->SetPropertyByName("Text", TGuiValue("some text"));
      C->SetPropertyByName("Items", TGuiValue("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl"));
      C->SetPropertyByName("ItemSize", TGuiValue("1"));
      C->SetPropertyByName("Theta", TGuiValue("2147483647"));
      C->SetPropertyByName("MinValue", TGuiValue("-2147483648"));
      C->SetPropertyByName("TextAdjust", TGuiValue("2147483647"));
      C->SetPropertyByName("HorizSpace", TGuiValue("-2147483648"));
      C->SetPropertyByName("ShadowSize", TGuiValue("-2147483648"));
      C->SetPropertyByName("CaptSize", TGuiValue("2147483647"));
      Canvas.Clear();
      Gui->Draw();
      Gui->Update();
      const bool CoversScreen = B.Left <= 0 && B.Top <= 0 && B.Right >= 800 && B.Bottom >= 600;
      if (CoversScreen) {
        EXPECT_EQ(Root()->ControlAt(TPoint{400, 300}) != nullptr, true) << Class;
        EXPECT_FALSE(Canvas.ClipHistory.empty()) << Class;
      }
      Feed(*Gui, {{FeedStep::Move, 400, 300},
                  {FeedStep::Press, 400, 300},
                  {FeedStep::Move, INT_MAX, INT_MIN},
                  {FeedStep::Move, INT_MIN, INT_MAX},
                  {FeedStep::Release, INT_MIN, INT_MAX},
                  {FeedStep::Press, 0, 0},
                  {FeedStep::KeyDown, 35},
                  {FeedStep::KeyDown, 36},
                  {FeedStep::KeyPress, 'x'},
                  {FeedStep::KeyDown, 37},
                  {FeedStep::KeyDown, 8},
                  {FeedStep::Release, 0, 0},
                  {FeedStep::Move, 900, 900}});
      Gui->Draw();
      TGuiControl::Free(C);
    }
  }
  GuiFreeKeys = TGuiFreeKeys();
  EXPECT_EQ(Root()->ChildCount(), 0);
}

}  // namespace
