// The class names the screen file may use, and the factory that makes a control from one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TGuiControl;

inline constexpr std::array<std::string_view, 10> GuiClassNames = {
    "TGuiForm",        "TGuiEdit",     "TGuiLabel",  "TGuiListBox", "TGuiRadioButton",
    "TGuiCheckBox",    "TGuiButton",   "TGuiGauge",  "TGuiPaint",   "TGuiButtonEdit",
};

class TGuiRegistry {
 public:
  // Position in GuiClassNames, A-Z lowered on both sides; -1 when absent.
  int32_t IndexOfClass(std::string_view Name) const;
  // A new control of that class with its defaults, as Parent's last child; nullptr for a name
  // that is not in the table.
  TGuiControl* CreateControl(std::string_view Name, TGuiControl* Parent) const;
  // The same without a parent (the screen compiler reads the tables from such instances).
  std::unique_ptr<TGuiControl> NewControl(std::string_view Name) const;
};

extern const TGuiRegistry GuiClassRegistry;
