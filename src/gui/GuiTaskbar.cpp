/*
 * Receives window input at the root of the control tree and passes it to the right control. The
 * mouse entry points record the point, button and shift, then raise a mouse event that
 * DoMouseEvent routes by hit, capture and hover. Keys go to the focused child. Handlers may free
 * controls during dispatch, so ForgetControl clears the remembered pointers.
 */
#include "gui/GuiTaskbar.h"

#include <vector>

#include "assets/Stream.h"
#include "platform/RegularFile.h"

void TGuiTaskbar::MouseDown(int32_t Button, TGuiShift Shift, int32_t X, int32_t Y) {
  LastPoint = TPoint{X, Y};
  LastButton = GuiMouseButton(Button);
  LastShift = Shift;
  MouseEvent(LastPoint, meMouseDown, LastButton, LastShift);
}

void TGuiTaskbar::MouseMove(TGuiShift Shift, int32_t X, int32_t Y) {
  LastPoint = TPoint{X, Y};
  // A click that follows a move therefore carries gbNone, since Click reuses what was recorded
  // last.
  LastButton = gbNone;
  LastShift = Shift;
  MouseEvent(LastPoint, meMouseMove, LastButton, LastShift);
}

void TGuiTaskbar::MouseUp(int32_t Button, TGuiShift Shift, int32_t X, int32_t Y) {
  LastPoint = TPoint{X, Y};
  LastButton = GuiMouseButton(Button);
  LastShift = Shift;
  MouseEvent(LastPoint, meMouseUp, LastButton, LastShift);
}

void TGuiTaskbar::Click() { MouseEvent(LastPoint, meClick, LastButton, LastShift); }

void TGuiTaskbar::DblClick() { MouseEvent(LastPoint, meDblClick, LastButton, LastShift); }

void TGuiTaskbar::KeyDown(uint16_t Key, TGuiShift Shift) {
  KeyEvent(static_cast<uint8_t>(Key & 0xFF), keKeyDown, Shift);
}

void TGuiTaskbar::KeyUp(uint16_t Key, TGuiShift Shift) { KeyEvent(static_cast<uint8_t>(Key & 0xFF), keKeyUp, Shift); }

void TGuiTaskbar::KeyPress(uint8_t Character) { KeyEvent(Character, keKeyPress, 0); }

TGuiControl* TGuiTaskbar::ControlAt(const TPoint& P) {
  TGuiControl* Hit = TGuiControl::ControlAt(P);
  // The root answering for itself means no child was hit.
  return Hit == this ? nullptr : Hit;
}

void TGuiTaskbar::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) {
  TGuiControl* Hit = ControlAt(P);
  TGuiControl* Target = FCaptureControl != nullptr ? FCaptureControl : Hit;
  if (Kind == meMouseDown && Hit != nullptr) {
    // Only the first press picks the capture. If a second button goes down over another control,
    // the count becomes 2 and the first control keeps receiving events until both are released.
    if (FCaptureCount <= 0) {
      Hit->SetFocus();
      FCaptureControl = Hit;
    }
    if (FCaptureControl != nullptr && FCaptureControl->IsFormWindow()) FCaptureControl->SetFocus();
    ++FCaptureCount;
  }
  if (Kind == meMouseUp) {
    // Counted down before dispatch, but Target was chosen above, so the capturing control still
    // gets the release that ends its capture.
    --FCaptureCount;
    if (FCaptureCount <= 0) FCaptureControl = nullptr;
  }
  // A handler may free controls; the hit is then forgotten like hover and capture.
  FDispatchHit = Hit;
  // The newly hovered control gets its enter before the event itself, and the old one gets its
  // leave after it. While a capture is counted both wait.
  if (FCaptureCount <= 0 && Hit != FHoverControl && Hit != nullptr) Hit->MouseEvent(P, meMouseEnter, Button, Shift);
  if (Target != nullptr && Target->Enabled()) Target->MouseEvent(P, Kind, Button, Shift);
  // Read back because ForgetControl sets it to null if a handler freed the control.
  Hit = FDispatchHit;
  FDispatchHit = nullptr;
  if (FCaptureCount <= 0 && Hit != FHoverControl) {
    if (FHoverControl != nullptr) FHoverControl->MouseEvent(P, meMouseLeave, Button, Shift);
    FHoverControl = Hit;
  }
}

void TGuiTaskbar::DoKeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) {
  if (TGuiControl* C = FocusedChild()) C->KeyEvent(Key, Kind, Shift);
}

void TGuiTaskbar::ForgetControl(TGuiControl* C) {
  // Walks up the parents, so freeing a container also drops pointers to controls nested inside it.
  // The parent links must still be intact at this point.
  auto Inside = [C](const TGuiControl* X) {
    for (; X != nullptr; X = X->Parent())
      if (X == C) return true;
    return false;
  };
  if (Inside(FHoverControl)) FHoverControl = nullptr;
  if (Inside(FCaptureControl)) FCaptureControl = nullptr;
  if (Inside(FDispatchHit)) FDispatchHit = nullptr;
}

bool TGuiTaskbar::LoadFromFile(const std::string& FileName) {
  // The file is small (the game's is 40 KB): read it whole, then parse from memory. Anything far
  // larger is not a screen file and is refused before a buffer is sized from it.
  constexpr uint64_t MaxScreenFileBytes = 16u << 20;
  std::vector<uint8_t> Bytes;
  if (!ReadRegularFile(FileName, MaxScreenFileBytes, Bytes)) return false;
  TMemoryStream S(std::move(Bytes));
  return LoadFromStream(S);
}
