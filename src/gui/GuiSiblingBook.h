// What some widgets keep about their siblings under one parent, so that none of them walks every
// child to find the others: the edits by Tab order, and the radio buttons that are checked.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class TGuiEdit;
class TGuiRadioButton;

class TGuiSiblingBook {
 public:
  void AddEdit(TGuiEdit* Edit, int32_t Order);
  void RemoveEdit(TGuiEdit* Edit, int32_t Order);
  void MoveEdit(TGuiEdit* Edit, int32_t From, int32_t To);
  bool HasEdits() const { return !FEdits.empty(); }
  int32_t HighestOrder() const { return FEdits.rbegin()->first; }
  // The edits other than Except whose order is Order, in no particular order.
  std::vector<TGuiEdit*> EditsWithOrder(int32_t Order, const TGuiEdit* Except) const;

  void SetChecked(TGuiRadioButton* Button, bool Checked);
  const std::vector<TGuiRadioButton*>& CheckedButtons() const { return FChecked; }

 private:
  std::multimap<int32_t, TGuiEdit*> FEdits;
  std::vector<TGuiRadioButton*> FChecked;
};
