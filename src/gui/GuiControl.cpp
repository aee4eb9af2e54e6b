/*
 * Implements the widget tree: ownership of children, focus, geometry, painting, input delivery and
 * loading from a stream. Each parent owns its children in one vector whose order serves as
 * stacking order, hit order and the meaning of the focus index, so code that reorders or removes
 * children must keep that index in step. Painting walks the vector backwards and hit testing
 * forwards, both limited by clip rectangles computed through the parents. Keys travel from the
 * control that receives them down the chain of focused children. Attach and detach hooks run while
 * the child is still linked to its parent.
 */
#include "gui/GuiControl.h"

#include <algorithm>

#include "assets/AssetDb.h"
#include "gui/GuiRegistry.h"
#include "gui/GuiScreenStream.h"
#include "gui/GuiSiblingBook.h"
#include "platform/GfxCanvas.h"

TGuiControl::TGuiControl() = default;

TGuiControl::~TGuiControl() {
  // Whatever the root still points at in this subtree goes before the subtree does.
  TGuiControl* R = Root();
  // RemoveChild clears FParent first, so a detached control is its own root here and is not
  // reported a second time. A child destroyed by FreeChildren still has its parent and reaches the
  // root this way.
  if (R != this) R->ForgetControl(this);
  // Done in the destructor body, while this object's members still exist, because each dying child
  // climbs through its parent to find the root.
  FreeChildren();
}

const TGuiClassInfo& TGuiControl::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiControl>();
  return Info;
}

void TGuiControl::RegisterProperties(TGuiClassInfo& Info) {
  // The base registers first, so the type name and description assigned below replace the ones it
  // wrote.
  TGuiComponent::RegisterProperties(Info);
  Info.TypeName = "TGuiControl";
  Info.TypeDescription = "TGuiControl generic class";
  Info.AddProperty("Name", pkString, GuiIdName, "The unique name of control");
  Info.AddProperty("DrawFx", pkDrawFx, GuiIdDrawFx, "Drawing effect used with this control");
}

void TGuiControl::AddCommonProperty(TGuiClassInfo& Info, std::string_view Key) {
  const std::string K = LowerAscii(Key);
  if (K == "font")
    Info.AddProperty("Font", pkFont, GuiIdFont, "The font of the displayed text");
  else if (K == "bkgrnd")
    Info.AddProperty("Bkgrnd", pkFill, GuiIdBkgrnd, "How to fill the background of this control");
  else if (K == "border")
    Info.AddProperty("Border", pkFill, GuiIdBorder, "The fill style of control's border");
  else if (K == "selected")
    Info.AddProperty("Selected", pkFill, GuiIdSelected, "How to fill the control when it's selected");
  else if (K == "disabledfont")
    Info.AddProperty("DisabledFont", pkFont, GuiIdDisabledFont, "The text font when the control is disabled");
}

TGuiValue TGuiControl::GetProperty(int32_t Id) const {
  switch (Id) {
    case GuiIdName: return TGuiValue(Name);
    case GuiIdDrawFx: return TGuiValue(DrawFx);
    default: return TGuiComponent::GetProperty(Id);
  }
}

void TGuiControl::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case GuiIdName: Name = Value.AsText(); break;
    case GuiIdDrawFx: DrawFx = Value.AsUInt32(); break;
    default: TGuiComponent::SetProperty(Id, Value); break;
  }
}

TGuiFill* TGuiControl::GetFillProperty(int32_t Id) {
  switch (Id) {
    case GuiIdBkgrnd: return &Bkgrnd;
    case GuiIdBorder: return &Border;
    case GuiIdSelected: return &Selected;
    default: return TGuiComponent::GetFillProperty(Id);
  }
}

void TGuiControl::SetFillProperty(int32_t Id, const TGuiFill& Source) {
  // The lookup is deliberately qualified and not virtual: it finds only the fills known at this
  // level, and other ids are ignored. A subclass with a fill of its own must override the setter
  // as well, as TGuiEdit does for its selector.
  if (TGuiFill* F = TGuiControl::GetFillProperty(Id)) *F = Source;
}

TGuiFont* TGuiControl::GetFontProperty(int32_t Id) {
  switch (Id) {
    case GuiIdFont: return &Font;
    case GuiIdDisabledFont: return &DisabledFont;
    default: return TGuiComponent::GetFontProperty(Id);
  }
}

void TGuiControl::SetFontProperty(int32_t Id, const TGuiFont& Source) {
  if (TGuiFont* F = TGuiControl::GetFontProperty(Id)) *F = Source;
}

TGuiControl* TGuiControl::GetChild(int32_t Index) const {
  // The range check also serves FocusedChild, which passes the focus index straight in and counts
  // on -1 giving nullptr.
  if (Index < 0 || Index >= ChildCount()) return nullptr;
  return FChildren[static_cast<size_t>(Index)].get();
}

int32_t TGuiControl::IndexOfChild(const TGuiControl* Control) const {
  for (size_t I = 0; I < FChildren.size(); ++I)
    if (FChildren[I].get() == Control) return static_cast<int32_t>(I);
  return -1;
}

int32_t TGuiControl::AddChild(std::unique_ptr<TGuiControl> Control) {
  if (!Control) return -1;
  // The parent link and the vector entry must both be in place before DoAttach, since an edit's
  // hook looks up its siblings through Parent(). A null pointer is refused with -1.
  Control->FParent = this;
  FChildren.push_back(std::move(Control));
  const int32_t Index = ChildCount() - 1;
  if (FFocusIndex == -1) FFocusIndex = Index;
  FChildren.back()->DoAttach();
  return Index;
}

std::unique_ptr<TGuiControl> TGuiControl::RemoveChild(TGuiControl* Control) {
  const int32_t I = IndexOfChild(Control);
  if (I < 0) return nullptr;
  // The root lets go and DoDetach runs while the control is still linked. The edit's hook reaches
  // the sibling book through Parent(), which would be null a few steps later.
  Root()->ForgetControl(Control);
  Control->DoDetach();
  if (I == FFocusIndex) FFocusIndex = -1;
  std::unique_ptr<TGuiControl> C = std::move(FChildren[static_cast<size_t>(I)]);
  FChildren.erase(FChildren.begin() + I);
  C->FParent = nullptr;
  // Runs after the erase, so the removed control cannot be picked. It also gives focus a new
  // chance when no child held it before.
  if (FFocusIndex == -1) PickFocus();
  return C;
}

void TGuiControl::Free(TGuiControl* Control) {
  // Ownership lies in the parent's vector, so a control without a parent has no owner here to take
  // it from and is left untouched.
  if (Control == nullptr || Control->FParent == nullptr) return;
  Control->FParent->RemoveChild(Control).reset();
}

TGuiSiblingBook& TGuiControl::SiblingBook() {
  if (!FSiblingBook) FSiblingBook = std::make_unique<TGuiSiblingBook>();
  return *FSiblingBook;
}

void TGuiControl::FreeChildren() {
  // The book goes first because children destroyed here do not pass through DoDetach, so their
  // entries would not be withdrawn one by one.
  FSiblingBook.reset();
  // Each slot is emptied before its child goes, so the child finds itself no longer listed.
  for (size_t I = FChildren.size(); I-- > 0;) {
    std::unique_ptr<TGuiControl> C = std::move(FChildren[I]);
    C.reset();
  }
  FChildren.clear();
}

TGuiControl* TGuiControl::FindControl(std::string_view Name) {
  const std::string Key = LowerAscii(Name);
  // Preorder without recursion: the screen file limits nesting, code does not.
  std::vector<TGuiControl*> Stack{this};
  while (!Stack.empty()) {
    TGuiControl* C = Stack.back();
    Stack.pop_back();
    if (LowerAscii(C->Name) == Key) return C;
    // Children are pushed in reverse so that child 0 is popped first. With duplicate names this
    // makes the topmost branch win.
    for (size_t I = C->FChildren.size(); I-- > 0;) Stack.push_back(C->FChildren[I].get());
  }
  return nullptr;
}

// Offsets add up along the parents: a child with Left 10 in a parent whose absolute Left is 100
// lands at 110. The root's Bounds are taken as absolute already.
TRect TGuiControl::GetAbsoluteRect() const {
  if (FParent == nullptr) return Bounds;
  const TRect P = FParent->GetAbsoluteRect();
  return GuiOffsetRect(Bounds, TPoint{P.Left, P.Top});
}

TRect TGuiControl::GetClipRect() const {
  if (FParent == nullptr) return Bounds;
  const TRect P = FParent->GetAbsoluteRect();
  // Intersecting with the parent's own clip carries in the limits of all ancestors. Each level
  // also recomputes an absolute rectangle, so the cost grows with the square of the depth.
  return GuiIntersectRect(GuiOffsetRect(Bounds, TPoint{P.Left, P.Top}), FParent->GetClipRect());
}

TPoint TGuiControl::ScreenToClient(const TPoint& P) const {
  const TRect R = GetAbsoluteRect();
  return TPoint{GuiWrapSub(P.X, R.Left), GuiWrapSub(P.Y, R.Top)};
}

void TGuiControl::Update() {
  DoUpdate();
  // Index-based: an update handler may add children.
  for (int32_t I = 0; I < ChildCount(); ++I) FChildren[static_cast<size_t>(I)]->Update();
}

void TGuiControl::Paint() {
  if (GuiCanvas == nullptr) return;
  const TRect C = GetClipRect();
  // An empty clip ends the whole branch, because no descendant's clip can reach outside it.
  if (GuiRectEmpty(C)) return;
  const TRect Saved = GuiCanvas->GetClipping();
  GuiCanvas->SetClipping(C);
  DoDraw();
  // The clip is restored before the children paint, as each sets its own. Visible is tested by the
  // loop below for children only; for the control Paint is called on, the check is up to the
  // caller.
  GuiCanvas->SetClipping(Saved);
  for (int32_t I = ChildCount() - 1; I >= 0; --I) {
    TGuiControl* Child = GetChild(I);
    if (Child != nullptr && Child->Visible()) Child->Paint();
  }
}

TGuiControl* TGuiControl::ControlAt(const TPoint& P) {
  if (!Visible()) return nullptr;
  if (!GuiPointInRect(P, GetClipRect())) return nullptr;
  // Forward order is the reverse of painting, so the child drawn on top is asked first. A hidden
  // control answers nullptr and takes its subtree with it, while a disabled one can still be hit.
  for (auto& Child : FChildren)
    if (TGuiControl* Hit = Child->ControlAt(P)) return Hit;
  return this;
}

void TGuiControl::MouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) {
  // The class's own reaction comes first, then OnMouse for every kind of event, then the specific
  // handler. Only the click handlers also require an enabled control and a point inside it.
  DoMouseEvent(P, Kind, Button, Shift);
  if (OnMouse) OnMouse(this, P, Kind, Button, Shift);
  switch (Kind) {
    case meClick:
      if (Enabled() && OnClick && GuiPointInRect(P, GetAbsoluteRect())) OnClick(this);
      break;
    case meDblClick:
      if (Enabled() && OnDblClick && GuiPointInRect(P, GetAbsoluteRect())) OnDblClick(this);
      break;
    case meMouseEnter:
      Hover = true;
      if (OnMouseEnter) OnMouseEnter(this);
      break;
    case meMouseLeave:
      Hover = false;
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    default: break;
  }
}

void TGuiControl::KeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) {
  // Down the chain of focused children; hidden and disabled ones are not skipped.
  TGuiControl* C = this;
  while (TGuiControl* Next = C->FocusedChild()) C = Next;
  // C is used again for OnKey after this call, so it must outlive its own DoKeyEvent.
  C->DoKeyEvent(Key, Kind, Shift);
  if (C->OnKey) C->OnKey(C, Key, Kind, Shift);
}

// Takes the lowest index that is visible and enabled, which is the topmost such child, or leaves
// -1 when there is none.
void TGuiControl::PickFocus() {
  FFocusIndex = -1;
  for (int32_t I = 0; I < ChildCount(); ++I) {
    const TGuiControl* C = GetChild(I);
    if (C->Visible() && C->Enabled()) {
      FFocusIndex = I;
      return;
    }
  }
}

void TGuiControl::DoShow() {
  // A child that becomes visible does not steal focus; the parent looks for a candidate only when
  // it has none.
  if (FParent != nullptr && FParent->FFocusIndex == -1) FParent->PickFocus();
}

void TGuiControl::DoHide() {
  // After SetVisible(false) this control is skipped by the search. TGuiEdit::CaptureKey calls this
  // hook with the box still visible, and then the same box may be chosen again.
  if (FParent != nullptr && FParent->FocusedChild() == this) FParent->PickFocus();
}

void TGuiControl::SetFocus() {
  if (FParent == nullptr) return;
  FParent->FFocusIndex = FParent->IndexOfChild(this);
  // Repeating this up to the root links every ancestor, which KeyEvent needs to arrive here from
  // the top. The control's own focus index stays, so keys may travel on to its focused child.
  FParent->SetFocus();
}

bool TGuiControl::IsFocused() const {
  // Each link up to the root must agree: being the focused child of an unfocused parent is not
  // enough. A control without a parent counts as focused.
  for (const TGuiControl* C = this; C->FParent != nullptr; C = C->FParent)
    if (C->FParent->FocusedChild() != C) return false;
  return true;
}

void TGuiControl::BringToFront() {
  if (FParent == nullptr) return;
  TGuiControl* P = FParent;
  const int32_t I = P->IndexOfChild(this);
  if (I < 0) return;
  if (I == P->FFocusIndex) P->FFocusIndex = 0;
  // The rotation moves one child and keeps the order of the rest: [A, B, C] with I = 2 becomes [C,
  // A, B]. If C had the focus, the index has just followed it to 0.
  std::rotate(P->FChildren.begin(), P->FChildren.begin() + I, P->FChildren.begin() + I + 1);
}

void TGuiControl::SendToBack() {
  if (FParent == nullptr) return;
  TGuiControl* P = FParent;
  const int32_t I = P->IndexOfChild(this);
  if (I < 0) return;
  if (I == P->FFocusIndex) P->FFocusIndex = P->ChildCount() - 1;
  // The mirror case: [A, B, C] with I = 0 becomes [B, C, A], and focus on A moves along to index
  // 2.
  std::rotate(P->FChildren.begin() + I, P->FChildren.begin() + I + 1, P->FChildren.end());
}

TGuiControl* TGuiControl::Root() {
  TGuiControl* C = this;
  while (C->FParent != nullptr) C = C->FParent;
  return C;
}

bool TGuiControl::LoadFromStream(TStream& S) {
  try {
    ReadChildren(S, 1);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TGuiControl::ReadChildren(TStream& S, int32_t Level) {
  // A list is a count followed, for each control, by its class name, its properties and then its
  // own child list in the same form, down to a count of 0.
  const int32_t Count = GuiReadInt32(S);
  // No writer gives a negative count: a file that has one is damaged, not an empty screen set.
  if (Count < 0) throw EGuiReadError("negative control count");
  for (int32_t I = 0; I < Count; ++I) {
    // Tested per control and not per list, so a control at the deepest allowed level can still
    // carry its empty child list.
    if (Level > GuiMaxNesting) throw EGuiReadError("controls nested too deep");
    // The name is read even when it is about to be replaced, since the bytes must be consumed to
    // keep the stream in step.
    std::string ClassName = GuiReadString(S);
    // The left key box of the controls screen only ever holds buttons.
    if (Name == "spec1") ClassName = "TGuiButtonEdit";
    TGuiControl* C = GuiClassRegistry.CreateControl(ClassName, this);
    if (C == nullptr) throw EGuiReadError("unknown control class \"" + ClassName + "\"");
    C->ReadProperties(S);
    C->ReadChildren(S, Level + 1);
  }
}
