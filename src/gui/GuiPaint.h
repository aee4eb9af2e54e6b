// A framed surface: the background, then whatever the handler draws, then the frame.
#pragma once

#include <functional>

#include "gui/GuiControl.h"

class TGuiPaint;
using TGuiPaintEvent = std::function<void(TGuiPaint* Sender, const TRect& Rect)>;

class TGuiPaint : public TGuiControl {
 public:
  TGuiPaint();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);

  // Called with the absolute rectangle between the background and the frame.
  TGuiPaintEvent OnPaint;

 protected:
  void DoDraw() override;
};
