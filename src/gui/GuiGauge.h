// A horizontal bar showing a value between two bounds, with the value as text.
#pragma once

#include <string>

#include "gui/GuiControl.h"

class TGuiGauge : public TGuiControl {
 public:
  TGuiGauge();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;

  // Not held to the bounds: a value outside them draws no bar or one cut at the edge.
  int32_t Theta = 50;
  int32_t MinValue = 0;
  int32_t MaxValue = 100;
  bool ShowText = true;
  std::string Caption = "Gauge";
  uint8_t Alignment = 0;  // 1 right, 2 centred, anything else left

  // Width in pixels of the bar for the current value and bounds; 0 or less draws none.
  int64_t BarWidth() const;

 protected:
  void DoDraw() override;
};
