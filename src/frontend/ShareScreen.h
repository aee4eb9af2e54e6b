// The quit screen: a background picture, picture buttons that open web shortcuts beside the
// game, an exit button that stays disabled while a countdown runs, and the countdown itself.
// Everything on it comes from "wdata\config.ini"; a configuration that is missing or faulty
// leaves the screen not loaded (Ok false) and the game simply closes.
//
// The configuration, line by line (leading blanks dropped, CR line ends accepted, "\" in file
// names read as "/"): the button count N (0..32, the last one is the exit button); the
// background picture; for each link button its hover and normal placement ("x y width height",
// width and height 1..512), its normal and hover picture and its target; for the exit button its
// hover, normal and disabled placement and its normal, hover and disabled picture; the centre
// "x y" of the countdown; the countdown in seconds (0..600); its colour "r g b"; "TRUE" when a
// line with the wanted width of the letter "A" follows. Numbers are split at single blanks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "platform/Services.h"
#include "world/geometry/Geometry.h"

class TGfxCanvas;
class TGfxDevice;

inline constexpr const char* ShareConfigFileName = "wdata\\config.ini";
inline constexpr const char* ShareFontName = "sharetext";
inline constexpr const char* PlayLinkFileName = "play.url";
inline constexpr const char* ExitTarget = "exit";

constexpr int32_t MaxShareButtons = 32;
constexpr int32_t MaxShareButtonSize = 512;
constexpr int32_t MaxShareCountdownSeconds = 600;

struct TSharePlacement {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// One picture button of the quit screen (not a GUI control).
class TShareButton {
 public:
  // Pictures load from their files when those exist; one that fails stays empty.
  TShareButton(TGfxDevice* Device, const TSharePlacement& HoverAt, const TSharePlacement& NormalAt,
               const TSharePlacement& DisabledAt, std::string NormalFile, std::string HoverFile,
               std::string DisabledFile, std::string Target);

  bool Hover = false;
  bool Enabled;  // false for the exit button until the countdown has run out
  bool Visible = true;

  int32_t HoverX, HoverY, HoverHeight, HoverWidth;
  int32_t X, Y, Height, Width;
  int32_t DisabledX, DisabledY, DisabledHeight, DisabledWidth;
  std::string Target;
  std::string HoverImageFile, NormalImageFile, DisabledImageFile;
  std::unique_ptr<TGfxImage> HoverImage, NormalImage, DisabledImage;

  bool IsExit() const { return Target == ExitTarget; }
  // The pointer over the normal rectangle, both edges included; sets Hover.
  bool HitTest(float PointerX, float PointerY);
  void Draw(TGfxCanvas& Canvas) const;
};

class TShareScreen {
 public:
  explicit TShareScreen(TGfxDevice* Device);

  bool Ok = true;
  int32_t ButtonCount = 0;
  std::vector<std::unique_ptr<TShareButton>> Buttons;  // in file order; the exit button last
  std::string BackgroundFile;
  int32_t Countdown = 0;  // tenths of a second
  bool FixedTextSize = false;
  int32_t TextSize = 0;
  std::unique_ptr<TGfxImage> Background;
  int32_t TextX = 0, TextY = 0;
  TColorWord TextColor = 0;

  // Reads the configuration (a game path) and sets the countdown font's scale when the file
  // exists; Fonts may be null. Returns Ok.
  bool LoadFromFile(TGfxFonts* Fonts, const std::string& FileName = ShareConfigFileName);
  // The same from the file's text; names in it still refer to files.
  bool LoadFromText(std::string_view Text, TGfxFonts* Fonts);

  // Every frame in the quit state: the hit test of every button, then the drawing.
  void UpdateHover(float PointerX, float PointerY);
  void Draw(TGfxCanvas& Canvas, TGfxFonts* Fonts);
  // At 0 the exit button becomes enabled; above, the number in "sharetext" on the fonts' canvas.
  void DrawCountdown(TGfxFonts* Fonts);
  // The number shown (Countdown div 10 + 1), "" once the countdown has run out.
  std::string CountdownText() const;

  // The first button in list order under the pointer (Enabled is not consulted), or null.
  TShareButton* ButtonAt(float PointerX, float PointerY);
  // Exit asks the window to close (which refuses while the countdown runs); a link opens its
  // shortcut.
  template <class CloseFn>
  void Click(const TShareButton& Button, CloseFn&& RequestClose, IShellOpener& Shell);

 private:
  class TReader;
  void ReadInts(TReader& In, int32_t* Values, int32_t Count);
  void ReadText(TReader& In, std::string& Text);
  bool ReadPlacement(TReader& In, TSharePlacement& P, bool CheckSize);
  bool ReadFileName(TReader& In, std::string& Name, bool MustExist);
  void SetFontScale(TGfxFonts* Fonts);

  TGfxDevice* FDevice;
};

// Opens a web shortcut (".url" beside the game holding an http or https URL) through the
// desktop's handler; any other file, or a missing one, does nothing. True when it was opened.
bool ShellOpenFile(const std::string& FileName, IShellOpener& Shell);
// "play.url", when the window closes.
bool OpenPlayLink(IShellOpener& Shell);

template <class CloseFn>
void TShareScreen::Click(const TShareButton& Button, CloseFn&& RequestClose, IShellOpener& Shell) {
  if (Button.IsExit())
    RequestClose();
  else
    ShellOpenFile(Button.Target, Shell);
}
