// The push button: a caption centred on the control over an optional glyph image stretched over
// the whole button, with one pattern for normal, one for hover and one while held down.
#pragma once

#include "gui/GuiControl.h"

class TGuiButton : public TGuiControl {
 public:
  TGuiButton();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;
  TGuiFill* GetFillProperty(int32_t Id) override;
  void SetFillProperty(int32_t Id, const TGuiFill& Source) override;

  TGuiFill OutFill;  // kept for the screen file, not drawn
  std::string Caption = "Button1";
  bool Pressed = false;
  int32_t ImageIndex = -1;  // into GuiImages; no glyph outside the list
  int32_t DisabledGlyph = 1;  // despite the name, the pattern shown while hovered
  int32_t ClickedGlyph = 0;
  int32_t NormalGlyph = 0;
  // Kept and handed out only.
  int32_t GlyphWidth = 18;
  int32_t GlyphHeight = 18;
  uint8_t GlyphPosition = 0;
  int32_t GlyphSpacer = 4;

 protected:
  void DoDraw() override;
  // A button disabled by its own click gets no release: it lets go of its pressed look now.
  void DoDisable() override { Pressed = false; }
  void DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift) override;
};
