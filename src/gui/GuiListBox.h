// A list of strings, one per row of fixed height: the row under the pointer is highlighted, a
// left press selects one, and a scroll bar along the right edge appears when not all rows fit.
#pragma once

#include <string>
#include <vector>

#include "gui/GuiControl.h"

class TGuiScroll;

class TGuiListBox : public TGuiControl {
 public:
  TGuiListBox();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;
  TGuiFill* GetFillProperty(int32_t Id) override;
  void SetFillProperty(int32_t Id, const TGuiFill& Source) override;
  TGuiFont* GetFontProperty(int32_t Id) override;
  void SetFontProperty(int32_t Id, const TGuiFont& Source) override;

  // The front end may change these at any time; the next drawing adapts the rows shown, the
  // scroll bar and a selection past the end.
  std::vector<std::string> Items{"Item 1", "Item 2", "Item 3"};
  int32_t ItemIndex = -1;  // selected row, -1 none

  TGuiFill Indexed;  // the selected row
  TGuiFont IndexedFont;
  int32_t TextAdjust = 0;
  TGuiNotifyEvent OnSelect;  // after a left press on a row, also the selected one

  TGuiScroll* Scroll() const { return FScroll; }
  int32_t ItemSize() const { return FItemSize; }
  // Row height; anything below 1 is taken as 1.
  void SetItemSize(int32_t Value);
  int32_t TopIndex() const { return FTopIndex; }
  int32_t HoverIndex() const { return FHoverIndex; }
  TColorWord BorderColor() const { return FBorderColor; }
  // The list's and its scroll bar's outline; alpha 0 turns them off.
  void SetBorderColor(TColorWord Value);

  // Lines split at CR, LF or CR LF; a final line break adds no empty item.
  static std::vector<std::string> SplitLines(const std::string& Text);

 protected:
  void DoDraw() override;
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;

 private:
  void DrawItem(int32_t Index, const TRect& Row, bool IsSelected, bool IsHovered);

  TGuiScroll* FScroll = nullptr;  // the first child
  int32_t FItemSize = 18;
  int32_t FTopIndex = 0;
  int32_t FHoverIndex = -1;
  TColorWord FBorderColor = 0xFFB99D7F;
};
