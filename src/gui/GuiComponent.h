// What every element of the GUI tree has: bounds relative to its parent, a tag, and the
// Visible and Enabled switches with their hooks.
#pragma once

#include <functional>

#include "gui/GuiObject.h"

class TGuiComponent;
using TGuiComponentEvent = std::function<void(TGuiComponent* Sender)>;

enum : int32_t {
  GuiIdLeft = 0x70000,
  GuiIdTop = 0x70001,
  GuiIdWidth = 0x70002,
  GuiIdHeight = 0x70003,
  GuiIdTag = 0x70004,
  GuiIdVisible = 0x70005,
  GuiIdEnabled = 0x70006,
};

class TGuiComponent : public TGuiObject {
 public:
  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);

  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;

  // Left, Top, Right, Bottom relative to the parent's top-left corner.
  TRect Bounds;
  // Holds whatever was written last, with its type; from the screen file always text.
  TGuiValue Tag;
  TGuiComponentEvent OnShow;  // after the component became visible
  TGuiComponentEvent OnHide;  // when it is being hidden, before DoHide

  bool Visible() const { return FVisible; }
  bool Enabled() const { return FEnabled; }
  // Each hook runs once per real change.
  void SetVisible(bool Value);
  void SetEnabled(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // Kind 2 width, 3 height, anything else 0.
  int32_t GetBoundsValue(int32_t Kind) const;
  // Kind 0 moves Left and 1 moves Top keeping the size; 2 sets the width, 3 the height.
  void SetBoundsValue(int32_t Kind, int32_t Value);
  int32_t Width() const { return GetBoundsValue(2); }
  int32_t Height() const { return GetBoundsValue(3); }

 protected:
  virtual void AdjustBounds(TRect&) {}
  virtual void DoShow() {}
  virtual void DoHide() {}
  virtual void DoEnable() {}
  virtual void DoDisable() {}

 private:
  bool FVisible = true;
  bool FEnabled = true;
};
