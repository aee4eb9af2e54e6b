// A text inside a rectangle: one line aligned left, right, centred or justified, or wrapped
// over several lines, optionally typed out one character at a time.
#pragma once

#include <string>
#include <vector>

#include "gui/GuiControl.h"

class TGfxFont;

class TGuiLabel : public TGuiControl {
 public:
  TGuiLabel();

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;

  const std::string& Text() const { return FText; }
  // Restarts the typing effect.
  void SetText(const std::string& S);
  const std::vector<std::string>& Words() const { return FWords; }
  int32_t TickCount() const { return FTickCount; }
  int32_t RevealCount() const { return FRevealCount; }

  bool WordWrap = false;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred, 3 justified; other values draw no text
  int32_t TextAdjust = 0;
  double LineSpacing = 0.0;
  bool Progressive = false;
  int32_t ShowDelay = 2;

  // Words are runs between backspace, carriage return and blank; a line feed stays in its word.
  // Pos counts from 0; false when no word is left.
  static bool NextWord(const std::string& S, size_t& Pos, std::string& Word);

 protected:
  void DoUpdate() override;
  void DoDraw() override;

 private:
  void SplitWords();
  void DrawSingleLine(TGfxFont& B, const TGuiFont& F, const TRect& R);
  void DrawWrapped(TGfxFont& B, const TGuiFont& F, const TRect& R);
  bool FitLine(TGfxFont& B, double MaxWidth, size_t& Index, size_t& First, size_t& Count, bool& Broken) const;
  void DrawJustified(TGfxFont& B, const TGuiFont& F, const TRect& R, size_t First, size_t Count, double Y);

  std::vector<std::string> FWords;
  std::string FText;
  int32_t FTickCount = 0;
  int32_t FRevealCount = 0;
};
