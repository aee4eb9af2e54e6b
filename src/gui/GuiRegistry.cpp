/*
 * Turns a class name from a screen file into a live control. The name's position in GuiClassNames
 * picks the entry of a parallel factory table, so both lists must keep the same order.
 * CreateControl builds on NewControl and then hands the result to a parent.
 */
#include "gui/GuiRegistry.h"

#include "assets/AssetDb.h"
#include "gui/GuiButton.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiControl.h"
#include "gui/GuiEdit.h"
#include "gui/GuiForm.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "gui/GuiPaint.h"
#include "gui/GuiRadioButton.h"

const TGuiRegistry GuiClassRegistry;

namespace {

using TFactory = std::unique_ptr<TGuiControl> (*)();

template <class T>
std::unique_ptr<TGuiControl> Make() {
  return std::make_unique<T>();
}

// In the order of GuiClassNames; a class without a factory yet cannot be created.
constexpr std::array<TFactory, GuiClassNames.size()> Factories = {
    &Make<TGuiForm>,
    &Make<TGuiEdit>,
    &Make<TGuiLabel>,  // TGuiLabel
    &Make<TGuiListBox>,
    &Make<TGuiRadioButton>,
    &Make<TGuiCheckBox>,
    &Make<TGuiButton>, // TGuiButton
    &Make<TGuiGauge>,
    &Make<TGuiPaint>,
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
  // The table takes its length from GuiClassNames, so a name added without a factory leaves a null
  // entry at the end, which is refused here like an unknown name.
  if (I < 0 || Factories[static_cast<size_t>(I)] == nullptr) return nullptr;
  return Factories[static_cast<size_t>(I)]();
}

TGuiControl* TGuiRegistry::CreateControl(std::string_view Name, TGuiControl* Parent) const {
  std::unique_ptr<TGuiControl> C = NewControl(Name);
  if (!C || Parent == nullptr) return nullptr;
  // The address is taken before the move, which empties C; the caller gets a pointer it does not
  // own.
  TGuiControl* Raw = C.get();
  Parent->AddChild(std::move(C));
  return Raw;
}
