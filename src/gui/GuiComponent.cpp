/*
 * Keeps the position, size, tag and the visible and enabled switches that GUI elements share, and
 * exposes them as numbered properties. Property writes go through the same setters as direct
 * calls, so the hooks and events fire either way. Size is not stored but derived from the edges in
 * Bounds, and each accepted bounds change passes through AdjustBounds before it is kept. Ids
 * unknown here fall through to the base class.
 */
#include "gui/GuiComponent.h"

const TGuiClassInfo& TGuiComponent::ClassInfo() const {
  // Built on the first call and shared by all instances from then on.
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiComponent>();
  return Info;
}

void TGuiComponent::RegisterProperties(TGuiClassInfo& Info) {
  TGuiObject::RegisterProperties(Info);
  Info.TypeName = "TGuiComponent";
  Info.TypeDescription = "TGuiComponent generic class";
  Info.AddProperty("Left", pkInteger, GuiIdLeft, "The horizontal position of component in pixels");
  Info.AddProperty("Top", pkInteger, GuiIdTop, "The vertical position of component in pixels");
  Info.AddProperty("Width", pkInteger, GuiIdWidth, "The horizontal size of component in pixels");
  Info.AddProperty("Height", pkInteger, GuiIdHeight, "The vertical size of component in pixels");
  Info.AddProperty("Tag", pkString, GuiIdTag, "User-defined attribute");
  Info.AddProperty("Visible", pkBoolean, GuiIdVisible, "Whether this component is visible or not");
  Info.AddProperty("Enabled", pkBoolean, GuiIdEnabled, "Whether this component can receive and respond to events");
}

TGuiValue TGuiComponent::GetProperty(int32_t Id) const {
  switch (Id) {
    case GuiIdLeft: return TGuiValue(Bounds.Left);
    case GuiIdTop: return TGuiValue(Bounds.Top);
    case GuiIdWidth: return TGuiValue(GetBoundsValue(2));
    case GuiIdHeight: return TGuiValue(GetBoundsValue(3));
    case GuiIdTag: return Tag;
    case GuiIdVisible: return TGuiValue(FVisible);
    case GuiIdEnabled: return TGuiValue(FEnabled);
    default: return TGuiObject::GetProperty(Id);
  }
}

void TGuiComponent::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case GuiIdLeft:
    case GuiIdTop:
    case GuiIdWidth:
    // The four ids are consecutive, so the subtraction yields the Kind: GuiIdWidth gives 0x70002 -
    // 0x70000 = 2. Reordering that enum would break this.
    case GuiIdHeight: SetBoundsValue(Id - GuiIdLeft, Value.AsInt32()); break;
    case GuiIdTag: Tag = Value; break;
    case GuiIdVisible: SetVisible(Value.AsBoolean()); break;
    case GuiIdEnabled: SetEnabled(Value.AsBoolean()); break;
    default: TGuiObject::SetProperty(Id, Value); break;
  }
}

void TGuiComponent::SetVisible(bool Value) {
  if (Value == FVisible) return;
  // The flag changes before the hooks run. TGuiControl::DoHide relies on it: the PickFocus it
  // calls must already see this component as hidden, or it could choose it again.
  FVisible = Value;
  if (Value) {
    DoShow();
    if (OnShow) OnShow(this);
  } else {
    if (OnHide) OnHide(this);
    DoHide();
  }
}

void TGuiComponent::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (Value)
    DoEnable();
  else
    DoDisable();
}

int32_t TGuiComponent::GetBoundsValue(int32_t Kind) const {
  switch (Kind) {
    case 2: return GuiWrapSub(Bounds.Right, Bounds.Left);
    case 3: return GuiWrapSub(Bounds.Bottom, Bounds.Top);
    default: return 0;
  }
}

void TGuiComponent::SetBoundsValue(int32_t Kind, int32_t Value) {
  // The edit is made on a copy while GetBoundsValue still reads the old Bounds, so the size
  // survives a move: with Left 10 and Right 110, moving Left to 30 gives Right 130.
  TRect R = Bounds;
  switch (Kind) {
    case 0:
      R.Right = GuiWrapAdd(Value, GetBoundsValue(2));
      R.Left = Value;
      break;
    case 1:
      R.Bottom = GuiWrapAdd(Value, GetBoundsValue(3));
      R.Top = Value;
      break;
    case 2: R.Right = GuiWrapAdd(R.Left, Value); break;
    case 3: R.Bottom = GuiWrapAdd(R.Top, Value); break;
    default: return;
  }
  // An override may alter the candidate, and during the call Bounds still holds the old rectangle
  // for comparison. An unknown Kind has returned before this point.
  AdjustBounds(R);
  Bounds = R;
}
