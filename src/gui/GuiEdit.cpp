/*
 * Implements an edit box that works in one of three modes chosen by its Tag: a line of text, a box
 * that captures one key for a binding, or inert. Drawing and input ask for the mode each time, so
 * a new Tag takes effect at once. Text mode keeps a caret index and a horizontal scroll offset
 * that are adjusted together after edits. Key boxes share two global sets of free keys, and a box
 * with empty text is waiting and has given its key back. Tab orders are kept distinct among
 * siblings through the parent's sibling book, whose entries must match each box's stored order.
 */
#include "gui/GuiEdit.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "assets/GfxFont.h"
#include "gui/GuiSiblingBook.h"
#include "platform/GfxCanvas.h"
#include "platform/Services.h"

// May stay null: Paste then works with empty text.
IClipboard* GuiClipboard = nullptr;
// In both sets the bit index is the key code and a set bit means free. With a null set, taking and
// releasing do nothing, and IsFree answers no, so no key of that group can be captured.
TGuiFreeKeys GuiFreeKeys;

namespace {

enum : int32_t { IdText = GuiIdOwn, IdReadOnly, IdTextAdjust, IdBlinkTicks, IdSelector, IdMaxLength, IdTabOrder };

enum : uint8_t { KeyBack = 8, KeyTab = 9, KeyEnd = 35, KeyHome = 36, KeyLeft = 37, KeyRight = 39, KeyDelete = 46 };
constexpr TGuiShift ShiftCtrl = 4;

const auto FxBlend = static_cast<TDrawEffect>(GuiFxBlend);

// Layout sums are done in 64 bits and saturated here, so extreme bounds or text widths pin to the
// limit and do not wrap to the other side.
int32_t Clamp32(int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }

// Recognises the empty rectangle CharRect returns without a font. A measured cell includes the
// two-pixel margin, so for ordinary text its Left is at least 2.
bool IsNoFontRect(const TRect& R) { return R.Left == 0 && R.Right == 0; }

bool IsFree(const TGuiKeySet* Set, int32_t Key) { return Set != nullptr && Set->test(static_cast<size_t>(Key)); }

}  // namespace

TGuiEdit::TGuiEdit() {
  Selector.SetColor(0x80D67563);
  SetBoundsValue(2, 100);
  SetBoundsValue(3, 20);
  Bkgrnd.SetColors(0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF);
  Selected.SetColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFD5D5, 0xFFFFD5D5);
  Border.SetColor(0xFFB99D7F);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
}

const TGuiClassInfo& TGuiEdit::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiEdit>();
  return Info;
}

void TGuiEdit::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiEdit";
  Info.TypeDescription = "TGuiEdit is a simple box with editable text.";
  for (const char* Key : {"bkgrnd", "border", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Text", pkString, IdText, "The initial text");
  Info.AddProperty("ReadOnly", pkBoolean, IdReadOnly, "Whether the text can be edited by user");
  Info.AddProperty("TextAdjust", pkInteger, IdTextAdjust, "The vertical adjustment of visible text");
  Info.AddProperty("BlinkTicks", pkInteger, IdBlinkTicks, "The interval at which the selector blinks");
  Info.AddProperty("Selector", pkFill, IdSelector, "The visible style of text selector");
  Info.AddProperty("MaxLength", pkInteger, IdMaxLength, "The maximum length of editable text");
  Info.AddProperty("TabOrder", pkInteger, IdTabOrder, "The order in which this control is selected by TAB key");
}

TGuiValue TGuiEdit::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdText: return TGuiValue(FText);
    case IdReadOnly: return TGuiValue(ReadOnly);
    case IdTextAdjust: return TGuiValue(TextAdjust);
    case IdBlinkTicks: return TGuiValue(BlinkTicks);
    case IdMaxLength: return TGuiValue(FMaxLength);
    case IdTabOrder: return TGuiValue(FTabOrder);
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiEdit::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdText: SetText(Value.AsText()); break;
    case IdReadOnly: ReadOnly = Value.AsBoolean(); break;
    case IdTextAdjust: TextAdjust = Value.AsInt32(); break;
    case IdBlinkTicks: BlinkTicks = Value.AsInt32(); break;
    case IdMaxLength: SetMaxLength(Value.AsInt32()); break;
    case IdTabOrder: SetTabOrder(Value.AsInt32()); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

TGuiFill* TGuiEdit::GetFillProperty(int32_t Id) {
  return Id == IdSelector ? &Selector : TGuiControl::GetFillProperty(Id);
}

void TGuiEdit::SetFillProperty(int32_t Id, const TGuiFill& Source) {
  // The selector must be caught here, because the base setter searches only its own fills and
  // would drop this id silently.
  if (Id == IdSelector)
    Selector = Source;
  else
    TGuiControl::SetFillProperty(Id, Source);
}

TGuiEdit::TMode TGuiEdit::Mode() const {
  int64_t V = 0;
  // Text tags are parsed and other types converted: "0" selects text, "1" key capture, and "2" or
  // anything unreadable makes the box inert, which means neither drawn nor responsive.
  if (Tag.IsText()) {
    if (!GuiParseInt64(Tag.AsText(), V)) return TMode::Inert;
  } else {
    try {
      V = Tag.AsInt32();
    } catch (const EGuiConvertError&) {
      return TMode::Inert;
    }
  }
  return V == 0 ? TMode::Text : V == 1 ? TMode::KeyCapture : TMode::Inert;
}

// ---- Text, limits and Tab order ----

void TGuiEdit::SetText(const std::string& S) {
  // Compared before FText is overwritten, and against the full string, not the shortened one. With
  // a limit of 3 and "abc" present, setting "abcd" ends at "abc" again but still raises OnChange.
  const bool Changed = S != FText;
  FText = S;
  if (FMaxLength > 0 && FText.size() > static_cast<size_t>(FMaxLength)) FText.resize(static_cast<size_t>(FMaxLength));
  FCaretPos = static_cast<int32_t>(FText.size());
  if (CaretCut()) ScrollCaretToRight(FCaretPos);
  if (Changed && OnChange) OnChange(this);
}

// Zero or a negative N means no limit. A cut here pulls the caret back to the new end but raises
// no OnChange, unlike SetText.
void TGuiEdit::SetMaxLength(int32_t N) {
  FMaxLength = N;
  if (N > 0 && FText.size() > static_cast<size_t>(N)) {
    FText.resize(static_cast<size_t>(N));
    FCaretPos = std::min(FCaretPos, N);
  }
}

void TGuiEdit::SetTabOrder(int32_t N) {
  TGuiControl* P = Parent();
  if (P == nullptr) {
    // Without siblings there is nothing to collide with. AssignTabOrder replaces this value when
    // the box joins a parent.
    FTabOrder = N;
    return;
  }
  TGuiSiblingBook& Book = P->SiblingBook();
  // The book is updated while FTabOrder still holds the old key, and before any sibling is pushed,
  // so the nested calls already find this box at N.
  Book.MoveEdit(this, FTabOrder, N);
  FTabOrder = N;
  // The siblings that collide, last position first; the pushes below only make higher numbers,
  // so the ones found now are exactly those a walk over every sibling would meet.
  std::vector<TGuiEdit*> Same = Book.EditsWithOrder(N, this);
  if (Same.size() > 1) {
    std::vector<std::pair<int32_t, TGuiEdit*>> ByPosition;
    for (TGuiEdit* E : Same) ByPosition.emplace_back(P->IndexOfChild(E), E);
    // Descending position keeps the siblings' relative order. If A before B both hold 5, B goes to
    // 6 first, then A goes to 6 and pushes B to 7.
    std::sort(ByPosition.begin(), ByPosition.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    for (size_t I = 0; I < Same.size(); ++I) Same[I] = ByPosition[I].second;
  }
  // Each push may collide in turn: giving a box order 1 among siblings at 1, 2 and 3 moves them to
  // 2, 3 and 4.
  for (TGuiEdit* E : Same) E->SetTabOrder(GuiWrapAdd(N, 1));
}

void TGuiEdit::AssignTabOrder() {
  int32_t Order = 0;
  TGuiControl* P = Parent();
  if (P != nullptr && P->SiblingBook().HasEdits()) {
    // DoAttach calls this before entering the box in the book, so the highest order is that of the
    // siblings alone. A highest of 4 gives 5, and -3 gives 0.
    const int32_t Highest = P->SiblingBook().HighestOrder();
    if (Highest < std::numeric_limits<int32_t>::max()) {
      // Following every sibling's order in turn gives one more than the highest, or 0.
      Order = std::max(0, Highest + 1);
    } else {
      // One past the largest order wraps around: the result then depends on the positions.
      for (int32_t I = 0; I < P->ChildCount(); ++I) {
        auto* E = dynamic_cast<TGuiEdit*>(P->GetChild(I));
        // After the largest order wraps to the smallest, any later sibling passes the comparison
        // and raises the result again, so the walk must follow child positions.
        if (E != nullptr && E != this && E->FTabOrder >= Order) Order = GuiWrapAdd(E->FTabOrder, 1);
      }
    }
  }
  FTabOrder = Order;
}

void TGuiEdit::DoAttach() {
  AssignTabOrder();
  // Registered only after the order is known, because the book files the box under that number.
  Parent()->SiblingBook().AddEdit(this, FTabOrder);
}

// The entry is found by its current order. This holds because SetTabOrder moves the entry whenever
// an attached box changes its number.
void TGuiEdit::DoDetach() { Parent()->SiblingBook().RemoveEdit(this, FTabOrder); }

void TGuiEdit::FocusNextByTabOrder() {
  TGuiControl* P = Parent();
  if (P == nullptr) return;
  TGuiEdit* Next = nullptr;
  int64_t NextGap = 0;
  TGuiEdit* Lowest = nullptr;
  for (int32_t I = 0; I < P->ChildCount(); ++I) {
    auto* E = dynamic_cast<TGuiEdit*>(P->GetChild(I));
    if (E == nullptr) continue;
    if (Lowest == nullptr || E->FTabOrder < Lowest->FTabOrder) Lowest = E;
    if (E == this) continue;
    // Widened to 64 bits because the difference between two extreme orders does not fit in 32.
    const int64_t Gap = int64_t{E->FTabOrder} - FTabOrder;
    // The smallest positive gap wins, and on a tie the earlier child. With orders 0, 2 and 5, Tab
    // goes from 2 to 5; from 5 no gap is positive, so it wraps to 0.
    if (Gap > 0 && (Next == nullptr || Gap < NextGap)) {
      Next = E;
      NextGap = Gap;
    }
  }
  if (Next == nullptr) Next = Lowest;
  if (Next != nullptr) Next->SetFocus();
}

// ---- Key names and the free sets ----

std::string TGuiEdit::KeyName(int32_t Key) {
  switch (Key) {
    case 9: return "Tab";
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 32: return "Space";
    case 33: return "PageUp";
    case 34: return "PageDown";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Insert";
    case 46: return "Delete";
    default: break;
  }
  const int32_t Low = Key & 0xFF;
  // Only the low byte is considered. Code 65 gives "A", while 97 gives an empty string, since it
  // is not an upper-case letter or a digit.
  return IsCharKey(Low) ? std::string(1, static_cast<char>(Low)) : std::string();
}

bool TGuiEdit::IsSpecialKey(int32_t Key) {
  // These are exactly the codes KeyName spells out. A captured special key therefore always has
  // text to show, which matters because empty text means the box is waiting.
  return Key == 9 || Key == 16 || Key == 17 || (Key >= 32 && Key <= 40) || Key == 45 || Key == 46;
}

bool TGuiEdit::IsCharKey(int32_t Key) { return (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'); }

// Character keys are their own codes; a lower-case code is another key (97 is numpad 1) and
// stands for no letter.
void TGuiEdit::TakeKey(int32_t Key) {
  // Special codes end at 46 and character codes begin at 48, so a key belongs to one set at most.
  // Other codes change nothing.
  if (IsSpecialKey(Key)) {
    if (GuiFreeKeys.Specials != nullptr) GuiFreeKeys.Specials->reset(static_cast<size_t>(Key));
  } else if (IsCharKey(Key)) {
    if (GuiFreeKeys.Chars != nullptr) GuiFreeKeys.Chars->reset(static_cast<size_t>(Key));
  }
}

void TGuiEdit::ReleaseKey(int32_t Key) {
  if (IsSpecialKey(Key)) {
    if (GuiFreeKeys.Specials != nullptr) GuiFreeKeys.Specials->set(static_cast<size_t>(Key));
  } else if (IsCharKey(Key)) {
    if (GuiFreeKeys.Chars != nullptr) GuiFreeKeys.Chars->set(static_cast<size_t>(Key));
  }
}

std::string TGuiEdit::CleanPastedText(const std::string& S) {
  // The cast matters where char is signed: bytes above 127 would otherwise be negative and be
  // trimmed as blanks.
  auto Blank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
  size_t First = 0, Last = S.size();
  while (First < Last && Blank(S[First])) ++First;
  while (Last > First && Blank(S[Last - 1])) --Last;
  std::string Out;
  for (size_t I = First; I < Last; ++I) {
    const auto C = static_cast<unsigned char>(S[I]);
    // Inner spaces survive, while tabs, line breaks and non-ASCII bytes vanish: " a\tb\n" becomes
    // "ab". What remains is one byte per character, as the caret index assumes.
    if (C >= 32 && C <= 126) Out.push_back(static_cast<char>(C));
  }
  return Out;
}

void TGuiEdit::ShowHeldKey() {
  // Acts only on a waiting box, so calling it at every draw is harmless once the text is back.
  // CapturedKey was kept through the wait and supplies both the text and the key to take again.
  if (Mode() != TMode::KeyCapture || !FText.empty()) return;
  SetText(KeyName(CapturedKey));
  TakeKey(CapturedKey);
}

// ---- Geometry ----

TRect TGuiEdit::CharRect(int32_t I) const {
  TGfxFont* F = Font.Resolve();
  if (F == nullptr) return TRect{};
  // A negative index counts as 0, but one beyond the text would make substr throw, so callers must
  // keep the caret within 0 to the text length.
  const auto N = static_cast<size_t>(std::max(I, 0));
  TRect R;
  // Coordinates are those of the unscrolled text, starting two pixels in. Past the last character
  // the cell is half the control's height wide, 10 pixels for a height of 20, to give the caret a
  // body.
  R.Left = Clamp32(int64_t{RoundEven(F->TextWidth(std::string_view(FText).substr(0, N)))} + 2);
  if (N < FText.size())
    R.Right = Clamp32(int64_t{RoundEven(F->TextWidth(std::string_view(FText).substr(0, N + 1)) - F->Interleave)} + 2);
  else
    R.Right = Clamp32(int64_t{R.Left} + Height() / 2);
  R.Top = 2;
  R.Bottom = GuiWrapSub(Height(), 2);
  return R;
}

void TGuiEdit::SetScrollX(int32_t V) {
  int64_t X = V;
  if (TGfxFont* F = Font.Resolve()) {
    // The limit that just shows the caret cell after the text. With text 150 wide, height 20 and
    // width 100 it is 150 + 4 + 10 - 100 = 64, the same value ScrollCaretToRight finds for that
    // cell.
    const int64_t Most = int64_t{RoundEven(F->TextWidth(FText))} + 4 + Height() / 2 - Width();
    X = std::min(X, Most);
  }
  // Text shorter than the box gives a negative limit, which becomes 0, so short text stays at the
  // left edge.
  FScrollX = Clamp32(std::max<int64_t>(X, 0));
}

void TGuiEdit::ScrollCaretToRight(int32_t I) {
  const TRect R = CharRect(I);
  if (!IsNoFontRect(R)) SetScrollX(Clamp32(int64_t{R.Right} - Width() + 2));
}

void TGuiEdit::ScrollCaretToLeft(int32_t I) {
  const TRect R = CharRect(I);
  if (!IsNoFontRect(R)) SetScrollX(Clamp32(int64_t{R.Left} - 2));
}

bool TGuiEdit::CaretCut() const {
  const TRect C = CharRect(FCaretPos);
  if (IsNoFontRect(C)) return false;
  const TRect A = GetAbsoluteRect();
  const int64_t Shift = int64_t{A.Left} - FScrollX;
  const int64_t L = C.Left + Shift, R = C.Right + Shift;
  const int64_t Inside = std::min<int64_t>(R, A.Right) - std::max<int64_t>(L, A.Left);
  // A partly covered cell counts as cut as well, since the overlap with the control is then
  // narrower than the cell.
  return Inside < R - L;
}

void TGuiEdit::ScrollToCaretIfCut(bool ToRight) {
  if (!CaretCut()) return;
  if (ToRight)
    ScrollCaretToRight(FCaretPos);
  else
    ScrollCaretToLeft(FCaretPos);
}

// ---- Frame ----

bool TGuiEdit::CaretShown() const { return BlinkTicks == 0 || (int64_t{FBlinkCount} / BlinkTicks) % 2 == 0; }

// Blinking counts updates, not time: with BlinkTicks at 8 the caret shows for counts 0 to 7 and
// hides for 8 to 15. BlinkTicks 0 keeps it always on.
void TGuiEdit::DoUpdate() { ++FBlinkCount; }

void TGuiEdit::DrawText(const TRect& A, const TGuiFont& Style, TGfxFont& F, bool Centred) {
  const TRect V = GuiIntersectRect(GuiShrinkRect(A, 2, 2), GetClipRect());
  if (GuiRectEmpty(V)) return;
  const TRect Saved = GuiCanvas->GetClipping();
  GuiCanvas->SetClipping(V);
  int64_t H = RoundEven(F.TextHeight(FText));
  // H turns from the text height into the offset from the top: a box 20 high with text 12 high
  // gives 4.
  if (H > 0) H = (int64_t{A.Bottom} - A.Top - H) / 2;
  double X = static_cast<double>(A.Left) + 2 - FScrollX;
  if (Centred) X = static_cast<double>(A.Left) - FScrollX + (static_cast<double>(A.Right) - A.Left) / 2 - F.TextWidth(FText) / 2;
  Style.TextOut(FText, X, static_cast<double>(int64_t{A.Top} + H + TextAdjust));
  // The selector is drawn under the previous clipping, because the text's clip is two pixels
  // narrower on each side and would trim it.
  GuiCanvas->SetClipping(Saved);
  if (IsFocused() && Enabled()) DrawSelector(Centred ? GuiShrinkRect(A, 4, 0) : A, F);
}

void TGuiEdit::DrawSelector(const TRect& R, TGfxFont& F) {
  const auto N = static_cast<size_t>(FCaretPos);
  const int64_t L = int64_t{RoundEven(F.TextWidth(std::string_view(FText).substr(0, N)))} + 2 - FScrollX;
  const int64_t Rt = N < FText.size()
                         ? int64_t{RoundEven(F.TextWidth(std::string_view(FText).substr(0, N + 1)) - F.Interleave)} +
                               2 - FScrollX
                         : L + Height() / 2;
  const TRect Q = GuiIntersectRect(TRect{Clamp32(R.Left + L), Clamp32(int64_t{R.Top} + TextAdjust + 2),
                                         Clamp32(R.Left + Rt), Clamp32(int64_t{R.Bottom} + TextAdjust - 2)},
                                   R);
  // Q is empty when the caret cell has scrolled out of the box. The test comes before Block is
  // chosen, so it also holds back a key box's full-size blink.
  if (GuiRectEmpty(Q) || !CaretShown()) return;
  // A waiting key box blinks as a whole.
  const TRect Block = Mode() == TMode::KeyCapture ? R : Q;
  GuiCanvas->FillQuadColours(QuadFromRect(Block), Selector.Corners(), FxBlend);
}

void TGuiEdit::DoDraw() {
  const TMode M = Mode();
  if (M == TMode::Inert) return;
  const TRect A = GetAbsoluteRect();
  if (Bkgrnd.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(A), Bkgrnd.Corners(), FxBlend);
  if (M == TMode::KeyCapture) {
    // Drawing changes state here: a waiting box that lost the focus takes its key back, and
    // through SetText this may call OnChange in the middle of painting.
    if (!IsFocused()) ShowHeldKey();
    if (TGfxFont* F = Font.Resolve()) DrawText(A, Font, *F, true);
    // Key boxes stop here, so the inner outline and the border below belong to text mode only.
    return;
  }
  const TGuiFont& Style = Enabled() ? Font : DisabledFont;
  if (TGfxFont* F = Style.Resolve()) DrawText(A, Style, *F, false);
  if (Bkgrnd.IsVisible()) GuiOutlineQuad(GuiInnerFloatRect(A), GuiReverseColors(Bkgrnd.Corners()), GuiFxBlend);
  if (Border.IsVisible()) GuiOutlineQuad(QuadFromRect(A), Border.Corners(), GuiFxBlend);
}

// ---- Input ----

void TGuiEdit::PlaceCaretAt(const TPoint& P) {
  if (Font.Resolve() == nullptr) return;
  const TRect A = GetAbsoluteRect();
  const TPoint Local{GuiWrapSub(P.X, A.Left), GuiWrapSub(P.Y, A.Top)};
  const auto Len = static_cast<int32_t>(FText.size());
  // The end of the text is the fallback for a click that hits no character cell, including one
  // above or to the left of them all.
  FCaretPos = Len;
  for (int32_t I = 0; I <= Len; ++I) {
    const TRect C = CharRect(I);
    if (GuiPointInRect(Local, TRect{GuiWrapSub(C.Left, FScrollX), C.Top, GuiWrapSub(C.Right, FScrollX), C.Bottom})) {
      FCaretPos = I;
      break;
    }
  }
  // The half of the box that was clicked decides the side on which a cut caret cell is brought
  // into view.
  ScrollToCaretIfCut(Local.X >= Width() / 2);
}

void TGuiEdit::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  if (Kind != meMouseDown || Button != gbLeft) return;
  switch (Mode()) {
    case TMode::Text: PlaceCaretAt(P); break;
    case TMode::KeyCapture:
      // A sibling box left waiting takes its key back now, not at its next draw, so a key
      // pressed before then cannot be captured here as well.
      if (TGuiControl* P = Parent())
        for (int32_t I = 0; I < P->ChildCount(); ++I)
          if (auto* E = dynamic_cast<TGuiEdit*>(P->GetChild(I)); E != nullptr && E != this) E->ShowHeldKey();
      // Only a box that still shows its key holds it; a second click must not free a key that
      // another box has taken meanwhile.
      if (!FText.empty()) ReleaseKey(CapturedKey);
      // Empty text marks the box as waiting. The release above must come first, as it tests the
      // text to learn whether the key is still held; CapturedKey stays for ShowHeldKey.
      SetText("");
      break;
    case TMode::Inert: break;
  }
}

void TGuiEdit::DoKeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) {
  switch (Mode()) {
    case TMode::Text: TextKey(Key, Kind, Shift); break;
    case TMode::KeyCapture: CaptureKey(Key, Kind); break;
    case TMode::Inert: break;
  }
}

void TGuiEdit::Paste() {
  const std::string Clip = CleanPastedText(GuiClipboard != nullptr ? GuiClipboard->GetText() : std::string());
  FText.insert(static_cast<size_t>(FCaretPos), Clip);
  FCaretPos = Clamp32(int64_t{FCaretPos} + static_cast<int64_t>(Clip.size()));
  if (FMaxLength > 0 && FText.size() > static_cast<size_t>(FMaxLength)) {
    // The limit cuts the end of the whole text, not the pasted piece: "abcd" with the caret at 1,
    // "XY" pasted and a limit of 5 gives "aXYbc" with the caret at 3.
    FText.resize(static_cast<size_t>(FMaxLength));
    FCaretPos = std::min(FCaretPos, FMaxLength);
  }
  ScrollToCaretIfCut(true);
  if (OnChange) OnChange(this);
}

void TGuiEdit::TextKey(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) {
  const auto Len = static_cast<int32_t>(FText.size());
  // Key-down events carry the editing and movement keys, key-press events the typed characters, so
  // one keystroke is not handled twice as text.
  if (Kind == keKeyDown) {
    switch (Key) {
      case KeyLeft:
        if (FCaretPos > 0) --FCaretPos;
        ScrollToCaretIfCut(false);
        break;
      case KeyRight:
        if (FCaretPos < Len) ++FCaretPos;
        ScrollToCaretIfCut(true);
        break;
      case KeyHome:
        FCaretPos = 0;
        ScrollToCaretIfCut(false);
        break;
      case KeyEnd:
        FCaretPos = Len;
        ScrollToCaretIfCut(true);
        break;
      case KeyBack:
        if (ReadOnly) break;
        if (FCaretPos > 0) {
          FText.erase(static_cast<size_t>(FCaretPos - 1), 1);
          --FCaretPos;
        }
        ScrollToCaretIfCut(true);
        if (OnChange) OnChange(this);
        break;
      case KeyDelete:
        if (ReadOnly) break;
        if (FCaretPos < Len) FText.erase(static_cast<size_t>(FCaretPos), 1);
        if (OnChange) OnChange(this);
        break;
      default: break;
    }
    if (Key == 'V' && (Shift & ShiftCtrl) != 0 && !ReadOnly) Paste();
  } else if (Kind == keKeyPress && !ReadOnly) {
    // Room is checked before inserting, so typing at the limit is refused and nothing already
    // there is pushed out.
    if (Key >= 32 && Key <= 126 && (FMaxLength < 1 || FText.size() < static_cast<size_t>(FMaxLength))) {
      FText.insert(FText.begin() + FCaretPos, static_cast<char>(Key));
      ++FCaretPos;
      ScrollToCaretIfCut(true);
      if (OnChange) OnChange(this);
    }
    // Code 9 fails the printable range above, so Tab moves the focus and is never inserted.
    if (Key == KeyTab) FocusNextByTabOrder();
  }
}

void TGuiEdit::Capture(int32_t Key, const std::string& Name) {
  if (!FText.empty()) {
    // The old key must be freed before CapturedKey is overwritten, or nothing would remember which
    // one to release.
    ReleaseKey(CapturedKey);
    FText.clear();
    FCaretPos = 0;
  }
  FText.insert(static_cast<size_t>(FCaretPos), Name);
  FCaretPos = Clamp32(int64_t{FCaretPos} + static_cast<int64_t>(Name.size()));
  CapturedKey = Key;
  TakeKey(Key);
}

void TGuiEdit::CaptureKey(uint8_t Key, TGuiKeyEventKind Kind) {
  if (Kind == keKeyDown) {
    // A key this box already holds is not free, so pressing it again is ignored.
    if (!IsSpecialKey(Key) || !IsFree(GuiFreeKeys.Specials, Key)) return;
    Capture(Key, KeyName(Key));
  } else if (Kind == keKeyPress && !ReadOnly) {
    // Typed letters are folded to the upper-case code the set uses: 'a' (97) becomes 65. A typed
    // '%' has code 37, the same as the Left key, but it is rejected here because only letters and
    // digits pass.
    const int32_t C = Key >= 'a' && Key <= 'z' ? Key - ('a' - 'A') : Key;
    if (!IsCharKey(C) || !IsFree(GuiFreeKeys.Chars, C)) return;
    Capture(C, std::string(1, static_cast<char>(C)));
    if (OnChange) OnChange(this);
  } else {
    return;
  }
  // As the focused child, the box hands its parent's focus on to its first live child.
  DoHide();
  // Has an effect only if the hook before it found no candidate and left the parent at -1. Both
  // hooks are called directly, so the Visible flag stays unchanged and OnHide and OnShow do not
  // fire.
  DoShow();
}
