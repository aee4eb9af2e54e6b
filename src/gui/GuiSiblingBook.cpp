/*
 * Keeps non-owning pointers to sibling edits, filed by order in a multimap, and to checked radio
 * buttons in a plain list. Entries must be removed before their widgets are freed.
 */
#include "gui/GuiSiblingBook.h"

#include <algorithm>

void TGuiSiblingBook::AddEdit(TGuiEdit* Edit, int32_t Order) { FEdits.emplace(Order, Edit); }

// Order must be the one the edit was filed under; with another value nothing is found and the
// entry stays.
void TGuiSiblingBook::RemoveEdit(TGuiEdit* Edit, int32_t Order) {
  auto [First, Last] = FEdits.equal_range(Order);
  for (auto It = First; It != Last; ++It)
    if (It->second == Edit) {
      FEdits.erase(It);
      return;
    }
}

void TGuiSiblingBook::MoveEdit(TGuiEdit* Edit, int32_t From, int32_t To) {
  RemoveEdit(Edit, From);
  AddEdit(Edit, To);
}

std::vector<TGuiEdit*> TGuiSiblingBook::EditsWithOrder(int32_t Order, const TGuiEdit* Except) const {
  std::vector<TGuiEdit*> Out;
  auto [First, Last] = FEdits.equal_range(Order);
  for (auto It = First; It != Last; ++It)
    if (It->second != Except) Out.push_back(It->second);
  return Out;
}

void TGuiSiblingBook::SetChecked(TGuiRadioButton* Button, bool Checked) {
  // Looked up first, so repeated calls add no duplicate.
  auto It = std::find(FChecked.begin(), FChecked.end(), Button);
  if (Checked && It == FChecked.end()) FChecked.push_back(Button);
  if (!Checked && It != FChecked.end()) FChecked.erase(It);
}
