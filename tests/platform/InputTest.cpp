/*
 * Feeds hand-made SDL events through SDL's own queue and checks the window callbacks that come
 * out, their order and their arguments. The fixture's helpers push events, PumpEvents translates
 * them, and a log turns each callback into a short string, so a test compares one list of lines.
 * Input state such as held buttons and the active flag lives on between pumps, which is why the
 * fixture drains the queue and resets that state before each test. Key codes, the event queue and
 * the termination signals are tested without a window.
 */
#include <SDL.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "platform/Window.h"
#include "platform/WindowEventQueue.h"

namespace {

// Writes every call as a short line.
class EventLog : public TWindowEvents {
 public:
  // Lines are kept in call order, and the tests compare the order as well as the content.
  std::vector<std::string> Lines;
  void KeyDown(uint16_t Key, uint8_t Shift) override { Add("down " + N(Key) + " " + N(Shift)); }
  void KeyUp(uint16_t Key, uint8_t Shift) override { Add("up " + N(Key) + " " + N(Shift)); }
  void KeyPress(uint8_t Ch) override { Add("press " + N(Ch)); }
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override { Add("move " + N(Shift) + " " + At(X, Y)); }
  void MouseDown(TMouseButton B, uint8_t Shift, int32_t X, int32_t Y) override {
    Add("mdown " + Btn(B) + " " + N(Shift) + " " + At(X, Y));
  }
  void Click() override { Add("click"); }
  void DblClick() override { Add("dblclick"); }
  void MouseUp(TMouseButton B, uint8_t Shift, int32_t X, int32_t Y) override {
    Add("mup " + Btn(B) + " " + N(Shift) + " " + At(X, Y));
  }
  void CloseRequest() override { Add("close"); }
  void Activate(bool Active) override { Add(Active ? "active" : "inactive"); }
  void Hidden() override { Add("hidden"); }
  void Exposed() override { Add("exposed"); }

 private:
  void Add(std::string S) { Lines.push_back(std::move(S)); }
  static std::string N(int V) { return std::to_string(V); }
  static std::string At(int X, int Y) { return N(X) + "," + N(Y); }
  // Whatever is neither left nor right is written as "M".
  static std::string Btn(TMouseButton B) { return B == TMouseButton::mbLeft ? "L" : B == TMouseButton::mbRight ? "R" : "M"; }
};

class InputTest : public DeviceTest {
 protected:
  // The base set-up has to run first, since the pump below already uses Device. The reset comes
  // after the pump because the discarded events may have changed the input state themselves.
  void SetUp() override {
    DeviceTest::SetUp();
    EventLog discard;
    PumpEvents(Device.get(), discard);  // whatever SDL queued at start-up
    ResetInputState();
  }
  // Uses a fresh log for each call, so the result holds just the callbacks for events queued since
  // the previous pump.
  std::vector<std::string> Pump() {
    EventLog log;
    PumpEvents(Device.get(), log);
    return log.Lines;
  }
  // Fills in the key symbol but leaves the scancode at zero, so the translation has to work from
  // the symbol. An ASSERT in a helper leaves the helper and not the calling test; SDL_PushEvent
  // returns 1 when the event was queued, 0 when a filter dropped it.
  void Key(Uint32 Type, SDL_Keycode Sym, Uint16 Mod = 0, Uint8 Repeat = 0) {
    SDL_Event e{};
    e.type = Type;
    e.key.windowID = SDL_GetWindowID(Device->Window());
    e.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = Repeat;
    e.key.keysym.sym = Sym;
    e.key.keysym.mod = Mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void Text(const char* Utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(Device->Window());
    // The text field is a small fixed array inside the event, so longer text would be cut off
    // here. SDL copies the event when it is pushed, and the local one may go out of scope.
    SDL_strlcpy(e.text.text, Utf8, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Clicks is SDL's running count of quick presses at one spot. It decides whether a press is
  // reported as single or double.
  void Button(Uint32 Type, Uint8 Button, Uint8 Clicks, int X, int Y) {
    SDL_Event e{};
    e.type = Type;
    e.button.windowID = SDL_GetWindowID(Device->Window());
    e.button.button = Button;
    e.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Clicks;
    e.button.x = X;
    e.button.y = Y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Takes a separate release position, so a test can let go of the button somewhere else than it
  // was pressed.
  void Press(Uint8 B, Uint8 Clicks, int X, int Y, int UpX, int UpY) {
    Button(SDL_MOUSEBUTTONDOWN, B, Clicks, X, Y);
    Button(SDL_MOUSEBUTTONUP, B, Clicks, UpX, UpY);
  }
  void Window(Uint8 Event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Device->Window());
    e.window.event = Event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

// Left and right modifier keys share one code, as do both Enter keys. The codes are not SDL's
// symbols: SDLK_a has the value 97 but maps to 65, while 97 is the code of keypad 1. The result 0
// means that the key has no code.
TEST(VirtualKeys, Table) {
  const struct {
    SDL_Keycode Sym;
    uint16_t Vk;
  } cases[] = {
      {SDLK_a, 65},        {SDLK_z, 90},          {SDLK_0, 48},        {SDLK_9, 57},         {SDLK_F1, 112},
      {SDLK_F12, 123},     {SDLK_LEFT, 37},       {SDLK_UP, 38},       {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},
      {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13},   {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},     {SDLK_TAB, 9},
      {SDLK_BACKSPACE, 8}, {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},     {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},     {SDLK_RALT, 18},       {SDLK_PAUSE, 19},    {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},      {SDLK_HOME, 36},       {SDLK_INSERT, 45},   {SDLK_DELETE, 46},    {SDLK_KP_0, 96},
      {SDLK_KP_1, 97},     {SDLK_KP_9, 105},      {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},   {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},   {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
      // No virtual key: dropped.
      {SDLK_F13, 0},       {SDLK_PRINTSCREEN, 0}, {SDLK_CAPSLOCK, 0},  {0x00E9 /* é */, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.Sym), c.Vk) << SDL_GetKeyName(c.Sym);
}

// Printable characters are reported from text events, so the autorepeated key below, which has no
// text event, gives no second "press". Backspace, Tab, Enter and Escape get their "press" straight
// from the key-down event. Left Ctrl together with right Alt gives the shift byte 6. The e-acute
// is U+00E9 and arrives as the single byte 233.
TEST_F(InputTest, KeysAndCharacters) {
  Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
  Text("A");
  Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, 1);  // autorepeat passes
  Key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_LCTRL | KMOD_RALT);
  Key(SDL_KEYDOWN, SDLK_TAB);
  Key(SDL_KEYDOWN, SDLK_KP_ENTER);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_PRINTSCREEN);  // no code: nothing
  Text("\xC3\xA9\xE2\x82\xAC!");       // e-acute, euro sign (beyond Latin-1: dropped), "!"
  EXPECT_EQ(Pump(), (std::vector<std::string>{
                        "down 65 1", "press 65", "down 65 1", "up 65 1", "down 8 6", "press 8", "down 9 0",
                        "press 9", "down 13 0", "press 13", "down 27 0", "press 27", "press 233", "press 33"}));
}

// The shift byte has 8 for the held left button at the press and 0 at the release, so a button
// being released no longer counts as held. The click is reported before the release.
TEST_F(InputTest, MouseOrderDownClickUp) {
  Press(SDL_BUTTON_LEFT, 1, 100, 120, 101, 121);
  EXPECT_EQ(Pump(), (std::vector<std::string>{"mdown L 8 100,120", "click", "mup L 0 101,121"}));
}

// An even click count makes a double click, with "dblclick" ahead of its "mdown" and 64 added to
// the shift byte: 64 + 8 = 72. Odd counts start over as a single click, so four quick presses give
// two pairs.
TEST_F(InputTest, DoubleClickParity) {
  Press(SDL_BUTTON_LEFT, 1, 10, 10, 10, 10);
  Press(SDL_BUTTON_LEFT, 2, 10, 10, 10, 10);
  Press(SDL_BUTTON_LEFT, 3, 10, 10, 10, 10);
  Press(SDL_BUTTON_LEFT, 4, 10, 10, 10, 10);
  EXPECT_EQ(Pump(), (std::vector<std::string>{
                        "mdown L 8 10,10", "click", "mup L 0 10,10",                // single
                        "dblclick", "mdown L 72 10,10", "mup L 0 10,10",            // double: no click
                        "mdown L 8 10,10", "click", "mup L 0 10,10",                // odd again: single
                        "dblclick", "mdown L 72 10,10", "mup L 0 10,10"}));
}

// The client area runs from 0 to 799 and from 0 to 599, so a release at (799, 599) clicks while x
// = 800 or y = -1 does not. A second right press carries the double bit, 64 + 16 = 80, but gives
// no "dblclick". Each case releases what it pressed, which leaves the next one starting with
// nothing held.
TEST_F(InputTest, OnlyLeftReleasesInsideClick) {
  const struct {
    Uint8 Button;
    Uint8 Clicks;
    int UpX, UpY;
    std::vector<std::string> Expected;
  } cases[] = {
      {SDL_BUTTON_LEFT, 1, 799, 599, {"mdown L 8 5,5", "click", "mup L 0 799,599"}},
      {SDL_BUTTON_LEFT, 1, 800, 10, {"mdown L 8 5,5", "mup L 0 800,10"}},
      {SDL_BUTTON_LEFT, 1, 10, -1, {"mdown L 8 5,5", "mup L 0 10,-1"}},
      {SDL_BUTTON_RIGHT, 1, 5, 5, {"mdown R 16 5,5", "mup R 0 5,5"}},
      {SDL_BUTTON_RIGHT, 2, 5, 5, {"mdown R 80 5,5", "mup R 0 5,5"}},
      {SDL_BUTTON_MIDDLE, 1, 5, 5, {"mdown M 32 5,5", "mup M 0 5,5"}},
  };
  for (const auto& c : cases) {
    Press(c.Button, c.Clicks, 5, 5, c.UpX, c.UpY);
    EXPECT_EQ(Pump(), c.Expected) << int(c.Button) << " up at " << c.UpX << "," << c.UpY;
  }
}

// Left is 8 and right is 16, so both together give 24, and key events carry the same byte.
// Releasing left leaves 16, and the click still comes although the right button is down.
TEST_F(InputTest, HeldButtonsShowInTheShiftByte) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 1);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 1);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, 1);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1, 1);
  EXPECT_EQ(Pump(), (std::vector<std::string>{"mdown L 8 1,1", "mdown R 24 1,1", "down 32 24", "click",
                                              "mup L 16 1,1", "mup R 0 1,1"}));
}

TEST_F(InputTest, MouseInLogicalCoordinates) {
  // A window twice the size: the renderer maps window pixels back onto 800 x 600.
  SDL_SetWindowSize(Device->Window(), 1600, 1200);
  // Throws away the callbacks caused by the resize, which would otherwise stand at the head of the
  // list compared below.
  Pump();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(Device->Renderer(), &w, &h);
  if (w != 1600) GTEST_SKIP() << "the video driver did not resize the window";
  // Positions are halved: (800, 600) becomes (400, 300) and (1598, 1198) becomes (799, 599). That
  // is still inside the client area, so the click is reported.
  Press(SDL_BUTTON_LEFT, 1, 800, 600, 1598, 1198);
  EXPECT_EQ(Pump(), (std::vector<std::string>{"mdown L 8 400,300", "click", "mup L 0 799,599"}));
}

// Remote desktops and automation warp the pointer: the position comes from the window's own
// mouse events, not from a query of the desktop's pointer.
TEST_F(InputTest, PointerFollowsTheWindowsMouseEvents) {
  // The start values of -99 would show up in the result if the call did not write the position.
  const auto Pos = [this] {
    int32_t X = -99, Y = -99;
    GetClientMousePos(Device.get(), X, Y);
    return std::to_string(X) + "," + std::to_string(Y);
  };
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(Device->Window());
  e.motion.x = 123;
  e.motion.y = 45;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Pump();
  EXPECT_EQ(Pos(), "123,45");
  // SDL queues a motion event for the warp itself, so nothing is pushed by hand here.
  SDL_WarpMouseInWindow(Device->Window(), 300, 200);
  EXPECT_EQ(Pump(), (std::vector<std::string>{"move 0 300,200"}));
  EXPECT_EQ(Pos(), "300,200");
  // A button event carries a position too and must update the pointer without any motion event
  // before it.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20);
  Pump();
  EXPECT_EQ(Pos(), "10,20");
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 810, -5);  // released outside, still reported
  Pump();
  EXPECT_EQ(Pos(), "810,-5");
}

// Activation is reported only when it changes. After the reset the window counts as active, so the
// first focus gain is silent, and minimizing after the focus is lost adds no second "inactive".
// Both the window's close event and SDL_QUIT arrive as "close". The five events in the loop each
// ask for a repaint.
TEST_F(InputTest, WindowEvents) {
  Window(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active: no news
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);     // still inactive
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_HIDDEN);
  for (Uint8 E : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED,
                  SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED})
    Window(E);
  Window(SDL_WINDOWEVENT_MOVED);  // the picture survives a move
  EXPECT_EQ(Pump(), (std::vector<std::string>{"close", "close", "inactive", "active", "inactive", "hidden", "exposed",
                                              "exposed", "exposed", "exposed", "exposed"}));
}

// Kept events come back in their order, once; past the cap the newest are not kept.
TEST(WindowEventQueue, ReplaysInOrderOnceAndKeepsAtMostItsCap) {
  TWindowEventQueue Q;
  Q.KeyDown(27, 1);
  Q.MouseDown(TMouseButton::mbRight, ssRight, 3, 4);
  Q.Click();
  Q.CloseRequest();
  Q.KeyPress(65);
  Q.Activate(false);
  Q.Exposed();
  EventLog Log;
  Q.ReplayInto(Log);
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"down 27 1", "mdown R 16 3,4", "click", "close", "press 65",
                                                 "inactive", "exposed"}));
  EXPECT_TRUE(Q.Empty());
  Q.ReplayInto(Log);
  // Still seven lines: the first replay emptied the queue, so the second one added nothing.
  EXPECT_EQ(Log.Lines.size(), 7u);
  // X carries the running number, which shows which events were kept. Numbers from MaxEvents to
  // MaxEvents + 4 find the queue full, so the last one replayed is MaxEvents - 1.
  for (size_t I = 0; I < TWindowEventQueue::MaxEvents + 5; ++I) Q.MouseMove(0, static_cast<int32_t>(I), 0);
  EXPECT_EQ(Q.Size(), TWindowEventQueue::MaxEvents);
  EventLog Moves;
  Q.ReplayInto(Moves);
  EXPECT_EQ(Moves.Lines.front(), "move 0 0,0");
  EXPECT_EQ(Moves.Lines.back(), "move 0 " + std::to_string(TWindowEventQueue::MaxEvents - 1) + ",0");
}

TEST(Termination, SignalsOnlySetTheFlag) {
  InstallTerminationHandlers();
  ClearTerminationRequest();
  EXPECT_FALSE(TerminationRequested());
  for (int sig : TerminationSignals) {
    // raise returns after the handler has run in this same thread, so the flag can be checked at
    // once.
    raise(sig);
    EXPECT_TRUE(TerminationRequested()) << sig;
    ClearTerminationRequest();
  }
  raise(SIGPIPE);  // ignored: the test goes on
  EXPECT_FALSE(TerminationRequested());
  // Puts the default actions back, because handlers belong to the whole process and would
  // otherwise stay in force for later tests.
  for (int sig : TerminationSignals) signal(sig, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
}

}  // namespace
