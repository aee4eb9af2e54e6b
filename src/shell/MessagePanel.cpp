/*
 * The panel's layout is fixed once, in the constructor, from the measured texts; after that only
 * the pointer, the button's look and the answer change. Event handlers draw nothing themselves:
 * they set FNeedsPaint, and the caller's loop draws, calls Painted and waits for more events. That
 * loop ends once FAnswered is set, which is never cleared again.
 */
#include "shell/MessagePanel.h"

#include <algorithm>
#include <cmath>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"

namespace {
constexpr TDrawEffect fxBlend = 1284;
// Colour words: alpha, blue, green, red.
constexpr TColorWord kPanel = 0xF43A5A2Fu;    // the game's green, nearly opaque
constexpr TColorWord kTitle = 0xF0273D1Fu;    // a darker band under the caption
constexpr TColorWord kEdge = 0xFFC8E6F0u;     // cream
constexpr TColorWord kCaption = 0xFF70E0FFu;  // warm yellow
constexpr TColorWord kText = 0xFFFFFFFFu;
constexpr TColorWord kButton = 0xFF2A9A4Cu;
constexpr TColorWord kButtonHover = 0xFF3ABA6Cu;
constexpr TColorWord kButtonHeld = 0xFF207A3Au;
constexpr int32_t kPad = 20;
constexpr int32_t kScreenW = 800, kScreenH = 600;
const char* const kOk = "OK";

// Starts with one line, so an empty text still takes up a row. "a\r\nb" gives two lines, and a
// newline at the end adds an empty one.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> Lines(1);
  for (const char C : Text) {
    if (C == '\n')
      Lines.emplace_back();
    else if (C != '\r')
      Lines.back().push_back(C);
  }
  return Lines;
}

bool IsAnswerKey(uint16_t Key) { return Key == 13 || Key == 32 || Key == 27; }

// Rounds up so that a fraction of a pixel is not cut from a text's room; negative sizes become 0.
int32_t Ceil(double V) { return static_cast<int32_t>(std::ceil(std::max(0.0, V))); }

TQuad QuadOf(const TRect& R) { return QuadFromBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
}  // namespace

TMessagePanel::TMessagePanel(std::string Caption, std::string Text, TGfxFont& Font, const TGfxImage* Pointer,
                             TPoint HotSpot, TPoint Mouse)
    : FCaption(std::move(Caption)), FLines(SplitLines(Text)), FFont(Font), FPointer(Pointer), FHotSpot(HotSpot),
      FMouse(Mouse) {
  // Sized to its texts, centred, never wider or taller than the screen.
  FLineHeight = std::max(1.0, FFont.TextHeight("X"));
  double Widest = std::max(FFont.TextWidth(FCaption), FFont.TextWidth(kOk) + 60);
  for (const std::string& L : FLines) Widest = std::max(Widest, FFont.TextWidth(L));
  const int32_t H = Ceil(FLineHeight);
  // A widest text of 300 gives 340; short texts stop at 280 and long ones at 780.
  const int32_t W = std::clamp(Ceil(Widest) + 2 * kPad, 280, kScreenW - 20);
  // From the top: caption band, gap, text rows, gap, button, gap. With H = 20 and one line that is
  // 40 + 20 + 20 + 20 + 36 + 20 = 156, so the box runs from 222 to 378.
  const int32_t Height = std::min(kScreenH - 20, kPad / 2 + H + kPad / 2 + kPad +
                                                     static_cast<int32_t>(FLines.size()) * H + kPad + H + 16 + kPad);
  // Both edges round down together, so an odd width survives: 281 gives 259 and 540.
  FBox = TRect{(kScreenW - W) / 2, (kScreenH - Height) / 2, (kScreenW + W) / 2, (kScreenH + Height) / 2};
  const int32_t ButtonW = std::max(100, Ceil(FFont.TextWidth(kOk)) + 40);
  // Placed up from the box's bottom edge, with the same height of H + 16 that the sum above allows
  // for.
  FOk = TRect{400 - ButtonW / 2, FBox.Bottom - kPad - H - 16, 400 - ButtonW / 2 + ButtonW, FBox.Bottom - kPad};
}

void TMessagePanel::Draw(TGfxCanvas& Canvas) const {
  const int32_t H = Ceil(FLineHeight);
  Canvas.FillQuadColours(QuadOf(FBox), CornerColorsOf(kPanel), fxBlend);
  const TRect Title{FBox.Left, FBox.Top, FBox.Right, FBox.Top + H + kPad};
  Canvas.FillQuadColours(QuadOf(Title), CornerColorsOf(kTitle), fxBlend);
  Canvas.OutlineQuad(QuadOf(FBox), kEdge, fxBlend);
  FFont.TextOut(FCaption, 400 - FFont.TextWidth(FCaption) / 2, FBox.Top + kPad / 2, kCaption);
  double Y = Title.Bottom + kPad;
  for (const std::string& L : FLines) {
    FFont.TextOut(L, 400 - FFont.TextWidth(L) / 2, Y, kText);
    Y += H;
  }
  // Dragging off the button while holding it shows the plain face again, as letting go there would
  // not answer.
  const TColorWord Face = FOkHeld && OverOk() ? kButtonHeld : OverOk() ? kButtonHover : kButton;
  Canvas.FillQuadColours(QuadOf(FOk), CornerColorsOf(Face), fxBlend);
  Canvas.OutlineQuad(QuadOf(FOk), kEdge, fxBlend);
  FFont.TextOut(kOk, 400 - FFont.TextWidth(kOk) / 2, (FOk.Top + FOk.Bottom - FLineHeight) / 2, kText);
  // Drawn last to lie above the panel, and shifted so that the hot spot, not the picture's corner,
  // is at the mouse.
  if (FPointer)
    Canvas.DrawImage(FPointer, static_cast<float>(FMouse.X - FHotSpot.X), static_cast<float>(FMouse.Y - FHotSpot.Y),
                     0, fxBlend);
}

bool TMessagePanel::OverOk() const { return RectContainsPoint(FMouse, FOk); }

void TMessagePanel::PointerAt(int32_t X, int32_t Y) {
  // A move to the same place asks for no repaint.
  if (FMouse.X == X && FMouse.Y == Y) return;
  FMouse = {X, Y};
  FNeedsPaint = true;
}

void TMessagePanel::KeyDown(uint16_t Key, uint8_t) {
  // Auto-repeat sends more presses for a held key; it is listed once.
  if (IsAnswerKey(Key) && std::find(FKeysDown.begin(), FKeysDown.end(), Key) == FKeysDown.end())
    FKeysDown.push_back(Key);
}

void TMessagePanel::KeyUp(uint16_t Key, uint8_t) {
  // A release whose press came before the panel belongs to what opened it.
  if (std::find(FKeysDown.begin(), FKeysDown.end(), Key) != FKeysDown.end()) FAnswered = true;
}

void TMessagePanel::MouseMove(uint8_t, int32_t X, int32_t Y) { PointerAt(X, Y); }

void TMessagePanel::MouseDown(TMouseButton Button, uint8_t, int32_t X, int32_t Y) {
  // The position is updated first because OverOk tests FMouse, not X and Y.
  PointerAt(X, Y);
  if (Button != TMouseButton::mbLeft) return;
  // A press outside the button stores false, so sliding onto it and releasing does not answer.
  FOkHeld = OverOk();
  FNeedsPaint = true;
}

void TMessagePanel::MouseUp(TMouseButton Button, uint8_t, int32_t X, int32_t Y) {
  PointerAt(X, Y);
  if (Button != TMouseButton::mbLeft) return;
  // Tested before FOkHeld is cleared below; the press and the release must both be on the button.
  if (FOkHeld && OverOk()) FAnswered = true;
  FOkHeld = false;
  FNeedsPaint = true;
}
