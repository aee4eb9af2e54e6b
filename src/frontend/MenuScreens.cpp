/*
 * Lets menu code reach screen controls by name. The calls here go through FindGuiControl, directly
 * or by way of FindGui for labels, and touch a control only when one was found. A failed lookup
 * raises the counter kept here and is also passed to CountLookupMiss; ResetGuiLookupMisses clears
 * only the counter here.
 */
#include "frontend/MenuScreens.h"

#include "assets/LookupMisses.h"
#include "gui/GuiLabel.h"
#include "shell/Form1.h"

namespace {
int32_t GMisses = 0;
}

void CountGuiLookupMiss(std::string_view Name) {
  ++GMisses;
  CountLookupMiss(TLookupKind::lkControl, Name);
}

int32_t GuiLookupMisses() { return GMisses; }
void ResetGuiLookupMisses() { GMisses = 0; }

TGuiControl* FindGuiControl(std::string_view Name) {
  // Before the main form or its GUI exists, a lookup ends as a counted miss instead of a null
  // access.
  TGuiControl* C = (Form1 && Form1->GuiBase) ? Form1->GuiBase->FindControl(Name) : nullptr;
  if (!C) CountGuiLookupMiss(Name);
  return C;
}

void ShowScreen(std::string_view Name) {
  if (TGuiControl* C = FindGuiControl(Name)) {
    C->SetVisible(true);
    C->BringToFront();
  }
}

void HideScreen(std::string_view Name) {
  if (TGuiControl* C = FindGuiControl(Name)) {
    C->SetVisible(false);
    C->SendToBack();
  }
}

bool ScreenVisible(std::string_view Name) {
  TGuiControl* C = FindGuiControl(Name);
  return C && C->Visible();
}

void SetControlVisible(std::string_view Name, bool Visible) {
  if (TGuiControl* C = FindGuiControl(Name)) C->SetVisible(Visible);
}

void SetControlEnabled(std::string_view Name, bool Enabled) {
  if (TGuiControl* C = FindGuiControl(Name)) C->SetEnabled(Enabled);
}

void SetLabelText(std::string_view Name, const std::string& Text) {
  if (TGuiLabel* L = FindGui<TGuiLabel>(Name)) L->SetText(Text);
}

std::string LabelText(std::string_view Name) {
  TGuiLabel* L = FindGui<TGuiLabel>(Name);
  return L ? L->Text() : std::string();
}
