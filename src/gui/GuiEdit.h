// The one-line text box: a blinking caret block, horizontal scrolling, editing keys, paste with
// Ctrl+V, a length limit, read-only mode and a Tab order among sibling edits. Its Tag selects
// the mode: 0 a text edit, 1 a key box that waits for one key, shows its name and keeps the
// main window's sets of free keys up to date; any other value makes it inert.
#pragma once

#include <bitset>
#include <string>

#include "gui/GuiControl.h"

class IClipboard;
class TGfxFont;

// Keys not yet assigned to a game action: the special keys by code, the character keys (A-Z,
// 0-9, whose codes are their characters) by character. They belong to the main window.
using TGuiKeySet = std::bitset<256>;
struct TGuiFreeKeys {
  TGuiKeySet* Chars = nullptr;
  TGuiKeySet* Specials = nullptr;
};

// GUI-wide, like the canvas: set by the main window; unset, paste inserts nothing and key
// boxes find no key free.
extern IClipboard* GuiClipboard;
extern TGuiFreeKeys GuiFreeKeys;

class TGuiEdit : public TGuiControl {
 public:
  TGuiEdit();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;
  TGuiFill* GetFillProperty(int32_t Id) override;
  void SetFillProperty(int32_t Id, const TGuiFill& Source) override;

  enum class TMode : uint8_t { Text, KeyCapture, Inert };
  // From Tag read as a number; a Tag that is no number is inert.
  TMode Mode() const;

  const std::string& Text() const { return FText; }
  // Cut to MaxLength, caret to the end; OnChange when S differs from the old text.
  void SetText(const std::string& S);
  int32_t MaxLength() const { return FMaxLength; }
  // 0 or less: no limit. Cuts the text without OnChange.
  void SetMaxLength(int32_t N);
  int32_t TabOrder() const { return FTabOrder; }
  // A sibling edit with the same order is pushed to N + 1, and so on.
  void SetTabOrder(int32_t N);
  // Focuses the sibling edit next in Tab order, or the first one after the last.
  void FocusNextByTabOrder();

  int32_t TextAdjust = 0;
  TGuiFill Selector;  // the caret block
  int32_t BlinkTicks = 8;  // updates per blink phase; 0 never blinks
  bool ReadOnly = false;
  TGuiNotifyEvent OnChange;
  // The key a key box holds; the controls screen reads and writes it.
  int32_t CapturedKey = 0;

  uint32_t BlinkCount() const { return FBlinkCount; }
  int32_t ScrollX() const { return FScrollX; }
  int32_t CaretPos() const { return FCaretPos; }
  bool CaretShown() const;

  // A key box that waits (its text empty) shows its held key again and takes it back from the
  // free sets. Drawing does this once the box has lost the focus; a screen that is left while
  // a box waits does it too, so the key is not left free while still bound.
  void ShowHeldKey();

  // The name a key box shows for a key code: the named keys, A-Z and 0-9; otherwise empty.
  static std::string KeyName(int32_t Key);
  // Tab, Shift, Ctrl, Space, PgUp to Down, Insert, Delete.
  static bool IsSpecialKey(int32_t Key);
  // A-Z and 0-9.
  static bool IsCharKey(int32_t Key);
  // The take and release rules on GuiFreeKeys; codes of neither kind touch nothing.
  static void TakeKey(int32_t Key);
  static void ReleaseKey(int32_t Key);
  // Trims bytes up to blank at both ends, then drops every byte outside 32..126.
  static std::string CleanPastedText(const std::string& S);

  // Geometry in the edit's own unscrolled coordinates; without a font every result is the
  // empty rectangle (0, 0, 0, 0).
  TRect CharRect(int32_t I) const;
  void SetScrollX(int32_t V);
  void ScrollCaretToRight(int32_t I);
  void ScrollCaretToLeft(int32_t I);
  // The caret cell reaches past the left or right edge.
  bool CaretCut() const;

 protected:
  void DoAttach() override;
  void DoDetach() override;
  void DoUpdate() override;
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;
  void DoKeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift) override;

 private:
  void AssignTabOrder();
  void DrawSelector(const TRect& R, TGfxFont& F);
  void DrawText(const TRect& A, const TGuiFont& Style, TGfxFont& F, bool Centred);
  void PlaceCaretAt(const TPoint& P);
  void Paste();
  void TextKey(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift);
  void CaptureKey(uint8_t Key, TGuiKeyEventKind Kind);
  // A key box that still shows its key gives it back before it shows another.
  void Capture(int32_t Key, const std::string& Name);
  void ScrollToCaretIfCut(bool ToRight);

  uint32_t FBlinkCount = 0;  // wraps
  std::string FText;
  int32_t FScrollX = 0;
  int32_t FCaretPos = 0;
  int32_t FMaxLength = 0;
  int32_t FTabOrder = 0;
};
