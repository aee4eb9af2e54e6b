// The root's dispatch of window input: hover, capture, click, focus and key routing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GuiFixture.h"

namespace {

// Feeds scripted window input to the root and compares the handler calls it causes with an
// expected text. Controls A, B and the disabled D append "name:event " to the shared Log, so the
// order of events is tested along with their presence. KindName supplies the event words by using
// the kind as a direct table index, so the table must keep the order of the enum. The later tests
// cover focus and key routing, controls freed while in use, clipping during a draw, the single GUI
// base and the window hook.
const char* KindName(TGuiMouseEventKind K) {
  static const char* Names[] = {"down", "up", "move", "click", "dbl", "enter", "leave"};
  return Names[K];
}

// Controls A, B and a disabled D straight under the root; empty area elsewhere.
class DispatchTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Drawing is what sizes the root to the device, and most tests here feed input without a draw,
    // so the size is set by hand. It keeps the empty-area point (400, 400) inside the root.
    Root()->Bounds = TRect{0, 0, 800, 600};
    A = Add("A", TRect{10, 10, 50, 50});
    B = Add("B", TRect{100, 10, 150, 50});
    D = Add("D", TRect{200, 10, 250, 50});
    D->SetEnabled(false);
  }
  TGuiControl* Add(const std::string& N, TRect R) {
    TGuiControl* C = TGuiControl::Create<TGuiControl>(Root());
    C->Name = N;
    C->Bounds = R;
    C->OnMouse = [this](TGuiControl* S, const TPoint&, TGuiMouseEventKind K, TGuiMouseButton, TGuiShift) {
      Log += S->Name + ":" + KindName(K) + " ";
    };
    // Upper case tells OnClick apart from the lower-case click event of OnMouse. They differ when
    // a press is dragged off and released elsewhere: OnMouse still reports the click, OnClick
    // stays silent.
    C->OnClick = [this](TGuiControl* S) { Log += S->Name + ":CLICK "; };
    C->OnDblClick = [this](TGuiControl* S) { Log += S->Name + ":DBL "; };
    return C;
  }
  TGuiControl *A = nullptr, *B = nullptr, *D = nullptr;
  std::string Log;
};

using F = FeedStep;
constexpr TMouseButton R = TMouseButton::mbRight;

struct Sequence {
  const char* What;
  std::vector<FeedStep> Steps;
  const char* Expected;
  const char* Hover;  // name of the hover control afterwards, "" for none
  // Presses still counted as held after the last step. It can go below zero, because a press on
  // empty area is not counted while its release is.
  int32_t CaptureCount;
};

TEST_F(DispatchTest, Sequences) {
  // On a plain move the new control's enter and move come before the old one's leave. While a
  // control is captured it receives the moves, and the hover change waits for the last button's
  // release, between click and up. A double click gives dbl, then another down and up, without a
  // second click. In the empty-area row the count is -1 before A is pressed and 0 after, so A is
  // not captured and B is entered during the drag.
  const Sequence Cases[] = {
      {"A to B", {{F::Move, 20, 20}, {F::Move, 120, 20}}, "A:enter A:move B:enter B:move A:leave ", "B", 0},
      {"A to empty area", {{F::Move, 20, 20}, {F::Move, 400, 400}}, "A:enter A:move A:leave ", "", 0},
      {"click on A", {{F::Move, 20, 20}, {F::Press, 20, 20}, {F::Release, 20, 20}},
       "A:enter A:move A:down A:click A:CLICK A:up ", "A", 0},
      {"press A, drag to B, release on B",
       {{F::Move, 20, 20}, {F::Press, 20, 20}, {F::Move, 120, 20}, {F::Release, 120, 20}},
       "A:enter A:move A:down A:move A:click B:enter A:up A:leave ", "B", 0},
      {"drag off A and back", {{F::Press, 20, 20}, {F::Move, 120, 20}, {F::Move, 30, 30}, {F::Release, 30, 30}},
       "A:down A:move A:move A:click A:CLICK A:enter A:up ", "A", 0},
      {"press on a disabled control", {{F::Move, 220, 20}, {F::Press, 220, 20}, {F::Release, 220, 20}, {F::Move, 20, 20}},
       "D:enter A:enter A:move D:leave ", "A", 0},
      {"two buttons held", {{F::Press, 20, 20}, {F::Press, 120, 20, R}, {F::ReleaseNoClick, 120, 20, R},
                            {F::Move, 120, 20}, {F::Release, 120, 20}},
       "A:down A:down A:up A:move A:click B:enter A:up ", "B", 0},
      {"press on empty area, then on a control",
       {{F::Press, 400, 400}, {F::Release, 400, 400}, {F::Press, 20, 20}, {F::Move, 120, 20}, {F::Release, 120, 20}},
       "A:enter A:down B:enter A:move A:leave A:click A:up ", "B", -1},
      {"double click", {{F::Press, 20, 20}, {F::Release, 20, 20}, {F::DoubleClick, 20, 20}},
       "A:down A:click A:CLICK A:enter A:up A:dbl A:DBL A:down A:up ", "A", 0},
  };
  for (const Sequence& S : Cases) {
    // A second GUI base cannot be created while one exists, so the old one must go before SetUp
    // builds the next. Log is cleared after that, which also drops anything logged during the
    // teardown.
    Gui.reset();
    Log.clear();
    SetUp();
    Feed(*Gui, S.Steps);
    EXPECT_EQ(Log, S.Expected) << S.What;
    TGuiControl* H = Root()->HoverControl();
    EXPECT_EQ(H ? H->Name : std::string(), S.Hover) << S.What;
    EXPECT_EQ(Root()->CaptureCount(), S.CaptureCount) << S.What;
    EXPECT_EQ(Root()->CaptureControl(), nullptr) << S.What;
  }
}

TEST_F(DispatchTest, PressFocusesAndCapturesEvenDisabled) {
  Feed(*Gui, {{F::Press, 220, 20}});
  EXPECT_EQ(Root()->CaptureControl(), D);
  EXPECT_TRUE(D->IsFocused());
  // The count goes from 1 to 2, but capture and focus are settled by the first press, even though
  // D is disabled and A lies under the second.
  Feed(*Gui, {{F::Press, 20, 20, R}});
  EXPECT_EQ(Root()->CaptureControl(), D);  // the second press neither refocuses nor recaptures
  EXPECT_EQ(Root()->CaptureCount(), 2);
  EXPECT_TRUE(D->IsFocused());
}

TEST_F(DispatchTest, KeysReachADeeplyFocusedControl) {
  TGuiControl* Screen = Add("S", TRect{300, 300, 700, 500});
  TGuiControl* Panel = TGuiControl::Create<TGuiControl>(Screen);
  Panel->Bounds = TRect{10, 10, 200, 100};
  TGuiControl* Other = TGuiControl::Create<TGuiControl>(Panel);
  Other->Bounds = TRect{0, 0, 10, 10};
  TGuiControl* Edit = TGuiControl::Create<TGuiControl>(Panel);
  // Bounds are relative to the parent: 300 + 10 + 20 = 330, so on screen the edit spans 330 to 410
  // by 330 to 350 and contains the press at (340, 340). It is the panel's second child, so the
  // keys must follow the focus set by that press.
  Edit->Bounds = TRect{20, 20, 100, 40};
  std::string Keys;
  Edit->OnKey = [&](TGuiControl*, uint8_t K, TGuiKeyEventKind Kind, TGuiShift Shift) {
    Keys += std::to_string(K) + "/" + std::to_string(Kind) + "/" + std::to_string(Shift) + " ";
  };
  // The move to (0, 0) shows that keys follow the focus and not the mouse. Key 0x141 is 321, and
  // the handler's 8-bit key keeps 321 - 256 = 65.
  Feed(*Gui, {{F::Press, 340, 340}, {F::Release, 340, 340}, {F::Move, 0, 0},
              {F::KeyDown, 0x141, 0, TMouseButton::mbLeft, ssCtrl}, {F::KeyPress, 'a'}, {F::KeyUp, 65}});
  EXPECT_TRUE(Edit->IsFocused());
  EXPECT_EQ(Keys, "65/0/4 97/2/0 65/1/0 ");
}

TEST_F(DispatchTest, KeyWithoutFocusedChainIsDropped) {
  for (TGuiControl* C : {A, B, D}) C->Hide();
  EXPECT_EQ(Root()->FocusIndex(), -1);
  Feed(*Gui, {{F::KeyDown, 13}});  // reaches nobody and raises nothing
  EXPECT_EQ(Log, "");
}

TEST_F(DispatchTest, FreeingHoveredOrCapturedControlForgetsIt) {
  Feed(*Gui, {{F::Move, 20, 20}, {F::Press, 20, 20}});
  ASSERT_EQ(Root()->HoverControl(), A);
  ASSERT_EQ(Root()->CaptureControl(), A);
  TGuiControl::Free(A);
  EXPECT_EQ(Root()->HoverControl(), nullptr);
  EXPECT_EQ(Root()->CaptureControl(), nullptr);
  // The button is still down when its control goes away, so the move and release must cope without
  // a captured control.
  Feed(*Gui, {{F::Move, 120, 20}, {F::Release, 120, 20}});
  EXPECT_EQ(Root()->HoverControl(), B);
}

TEST_F(DispatchTest, HandlerFreeingTheClickedControlIsSafe) {
  // The children are in creation order, so index 1 is B. The press on A comes without a move, so B
  // is still the hover control when this handler frees it, and the dispatch that follows has to
  // enter A without touching B.
  A->OnClick = [](TGuiControl* S) { TGuiControl::Free(S->Parent()->GetChild(1)); };  // frees B
  Feed(*Gui, {{F::Move, 120, 20}, {F::Press, 20, 20}, {F::Release, 20, 20}});
  EXPECT_EQ(Gui->FindControl("B"), nullptr);
  EXPECT_EQ(Root()->HoverControl(), A);
}

TEST_F(DispatchTest, DrawSizesTheRootToTheDeviceAndRestoresTheClip) {
  // A wrong root size and an odd clip are set first, so that the draw has to replace the one and
  // put back the other.
  Root()->Bounds = TRect{5, 5, 6, 6};
  Canvas.SetClipping(TRect{1, 2, 3, 4});
  const TRect Before = Canvas.GetClipping();
  Canvas.Clear();
  Gui->Draw();
  EXPECT_EQ(Root()->Bounds.Left, 0);
  EXPECT_EQ(Root()->Bounds.Right, Device->Width);
  EXPECT_EQ(Root()->Bounds.Bottom, Device->Height);
  ASSERT_FALSE(Canvas.ClipHistory.empty());
  EXPECT_EQ(Canvas.ClipHistory.front().Right, Device->Width);
  EXPECT_EQ(Canvas.GetClipping().Right, Before.Right);
  EXPECT_EQ(Canvas.GetClipping().Top, Before.Top);
  EXPECT_EQ(GuiDevice, Device);
  // A new device size reaches the root at the next draw.
  const int32_t W = Device->Width;
  Device->Width = 640;
  // The history is not cleared between the draws, so its present size is the index of the first
  // clip the next draw sets.
  const size_t Before640 = Canvas.ClipHistory.size();
  Gui->Draw();
  Device->Width = W;
  EXPECT_EQ(Root()->Bounds.Right, 640);
  ASSERT_GT(Canvas.ClipHistory.size(), Before640);
  EXPECT_EQ(Canvas.ClipHistory[Before640].Right, 640);
}

TEST_F(GuiTest, OnlyOneGuiBase) {
  try {
    TGuiBase Second(Device);
    FAIL() << "a second GUI base was created";
  } catch (const std::logic_error& E) {
    EXPECT_STREQ(E.what(), "TGuiBase: Only one instance of this component is allowed.");
  }
  // The failed construction must leave the global canvas pointing at the first base's canvas.
  EXPECT_EQ(GuiCanvas, &Canvas);
}

TEST_F(GuiTest, HookRunsTheWindowFirst) {
  struct Window : TWindowEvents {
    std::string* Log;
    void KeyDown(uint16_t K, uint8_t) override { *Log += "window:" + std::to_string(K) + " "; }
    void KeyUp(uint16_t, uint8_t) override {}
    void KeyPress(uint8_t) override {}
    void MouseMove(uint8_t, int32_t, int32_t) override {}
    void MouseDown(TMouseButton, uint8_t, int32_t, int32_t) override { *Log += "window:down "; }
    void Click() override {}
    void DblClick() override {}
    void MouseUp(TMouseButton, uint8_t, int32_t, int32_t) override {}
    void CloseRequest() override { *Log += "close "; }
    void Activate(bool) override {}
    void Hidden() override {}
    void Exposed() override {}
  };
  std::string Log;
  Window W;
  // The pointer has no initialiser, so it must be set before the first event reaches W.
  W.Log = &Log;
  Root()->Bounds = TRect{0, 0, 800, 600};
  TGuiControl* C = TGuiControl::Create<TGuiControl>(Root());
  C->Bounds = TRect{0, 0, 100, 100};
  C->OnKey = [&](TGuiControl*, uint8_t K, TGuiKeyEventKind, TGuiShift) { Log += "gui:" + std::to_string(K) + " "; };
  C->OnMouse = [&](TGuiControl*, const TPoint&, TGuiMouseEventKind K, TGuiMouseButton, TGuiShift) {
    Log += std::string("gui:") + KindName(K) + " ";
  };
  TWindowEvents& Hook = Gui->HookFormEvents(W);
  Hook.KeyDown(27, 0);
  // The press at (5, 5) comes without a move, so C logs down with no enter before it.
  Hook.MouseDown(TMouseButton::mbLeft, 0, 5, 5);
  Hook.CloseRequest();
  EXPECT_EQ(Log, "window:27 gui:27 window:down gui:down close ");
}

}  // namespace
