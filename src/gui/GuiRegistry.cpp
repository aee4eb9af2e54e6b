#include "gui/GuiRegistry.h"

#include "assets/AssetDb.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/GuiLabel.h"

const TGuiRegistry GuiClassRegistry;

namespace {

using TFactory = std::unique_ptr<TGuiControl> (*)();

template <class T>
std::unique_ptr<TGuiControl> Make() {
  return std::make_unique<T>();
}

// In the order of GuiClassNames; a class without a factory yet cannot be created.
constexpr std::array<TFactory, GuiClassNames.size()> Factories = {
    nullptr,           // TGuiForm
    nullptr,           // TGuiEdit
    &Make<TGuiLabel>,  // TGuiLabel
    nullptr,           // TGuiListBox
    nullptr,           // TGuiRadioButton
    nullptr,           // TGuiCheckBox
    &Make<TGuiButton>, // TGuiButton
    nullptr,           // TGuiGauge
    nullptr,           // TGuiPaint
    &Make<TGuiButton>, // TGuiButtonEdit
};

}  // namespace

int32_t TGuiRegistry::IndexOfClass(std::string_view Name) const {
  for (size_t I = 0; I < GuiClassNames.size(); ++I)
    if (SameTextAscii(GuiClassNames[I], Name)) return static_cast<int32_t>(I);
  return -1;
}

std::unique_ptr<TGuiControl> TGuiRegistry::NewControl(std::string_view Name) const {
  const int32_t I = IndexOfClass(Name);
  if (I < 0 || Factories[static_cast<size_t>(I)] == nullptr) return nullptr;
  return Factories[static_cast<size_t>(I)]();
}

TGuiControl* TGuiRegistry::CreateControl(std::string_view Name, TGuiControl* Parent) const {
  std::unique_ptr<TGuiControl> C = NewControl(Name);
  if (!C || Parent == nullptr) return nullptr;
  TGuiControl* Raw = C.get();
  Parent->AddChild(std::move(C));
  return Raw;
}
