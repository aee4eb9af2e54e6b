/*
 * Fills its rectangle, lets a handler draw on it and finishes with the frame, skipping a fill or
 * frame that is not visible.
 */
#include "gui/GuiPaint.h"

#include "platform/GfxCanvas.h"

TGuiPaint::TGuiPaint() {
  SetBoundsValue(2, 120);
  SetBoundsValue(3, 120);
  Border.SetColor(0xFFB99D7F);
  Bkgrnd.SetColor(0xFFFFFFFF);
}

const TGuiClassInfo& TGuiPaint::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiPaint>();
  return Info;
}

void TGuiPaint::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiPaint";
  Info.TypeDescription = "This component can be used to paint on.";
  for (const char* Key : {"bkgrnd", "border"}) AddCommonProperty(Info, Key);
}

void TGuiPaint::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  if (Bkgrnd.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(R), Bkgrnd.Corners(), Fx);
  // Calling an empty std::function would throw, hence the test. Whatever the handler draws along
  // the edge is covered by the frame.
  if (OnPaint) OnPaint(this, R);
  if (Border.IsVisible()) GuiOutlineQuad(QuadFromRect(R), Border.Corners(), DrawFx);
}
