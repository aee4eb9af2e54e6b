// The screens and controls of the screen file, found by name on the main window's GUI. A name
// the screen file lacks is counted as a miss and the call does nothing, so a damaged or older
// screen file never leads to a write through a missing control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/GuiControl.h"

// The control of that name (A-Z case ignored), or nullptr, counted as a miss.
TGuiControl* FindGuiControl(std::string_view Name);
// The control of that name when it is a T; a missing one, or one of another class, is a miss.
template <class T>
T* FindGui(std::string_view Name);

// Shown: visible and brought to the front. Hidden: invisible and sent to the back.
void ShowScreen(std::string_view Name);
void HideScreen(std::string_view Name);
bool ScreenVisible(std::string_view Name);
void SetControlVisible(std::string_view Name, bool Visible);
void SetControlEnabled(std::string_view Name, bool Enabled);
// A label's text ("" for a missing label).
void SetLabelText(std::string_view Name, const std::string& Text);
std::string LabelText(std::string_view Name);

// Lookups of screen controls that found nothing, since the program started or the last reset.
int32_t GuiLookupMisses();
void ResetGuiLookupMisses();
// A control looked up by name that is missing or of another class (counted with the other
// lookup misses, assets/LookupMisses.h).
void CountGuiLookupMiss(std::string_view Name);

template <class T>
T* FindGui(std::string_view Name) {
  TGuiControl* C = FindGuiControl(Name);
  T* Typed = dynamic_cast<T*>(C);
  if (C && !Typed) CountGuiLookupMiss(Name);
  return Typed;
}
