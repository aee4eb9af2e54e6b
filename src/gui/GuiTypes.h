// Value types every widget shares: text styles, fill styles, the event enumerations, the
// GUI-wide drawing references and the small rectangle helpers.
#pragma once

#include <cstdint>
#include <string>

#include "world/geometry/Geometry.h"

class TGfxCanvas;
class TGfxDevice;
class TGfxFont;
class TGfxFonts;
class TGfxImages;
class TStream;

enum TGuiMouseButton : uint8_t { gbLeft = 0, gbRight = 1, gbMiddle = 2, gbNone = 3 };

enum TGuiMouseEventKind : uint8_t {
  meMouseDown = 0,
  meMouseUp = 1,
  meMouseMove = 2,
  meClick = 3,
  meDblClick = 4,
  meMouseEnter = 5,
  meMouseLeave = 6,
};

enum TGuiKeyEventKind : uint8_t { keKeyDown = 0, keKeyUp = 1, keKeyPress = 2 };

// The window's modifier byte, passed through untouched (bit 0 Shift, 1 Alt, 2 Ctrl, 3-5 buttons,
// 6 double click).
using TGuiShift = uint8_t;

// The draw effects the widgets name: opaque copy and ordinary alpha blending.
constexpr uint32_t GuiFxOpaque = 1;
constexpr uint32_t GuiFxBlend = 0x504;

// Set by TGuiBase; nil until then. A font resolves only while a canvas is set.
extern TGfxCanvas* GuiCanvas;
extern TGfxImages* GuiImages;
extern TGfxFonts* GuiFonts;
extern TGfxDevice* GuiDevice;

// A control's text style: which font of GuiFonts, two colours, scale, effects and spacing.
class TGuiFont {
 public:
  int32_t FontIndex = 0;
  uint32_t Color1 = 0xFFA0A0A0;
  uint32_t Color2 = 0xFFFFFFFF;
  double Scale = 1.0;
  uint8_t Effects = 0;
  double Spacing = 0.0;

  // The shared bitmap font with this style's scale, effects and spacing written into it, or
  // nullptr. Resolve right before measuring or drawing: another style may overwrite them.
  TGfxFont* Resolve() const;
  // Draws with both colours, always alpha-blended; nothing when the style does not resolve.
  void TextOut(const std::string& Text, double X, double Y) const;
  // The 29-byte wire value. False on a short read or a scale or spacing that is not finite;
  // the style is then left as it was.
  bool ReadFromStream(TStream& S);

  bool operator==(const TGuiFont&) const = default;
};

// A fill style: four corner colours (top-left, top-right, bottom-right, bottom-left) and a
// visibility byte; any non-zero value counts as visible and is kept as it came.
class TGuiFill {
 public:
  uint8_t Visible = 1;
  TColorWord Colors[4] = {0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0};

  bool IsVisible() const { return Visible != 0; }
  TColorWord GetColor(int32_t Index) const;
  // All four corners; the visibility is left alone.
  void SetColor(TColorWord Color);
  void SetColors(TColorWord C0, TColorWord C1, TColorWord C2, TColorWord C3);
  TCornerColors Corners() const;
  // The 17-byte wire value: the four colours, then the visibility byte. False on a short read,
  // the fill then unchanged.
  bool ReadFromStream(TStream& S);

  bool operator==(const TGuiFill&) const = default;
};

// Rectangle arithmetic wraps like the 32-bit fields it works on; values come from files.
inline int32_t GuiWrapAdd(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<uint32_t>(A) + static_cast<uint32_t>(B));
}
inline int32_t GuiWrapSub(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<uint32_t>(A) - static_cast<uint32_t>(B));
}

TGuiMouseButton GuiMouseButton(int32_t Button);
// Not normalised: the result may be empty (Left >= Right or Top >= Bottom).
TRect GuiIntersectRect(const TRect& A, const TRect& B);
TRect GuiOffsetRect(const TRect& R, const TPoint& P);
TCornerColors GuiReverseColors(const TCornerColors& C);
// The quad one pixel inside R.
TQuad GuiInnerFloatRect(const TRect& R);
// Inclusive on all four sides.
bool GuiPointInRect(const TPoint& P, const TRect& R);
TRect GuiShrinkRect(const TRect& R, int32_t DX, int32_t DY);
bool GuiRectEmpty(const TRect& R);

// Outline with one colour per corner (bevels); one colour goes straight to the canvas.
void GuiOutlineQuad(const TQuad& Q, const TCornerColors& Colors, uint32_t Effect);
// The widgets' rule for "blending off": 1 is drawn alpha-blended, everything else as it is.
inline uint32_t GuiBlendFx(uint32_t DrawFx) { return DrawFx == GuiFxOpaque ? GuiFxBlend : DrawFx; }
