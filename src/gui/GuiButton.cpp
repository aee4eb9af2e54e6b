/*
 * Implements a push button: it registers its properties by id for generic access by name, tracks
 * the left mouse button, and draws a stretched image with a centred caption over it. Ids that are
 * not its own fall through to TGuiControl in every accessor. Mouse events only change the Pressed
 * state, which the next DoDraw turns into a different sub-image and a shifted caption.
 */
#include "gui/GuiButton.h"

#include <cmath>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"

namespace {

// The ids start at GuiIdOwn to stay apart from those handled by the base class. Each new id needs
// a registration and a case in the matching getter and setter.
enum : int32_t {
  IdOutFill = GuiIdOwn,
  IdCaption,
  IdImageIndex,
  IdNormalGlyph,
  IdDisabledGlyph,
  IdClickedGlyph,
  IdGlyphSpacer,
  IdGlyphWidth,
  IdGlyphHeight,
  IdGlyphPosition,
};

// Rounds text sizes up to whole pixels and saturates instead of overflowing the integer range.
int32_t CeilSat(double V) { return TruncSat(std::ceil(V)); }

}  // namespace

TGuiButton::TGuiButton() {
  OutFill.SetColors(0xFFF6DBD0, 0xFFF7DFD6, 0xFFFCF1ED, 0xFFF7DFD6);
  // Index 2 is the width and 3 the height, so a new button measures 90 by 24.
  SetBoundsValue(2, 90);
  SetBoundsValue(3, 24);
  Bkgrnd.SetColors(0xFFFCFCFC, 0xFFFBFCFC, 0xFFE1E8E9, 0xFFE5EBEB);
  Border.SetColor(0xFFB99D7F);
  Font.Color1 = Font.Color2 = 0xFFC65D21;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
}

const TGuiClassInfo& TGuiButton::ClassInfo() const {
  // Built on the first call and shared by all buttons afterwards.
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiButton>();
  return Info;
}

void TGuiButton::RegisterProperties(TGuiClassInfo& Info) {
  // The base registers first, so the type name and description set below are the ones that remain.
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiButton";
  Info.TypeDescription = "This component is a clickable button.";
  for (const char* Key : {"bkgrnd", "border", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("OutFill", pkFill, IdOutFill, "The fill style of outer border");
  Info.AddProperty("Caption", pkString, IdCaption, "The caption of the button");
  Info.AddProperty("ImageIndex", pkInteger, IdImageIndex, "The index of glyph image");
  Info.AddProperty("NormalGlyph", pkInteger, IdNormalGlyph, "The number of sub-image for normal state");
  Info.AddProperty("DisabledGlyph", pkInteger, IdDisabledGlyph, "The sub-image number for disabled state");
  Info.AddProperty("ClickedGlyph", pkInteger, IdClickedGlyph, "The sub-image number for clicked glyph");
  Info.AddProperty("GlyphSpacer", pkInteger, IdGlyphSpacer, "The space between glyph and the text");
  Info.AddProperty("GlyphWidth", pkInteger, IdGlyphWidth, "The width of button glyph");
  Info.AddProperty("GlyphHeight", pkInteger, IdGlyphHeight, "The height of button glyph");
  Info.AddProperty("GlyphPosition", pkGlyphPosition, IdGlyphPosition, "The position of the glyph in relation to text");
}

// OutFill has no case here, because fills travel through GetFillProperty and SetFillProperty as
// whole objects.
TGuiValue TGuiButton::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdCaption: return TGuiValue(Caption);
    case IdImageIndex: return TGuiValue(ImageIndex);
    case IdNormalGlyph: return TGuiValue(NormalGlyph);
    case IdDisabledGlyph: return TGuiValue(DisabledGlyph);
    case IdClickedGlyph: return TGuiValue(ClickedGlyph);
    case IdGlyphSpacer: return TGuiValue(GlyphSpacer);
    case IdGlyphWidth: return TGuiValue(GlyphWidth);
    case IdGlyphHeight: return TGuiValue(GlyphHeight);
    case IdGlyphPosition: return TGuiValue(int32_t{GlyphPosition});
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiButton::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdCaption: Caption = Value.AsText(); break;
    case IdImageIndex: ImageIndex = Value.AsInt32(); break;
    case IdNormalGlyph: NormalGlyph = Value.AsInt32(); break;
    case IdDisabledGlyph: DisabledGlyph = Value.AsInt32(); break;
    case IdClickedGlyph: ClickedGlyph = Value.AsInt32(); break;
    case IdGlyphSpacer: GlyphSpacer = Value.AsInt32(); break;
    case IdGlyphWidth: GlyphWidth = Value.AsInt32(); break;
    case IdGlyphHeight: GlyphHeight = Value.AsInt32(); break;
    // Stored as a byte, although GetProperty hands it out widened to int32_t.
    case IdGlyphPosition: GlyphPosition = Value.AsByte(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

TGuiFill* TGuiButton::GetFillProperty(int32_t Id) {
  return Id == IdOutFill ? &OutFill : TGuiControl::GetFillProperty(Id);
}

void TGuiButton::SetFillProperty(int32_t Id, const TGuiFill& Source) {
  if (Id == IdOutFill)
    OutFill = Source;
  else
    TGuiControl::SetFillProperty(Id, Source);
}

void TGuiButton::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const TGuiFont& F = Enabled() ? Font : DisabledFont;
  TGfxFont* B = F.Resolve();
  // Without a resolved font nothing is drawn, not even the image.
  if (B == nullptr) return;
  const int64_t W = CeilSat(B->TextWidth(Caption));
  const int64_t H = CeilSat(B->TextHeight(Caption));
  // Centres the caption using 64-bit sums, so large coordinates cannot overflow. With edges 10 and
  // 100 and a text 40 wide, X is (110 - 40) / 2 = 35. A caption wider than the button sticks out
  // on both sides.
  int64_t X = (int64_t{R.Left} + R.Right - W) / 2;
  int64_t Y = (int64_t{R.Top} + R.Bottom - H) / 2;
  int32_t Pattern = Hover ? DisabledGlyph : NormalGlyph;
  // Pressed takes precedence over Hover. Only the caption moves, by one pixel right and down; the
  // image keeps the button's full rectangle.
  if (Pressed) {
    ++X;
    ++Y;
    Pattern = ClickedGlyph;
  }
  const auto E = static_cast<TDrawEffect>(GuiBlendFx(DrawFx));
  // An index out of range or an empty list entry skips the image, and the caption is still drawn.
  if (GuiImages != nullptr && ImageIndex >= 0 && ImageIndex < GuiImages->Count()) {
    if (const TGfxImage* Img = GuiImages->Items(ImageIndex))
      GuiCanvas->DrawTexturedQuad(Img, QuadFromBounds(R.Left, R.Top, Width(), Height()), E, PatternRefOf(Pattern),
                                  CornerColorsOf(0xFFFFFFFF));
  }
  // Drawn after the image so that the text lies on top of it.
  B->TextOutEx(Caption, static_cast<double>(X), static_cast<double>(Y), F.Color1, F.Color2, E);
}

void TGuiButton::DoMouseEvent(const TPoint&, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  // Other buttons are ignored, so releasing the right button while the left is held does not end
  // the press.
  if (Button != gbLeft) return;
  if (Kind == meMouseDown) Pressed = true;
  if (Kind == meMouseUp) Pressed = false;
}
