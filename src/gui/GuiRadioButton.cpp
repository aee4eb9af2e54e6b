/*
 * Draws a round button with a caption and, when checked, unchecks the others with the same
 * GroupIndex under the same parent. A left release or a property write ends in SetChecked, which
 * stores the state, updates the parent's sibling book, clears the group and then notifies. The
 * book lists the checked buttons, so the group can be searched without visiting every child;
 * attaching and detaching keep it right for a button that changes parents.
 */
#include "gui/GuiRadioButton.h"

#include <vector>

#include "assets/GfxFont.h"
#include "gui/GuiSiblingBook.h"
#include "platform/GfxCanvas.h"

namespace {

enum : int32_t {
  IdChecked = GuiIdOwn,
  IdCaption,
  IdTextAdjust,
  IdBorderColor,
  IdCheckColor,
  IdOverColor,
  IdHorizSpace,
  IdGroupIndex,
};

}  // namespace

TGuiRadioButton::TGuiRadioButton() {
  SetBoundsValue(2, 120);
  SetBoundsValue(3, 15);
  Bkgrnd.SetColors(0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC);
  DrawFx = GuiFxBlend;
  Font.Color1 = Font.Color2 = 0xFFC56A31;
}

const TGuiClassInfo& TGuiRadioButton::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiRadioButton>();
  return Info;
}

void TGuiRadioButton::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiRadioButton";
  Info.TypeDescription = "This component represents a simple radio button";
  for (const char* Key : {"bkgrnd", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Checked", pkBoolean, IdChecked, "Whether the radio button is checked or not");
  Info.AddProperty("Caption", pkString, IdCaption, "The caption for this radio button");
  Info.AddProperty("TextAdjust", pkInteger, IdTextAdjust, "The vertical adjustment of visible caption");
  Info.AddProperty("BorderColor", pkColor, IdBorderColor, "The color of radio button's outer border");
  Info.AddProperty("CheckColor", pkColor, IdCheckColor, "The color of inner circle for checked state");
  Info.AddProperty("OverColor", pkColor, IdOverColor, "The color of inner circle for pressed button");
  Info.AddProperty("HorizSpace", pkInteger, IdHorizSpace, "The horizontal space between outer circe and caption text");
  Info.AddProperty("GroupIndex", pkInteger, IdGroupIndex, "The group to which this button belongs");
}

TGuiValue TGuiRadioButton::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdChecked: return TGuiValue(FChecked);
    case IdCaption: return TGuiValue(Caption);
    case IdTextAdjust: return TGuiValue(TextAdjust);
    case IdBorderColor: return TGuiValue(BorderColor);
    case IdCheckColor: return TGuiValue(CheckColor);
    case IdOverColor: return TGuiValue(OverColor);
    case IdHorizSpace: return TGuiValue(HorizSpace);
    case IdGroupIndex: return TGuiValue(GroupIndex);
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiRadioButton::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    // Goes through SetChecked, so a value read from the screen file also clears the group and
    // calls OnChange.
    case IdChecked: SetChecked(Value.AsBoolean()); break;
    case IdCaption: Caption = Value.AsText(); break;
    case IdTextAdjust: TextAdjust = Value.AsInt32(); break;
    case IdBorderColor: BorderColor = Value.AsUInt32(); break;
    case IdCheckColor: CheckColor = Value.AsUInt32(); break;
    case IdOverColor: OverColor = Value.AsUInt32(); break;
    case IdHorizSpace: HorizSpace = Value.AsInt32(); break;
    case IdGroupIndex: GroupIndex = Value.AsInt32(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

// Order matters. If A is checked and B becomes so, B is stored and booked first, then A is
// unchecked and its OnChange runs, and B's OnChange comes last, when the group is settled. The
// nested calls pass false and so do not clear the group again.
void TGuiRadioButton::SetChecked(bool Value) {
  const bool Changed = Value != FChecked;
  FChecked = Value;
  if (Changed && Parent() != nullptr) Parent()->SiblingBook().SetChecked(this, Value);
  // Not tied to a change: setting true on a checked button still unchecks others that joined the
  // group since.
  if (Value) UncheckGroup();
  if (Changed && OnChange) OnChange(this);
}

void TGuiRadioButton::UncheckGroup() {
  TGuiControl* P = Parent();
  if (P == nullptr) return;
  // Unchecking a sibling that is not checked does nothing: only the checked ones of the group
  // matter. Without handlers on them, the order they are unchecked in changes nothing either.
  std::vector<TGuiRadioButton*> Checked;
  bool Handlers = false;
  for (TGuiRadioButton* R : P->SiblingBook().CheckedButtons())
    if (R != this && R->GroupIndex == GroupIndex) {
      // SetChecked writes to the book, so the buttons are gathered first and the book is not
      // walked while it changes.
      Checked.push_back(R);
      Handlers = Handlers || static_cast<bool>(R->OnChange);
    }
  if (Checked.empty()) return;
  // With no OnChange to run, nothing can remove a button in between and the gathered pointers stay
  // valid.
  if (!Handlers) {
    for (TGuiRadioButton* R : Checked) R->SetChecked(false);
    return;
  }
  // A handler could destroy a gathered button, so this path looks each child up again by its slot.
  // Handlers then run in child order, and a sibling added behind the last slot meanwhile is not
  // visited.
  const int32_t Count = P->ChildCount();
  for (int32_t I = 0; I < Count; ++I) {
    // A handler may have removed siblings meanwhile: missing slots are skipped.
    auto* R = dynamic_cast<TGuiRadioButton*>(P->GetChild(I));
    if (R != nullptr && R != this && R->GroupIndex == GroupIndex) R->SetChecked(false);
  }
}

// A button checked before it had a parent is entered now. Parent() must already be set here, and
// must still be set in DoDetach.
void TGuiRadioButton::DoAttach() {
  if (FChecked) Parent()->SiblingBook().SetChecked(this, true);
}

void TGuiRadioButton::DoDetach() {
  // Only the book entry goes; FChecked stays, so the next parent's book gets the button again.
  if (FChecked) Parent()->SiblingBook().SetChecked(this, false);
}

void TGuiRadioButton::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  const int32_t H = Height();
  // The circle depends on the height alone: 15 gives a radius of 13 / 2 = 6 and a centre 7 pixels
  // in from the left and top.
  const auto Rad = static_cast<int32_t>((int64_t{H} - 2) / 2);
  const TVec2 C = Vec2(static_cast<double>(R.Left) + 1 + Rad, static_cast<double>(R.Top) + 1 + Rad);
  if (Bkgrnd.IsVisible() && Rad >= 1)
    GuiCanvas->FillDiscGradient(C, static_cast<float>(Rad), Pressed ? GuiReverseColors(Bkgrnd.Corners()) : Bkgrnd.Corners(),
                                Fx);
  GuiCanvas->DrawCircle(C, static_cast<float>(Rad), BorderColor, Fx);
  // A second circle, slightly smaller, makes the outline denser.
  GuiCanvas->DrawCircle(C, static_cast<float>(Rad - 0.15), BorderColor, Fx);
  if (Pressed && !FChecked) {
    // Four rings, each half a pixel further in, form a thick one while an unchecked button is
    // held: a radius of 6 gives 4.8, 4.3, 3.8 and 3.3.
    const double Over = 0.8 * Rad;
    for (double D : {0.0, 0.5, 1.0, 1.5}) GuiCanvas->DrawCircle(C, static_cast<float>(Over - D), OverColor, Fx);
  }
  if (FChecked) {
    // Whole division before the cast: radii of 6, 7 and 8 all give a dot of 2.
    const auto Dot = static_cast<float>(Rad / 3);
    GuiCanvas->FillDisc(C, Dot, CheckColor, Fx);
    GuiCanvas->DrawCircle(C, Dot, CheckColor, Fx);
  }
  const TGuiFont& F = Enabled() ? Font : DisabledFont;
  TGfxFont* G = F.Resolve();
  if (G == nullptr) return;
  // The circle occupies a square as wide as the button is high, and the caption starts HorizSpace
  // after it.
  const double X = static_cast<double>(R.Left) + H + HorizSpace;
  const double Y = static_cast<double>(R.Top) + RoundEven((H - G->TextHeight(Caption)) / 2) + TextAdjust;
  F.TextOut(Caption, X, Y);
}

void TGuiRadioButton::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  if (Button != gbLeft) return;
  const bool Inside = RectContainsPoint(P, GetAbsoluteRect());
  if (Kind == meMouseDown && Inside) {
    // Only a press that began inside arms the button, so a release after a press elsewhere does
    // nothing.
    Pressed = true;
  } else if (Kind == meMouseUp && Pressed) {
    Pressed = false;
    // Releasing outside leaves the state as it was, and a click on a checked button keeps it
    // checked. Pressed is cleared first, so handlers see the button released.
    SetChecked(FChecked || Inside);
  }
}
