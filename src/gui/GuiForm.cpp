/*
 * Builds the window's property table, stores its settings, draws it and lets the user drag it by
 * the caption strip. A property goes through three places that must agree: its id, its
 * registration, and a case in the accessor for its kind, with plain values copied and fills and
 * fonts reached by pointer. CaptionRect and ClientRect derive the two painted areas from the
 * current bounds, so a drag only has to change the bounds. Dragging runs across separate mouse
 * events: a press records the start, moves are measured from it, and a release ends it.
 */
#include "gui/GuiForm.h"

#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"

namespace {

// Numbering starts at GuiIdOwn because the accessors hand every id they don't list to TGuiControl;
// an id shared with the base class would hide the base property.
enum : int32_t {
  IdCaption = GuiIdOwn,
  IdCaptSize,
  IdCaptAdjust,
  IdCaptActive,
  IdCaptUnactive,
  IdFontActive,
  IdFontUnactive,
  IdIconFill,
  IdIconIndex,
  IdIconPattern,
  IdIconWidth,
  IdIconHeight,
  IdImageIndex,
  IdImagePattern,
  IdShadowSize,
  IdShadowColor,
};

}  // namespace

TGuiForm::TGuiForm() {
  CaptActive.SetColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFF7D3C6, 0xFFF7D3C6);
  CaptUnactive.SetColors(0xFFE8DFDC, 0xFFE8DFDC, 0xFFE0C2B7, 0xFFE0C2B7);
  IconFill.SetColor(0xFFE59F79);
  FontActive.Color1 = FontActive.Color2 = 0xFFCE5D29;
  FontUnactive.Color1 = FontUnactive.Color2 = 0xFFB34624;
  SetBoundsValue(2, 300);
  SetBoundsValue(3, 200);
  Bkgrnd.SetColor(0xFFF7DFD6);
  Border.SetColor(0xFFFFFFFF);
}

// The table is built on the first call and then shared by all forms, so it can hold facts about
// the class but nothing about one window.
const TGuiClassInfo& TGuiForm::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiForm>();
  return Info;
}

// The base class registers first, so the type name and description set afterwards are the ones
// that remain.
void TGuiForm::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiForm";
  Info.TypeDescription = "TGuiForm represents a standard window.";
  for (const char* Key : {"bkgrnd", "border"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Caption", pkString, IdCaption, "Windows' caption");
  Info.AddProperty("CaptSize", pkInteger, IdCaptSize, "The height of window's caption");
  Info.AddProperty("CaptAdjust", pkInteger, IdCaptAdjust, "The vertical adjustment of caption text");
  Info.AddProperty("CaptActive", pkFill, IdCaptActive, "The caption's fill style in focused window");
  Info.AddProperty("CaptUnactive", pkFill, IdCaptUnactive, "The caption's fill style in non-focused window");
  Info.AddProperty("FontActive", pkFont, IdFontActive, "The caption's font style in focused window");
  Info.AddProperty("FontUnactive", pkFont, IdFontUnactive, "The caption's font style in non-focused window");
  Info.AddProperty("IconFill", pkFill, IdIconFill, "The fill style of simple window's icon");
  Info.AddProperty("IconIndex", pkInteger, IdIconIndex, "The index of window's icon");
  Info.AddProperty("IconPattern", pkInteger, IdIconPattern, "The patern number of window's icon");
  Info.AddProperty("IconWidth", pkInteger, IdIconWidth, "The width of window's icon in pixels");
  Info.AddProperty("IconHeight", pkInteger, IdIconHeight, "The height of window's icon in pixels");
  Info.AddProperty("ImageIndex", pkInteger, IdImageIndex, "The image index of window's background");
  Info.AddProperty("ImagePattern", pkInteger, IdImagePattern, "The pattern number of window's background image");
  Info.AddProperty("ShadowSize", pkInteger, IdShadowSize, "The size of window's shadow (in pixels)");
  Info.AddProperty("ShadowColor", pkColor, IdShadowColor, "The color of window's shadow");
}

TGuiValue TGuiForm::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdCaption: return TGuiValue(Caption);
    case IdCaptSize: return TGuiValue(CaptSize);
    case IdCaptAdjust: return TGuiValue(CaptAdjust);
    case IdIconIndex: return TGuiValue(IconIndex);
    case IdIconPattern: return TGuiValue(IconPattern);
    case IdIconWidth: return TGuiValue(IconWidth);
    case IdIconHeight: return TGuiValue(IconHeight);
    case IdImageIndex: return TGuiValue(ImageIndex);
    case IdImagePattern: return TGuiValue(ImagePattern);
    case IdShadowSize: return TGuiValue(ShadowSize);
    case IdShadowColor: return TGuiValue(ShadowColor);
    default: return TGuiControl::GetProperty(Id);
  }
}

// Values are stored without a range check, so the code that uses them must cope with extremes. A
// negative CaptSize, for instance, simply means no strip.
void TGuiForm::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdCaption: Caption = Value.AsText(); break;
    case IdCaptSize: CaptSize = Value.AsInt32(); break;
    case IdCaptAdjust: CaptAdjust = Value.AsInt32(); break;
    case IdIconIndex: IconIndex = Value.AsInt32(); break;
    case IdIconPattern: IconPattern = Value.AsInt32(); break;
    case IdIconWidth: IconWidth = Value.AsInt32(); break;
    case IdIconHeight: IconHeight = Value.AsInt32(); break;
    case IdImageIndex: ImageIndex = Value.AsInt32(); break;
    case IdImagePattern: ImagePattern = Value.AsInt32(); break;
    case IdShadowSize: ShadowSize = Value.AsInt32(); break;
    case IdShadowColor: ShadowColor = Value.AsUInt32(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

// The pointer leads into the form itself: writing through it changes the form at once, and it must
// not outlive the form.
TGuiFill* TGuiForm::GetFillProperty(int32_t Id) {
  switch (Id) {
    case IdCaptActive: return &CaptActive;
    case IdCaptUnactive: return &CaptUnactive;
    case IdIconFill: return &IconFill;
    default: return TGuiControl::GetFillProperty(Id);
  }
}

// The lookup also reaches the fills that TGuiControl handles, so one assignment serves both; an id
// that yields no fill is ignored.
void TGuiForm::SetFillProperty(int32_t Id, const TGuiFill& Source) {
  if (TGuiFill* F = GetFillProperty(Id)) *F = Source;
}

TGuiFont* TGuiForm::GetFontProperty(int32_t Id) {
  switch (Id) {
    case IdFontActive: return &FontActive;
    case IdFontUnactive: return &FontUnactive;
    default: return TGuiControl::GetFontProperty(Id);
  }
}

void TGuiForm::SetFontProperty(int32_t Id, const TGuiFont& Source) {
  if (TGuiFont* F = GetFontProperty(Id)) *F = Source;
}

void TGuiForm::SetFocus() {
  BringToFront();
  TGuiControl::SetFocus();
}

// With Left 10, Top 20, width 300, ShadowSize 4 and CaptSize 20 this gives (10, 20, 306, 40). The
// sizes are unchecked property values, hence the wrapping helpers: plain signed overflow would be
// undefined.
TRect TGuiForm::CaptionRect() const {
  const TRect R = GetAbsoluteRect();
  return TRect{R.Left, R.Top, GuiWrapAdd(R.Left, GuiWrapSub(Width(), ShadowSize)), GuiWrapAdd(R.Top, CaptSize)};
}

// For the same form with height 200 the result is (10, 39, 306, 216), overlapping the strip by one
// row. Without a strip the area starts at the form's own top.
TRect TGuiForm::ClientRect() const {
  const TRect R = GetAbsoluteRect();
  const int32_t Right = GuiWrapAdd(R.Left, GuiWrapSub(Width(), ShadowSize));
  const int32_t Bottom = GuiWrapAdd(R.Top, GuiWrapSub(Height(), ShadowSize));
  // The image starts on the strip's last row.
  if (CaptSize > 0) return TRect{R.Left, GuiWrapAdd(R.Top, CaptSize - 1), Right, Bottom};
  return TRect{R.Left, R.Top, Right, Bottom};
}

// The strip goes first and the image second, so the image covers the row they share. Either can be
// missing without affecting the other.
void TGuiForm::DoDraw() {
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  if (CaptSize > 0) {
    const TGuiFill& Strip = IsFocused() ? CaptActive : CaptUnactive;
    if (Strip.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(CaptionRect()), Strip.Corners(), Fx);
  }
  // Bkgrnd only tints the image, whatever its own visibility says.
  if (ImageIndex != -1 && GuiImages != nullptr)
    if (const TGfxImage* Img = GuiImages->Items(ImageIndex))
      GuiCanvas->DrawTexturedQuad(Img, QuadFromRect(ClientRect()), Fx, PatternRefOf(ImagePattern), Bkgrnd.Corners());
}

void TGuiForm::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  // Only the hit test uses local coordinates. The drag itself works with the absolute P, because
  // local ones would shift as the form moves under the pointer.
  const TPoint Local = ScreenToClient(P);
  // With CaptSize at 0 or below no Y can pass both tests, so such a form can't be dragged. Testing
  // Dragging keeps a second press from resetting the start of a running drag.
  if (Kind == meMouseDown && Button == gbLeft && !Dragging && Local.X >= 0 && Local.X < Width() && Local.Y >= 0 &&
      Local.Y < CaptSize) {
    DragOrigin = TPoint{Bounds.Left, Bounds.Top};
    DragPointer = P;
    Dragging = true;
  } else if (Kind == meMouseUp && Button == gbLeft && Dragging) {
    // The release counts wherever the pointer is, and the form stays where the last move put it.
    Dragging = false;
  } else if (Kind == meMouseMove && Dragging) {
    // Each move starts again from the recorded origin, so no error builds up: a form at Left 50,
    // grabbed at X 120, goes to 65 when the pointer reaches 135.
    SetBoundsValue(0, GuiWrapAdd(DragOrigin.X, GuiWrapSub(P.X, DragPointer.X)));
    SetBoundsValue(1, GuiWrapAdd(DragOrigin.Y, GuiWrapSub(P.Y, DragPointer.Y)));
  }
}
