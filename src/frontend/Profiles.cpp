// Player profiles: up to ten names, one of them current. Choosing, creating and deleting them,
// and the name entry of the very first run. Each change is saved at once.
#include "frontend/GameCalls.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "gui/GuiEdit.h"
#include "gui/GuiListBox.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kSpace = 32;

std::string TrimmedText(std::string_view EditName) {
  TGuiEdit* E = FindGui<TGuiEdit>(EditName);
  return E ? TrimBlanks(E->Text()) : std::string();
}

void StartEdit(std::string_view EditName) {
  if (TGuiEdit* E = FindGui<TGuiEdit>(EditName)) {
    E->SetText("");
    E->SetFocus();
  }
}

// The name typed into EditName becomes a new profile, the current one. False when the
// trimmed text is empty or no slot is left.
bool AddProfile(std::string_view EditName) {
  const std::string Name = TrimmedText(EditName);
  if (Name.empty() || ProfileCount < 0 || ProfileCount >= MaxProfiles) return false;
  Form1->ProfileNames[static_cast<size_t>(ProfileCount)] = Name;
  ProfileIndex = ProfileCount;
  ++ProfileCount;
  PlayerName = Name;
  Form1->SettingsChanged();
  return true;
}

// The name of the current profile, "" when there is none.
std::string CurrentName() {
  if (ProfileIndex < 0 || ProfileIndex >= ProfileCount || ProfileIndex >= MaxProfiles) return {};
  return Form1->ProfileNames[static_cast<size_t>(ProfileIndex)];
}

bool Confirmed(const TForm1& F) { return F.KeyReleased[kEnter] != 0 || F.KeyReleased[kSpace] != 0; }
}  // namespace

std::string TrimBlanks(const std::string& S) {
  const size_t First = S.find_first_not_of(' ');
  if (First == std::string::npos) return {};
  return S.substr(First, S.find_last_not_of(' ') - First + 1);
}

// Choosing. Every way out makes the selected entry the current profile.

void TForm1::EnterChangeProfile() {
  GameState = gsChangeProfile;
  ShowScreen("scr_change");
  if (TGuiListBox* L = FindGui<TGuiListBox>("players")) {
    L->Items.clear();
    for (int32_t I = 0; I < ProfileCount && I < MaxProfiles; ++I) L->Items.push_back(ProfileNames[static_cast<size_t>(I)]);
    L->ItemIndex = ProfileIndex;
  }
  SetControlEnabled("b_change_back", ProfileCount != 0);
  SetControlEnabled("b_change_delete", ProfileCount != 0);
  SetControlEnabled("b_change_create", ProfileCount != MaxProfiles);
}

void TForm1::ChangeProfileFrame() {
  if (KeyReleased[kEsc] && ProfileCount > 0) ChangeBackClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveChangeProfile() {
  HideScreen("scr_change");
  TGuiListBox* L = FindGui<TGuiListBox>("players");
  const int32_t Index = L ? L->ItemIndex : ProfileIndex;
  // A selection outside the profiles (none, or an empty list) falls back to the first one.
  ProfileIndex = (Index >= 0 && Index < ProfileCount && Index < MaxProfiles) ? Index : 0;
  PlayerName = CurrentName();
  SettingsChanged();
}

void ChangeBackClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsChangeProfile);
  Form1->EnterState(gsMainMenu);
}

void ChangeDeleteClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsChangeProfile);
  Form1->EnterState(gsDeleteProfile);
}

void ChangeCreateClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsChangeProfile);
  Form1->EnterState(gsCreateProfile);
}

// Creating.

void TForm1::EnterCreateProfile() {
  GameState = gsCreateProfile;
  ShowScreen("scr_create");
  StartEdit("edit_name");
}

void TForm1::CreateProfileFrame() {
  if (KeyReleased[kEsc]) {
    LeaveState(gsCreateProfile);
    EnterState(gsChangeProfile);
  }
  const bool Typed = !TrimmedText("edit_name").empty();
  SetControlEnabled("b_create_create", Typed);
  if (Confirmed(*this) && Typed) CreateProfileClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveCreateProfile() { HideScreen("scr_create"); }

void CreateProfileClick(TGuiControl*) {
  if (!Form1 || !AddProfile("edit_name")) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsCreateProfile);
  Form1->EnterState(gsChangeProfile);
}

// Deleting, always the current profile.

void TForm1::EnterDeleteProfile() {
  GameState = gsDeleteProfile;
  SetLabelText("delete_name", CurrentName());
  ShowScreen("scr_delete");
}

void TForm1::DeleteProfileFrame() {
  if (KeyReleased[kEsc]) DeleteNoClick(nullptr);
  if (Confirmed(*this)) DeleteYesClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveDeleteProfile() { HideScreen("scr_delete"); }

void DeleteYesClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  TProfileNames& Names = Form1->ProfileNames;
  if (ProfileCount > 0 && ProfileIndex >= 0 && ProfileIndex < ProfileCount && ProfileCount <= MaxProfiles) {
    if (ProfileIndex == ProfileCount - 1) {
      Names[static_cast<size_t>(ProfileIndex)].clear();
      if (ProfileCount > 1) --ProfileIndex;
    } else {
      for (int32_t I = ProfileIndex; I < ProfileCount - 1; ++I)
        Names[static_cast<size_t>(I)] = Names[static_cast<size_t>(I + 1)];
      Names[static_cast<size_t>(ProfileCount - 1)].clear();
    }
    --ProfileCount;
  }
  PlayerName = CurrentName();
  Form1->SettingsChanged();
  Form1->LeaveState(gsDeleteProfile);
  Form1->EnterState(gsChangeProfile);
}

void DeleteNoClick(TGuiControl*) {
  if (!Form1) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsDeleteProfile);
  Form1->EnterState(gsChangeProfile);
}

// The first run: a name must be given before the main menu can be used; Esc does nothing.

void TForm1::EnterEnterName() {
  GameState = gsEnterName;
  ShowScreen("scr_entername");
  StartEdit("edit_name1");
}

void TForm1::EnterNameFrame() {
  const bool Typed = !TrimmedText("edit_name1").empty();
  SetControlEnabled("b_entername_create", Typed);
  if (Confirmed(*this) && Typed) EnterNameCreateClick(nullptr);
  RenderFrame();
}

void TForm1::LeaveEnterName() { HideScreen("scr_entername"); }

void EnterNameCreateClick(TGuiControl*) {
  if (!Form1 || !AddProfile("edit_name1")) return;
  Form1->PlaySound("check");
  Form1->LeaveState(gsEnterName);
  Form1->EnterState(gsMainMenu);
}
