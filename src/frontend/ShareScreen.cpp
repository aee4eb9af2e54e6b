/*
 * Reads the quit screen's configuration into buttons, pictures and a countdown, then tests and
 * draws them. Loading goes line by line through one TReader, and Ok is sticky: after the first
 * fault the later reads take no more lines, so LoadFromText can run on to its end. In a frame
 * UpdateHover comes before Draw, which picks each button's picture by its flags. DrawCountdown
 * closes the drawing and also unlocks the exit button.
 */
#include "frontend/ShareScreen.h"

#include <charconv>

#include "platform/GamePath.h"
#include "platform/GfxCanvas.h"
#include "platform/HttpClient.h"
#include "platform/RegularFile.h"
#include "platform/ShellOpener.h"

namespace {

constexpr TDrawEffect BlendFx = 1284;
// The screen's file is a few hundred bytes; a shortcut is a few lines.
constexpr size_t MaxShareConfigBytes = 256 * 1024;
constexpr size_t MaxShortcutBytes = 64 * 1024;

bool FileExists(const std::string& Name) { return IsRegularFile(ResolveGamePath(Name)); }

// The texture is square and the pattern is the W by H part in use: the background has 800 x 600 in
// a texture of 1024. W and H must not exceed TextureSize, which ReadPlacement checks for buttons.
std::unique_ptr<TGfxImage> MakePicture(TGfxDevice* Device, int32_t TextureSize, int32_t W, int32_t H) {
  auto image = std::make_unique<TGfxImage>(Device);
  image->SetSize(TextureSize, TextureSize);
  image->SetTextureCount(1);
  image->SetPatternCount(1);
  image->SetImageSize(1, TPoint{W, H});
  image->SetImageSize(0, TPoint{W, H});
  return image;
}

void LoadPicture(TGfxImage& Image, const std::string& File) {
  // A picture that cannot be decoded stays empty and draws nothing.
  if (!File.empty() && FileExists(File)) Image.LoadFromFile(ResolveGamePath(File), false, 0, 0);
}

// Only S is folded to lower case, and only its ASCII letters, so Suffix must be given in lower
// case: "Play.URL" matches ".url".
bool EndsWithNoCase(std::string_view S, std::string_view Suffix) {
  if (S.size() < Suffix.size()) return false;
  for (size_t i = 0; i < Suffix.size(); ++i) {
    char c = S[S.size() - Suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != Suffix[i]) return false;
  }
  return true;
}

}  // namespace

// The configuration's lines: CR before the LF dropped, leading blanks dropped.
class TShareScreen::TReader {
 public:
  explicit TReader(std::string_view Text) : FText(Text) {}
  bool AtEnd() const { return FPos >= FText.size(); }
  // A last line without a line feed leaves FPos one past the size, which is why AtEnd compares
  // with >=. Blank lines are returned, not skipped, so they count as lines of the configuration.
  std::string_view Next() {
    size_t end = FText.find('\n', FPos);
    if (end == std::string_view::npos) end = FText.size();
    std::string_view line = FText.substr(FPos, end - FPos);
    FPos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
  }

 private:
  // A view, not a copy: the text must outlive the reader.
  std::string_view FText;
  size_t FPos = 0;
};

TShareButton::TShareButton(TGfxDevice* Device, const TSharePlacement& HoverAt, const TSharePlacement& NormalAt,
                           const TSharePlacement& DisabledAt, std::string NormalFile, std::string HoverFile,
                           std::string DisabledFile, std::string ButtonTarget)
    : HoverX(HoverAt.X), HoverY(HoverAt.Y), HoverHeight(HoverAt.Height), HoverWidth(HoverAt.Width),
      X(NormalAt.X), Y(NormalAt.Y), Height(NormalAt.Height), Width(NormalAt.Width),
      DisabledX(DisabledAt.X), DisabledY(DisabledAt.Y), DisabledHeight(DisabledAt.Height),
      DisabledWidth(DisabledAt.Width), Target(std::move(ButtonTarget)), HoverImageFile(std::move(HoverFile)),
      NormalImageFile(std::move(NormalFile)), DisabledImageFile(std::move(DisabledFile)) {
  // Target is already set by the initializer list, so IsExit can be asked here.
  Enabled = !IsExit();
  // All three pictures take the normal size; the hover and disabled placements only give Draw a
  // position.
  HoverImage = MakePicture(Device, MaxShareButtonSize, Width, Height);
  NormalImage = MakePicture(Device, MaxShareButtonSize, Width, Height);
  DisabledImage = MakePicture(Device, MaxShareButtonSize, Width, Height);
  LoadPicture(*HoverImage, HoverImageFile);
  LoadPicture(*NormalImage, NormalImageFile);
  LoadPicture(*DisabledImage, DisabledImageFile);
}

// The sums are done in double because X and Y come from the file without a range check, and X +
// Width could overflow as int32_t. With X 100 and Width 50, pointers from 100 to 150 hit.
bool TShareButton::HitTest(float PointerX, float PointerY) {
  const double px = PointerX, py = PointerY;
  Hover = X <= px && px <= double(X) + Width && Y <= py && py <= double(Y) + Height;
  return Hover;
}

// The disabled picture is for a locked exit button alone, and hovering does not change it.
void TShareButton::Draw(TGfxCanvas& Canvas) const {
  if (!Visible) return;
  if (Enabled && Hover)
    Canvas.DrawImage(HoverImage.get(), static_cast<float>(HoverX), static_cast<float>(HoverY), 0, BlendFx);
  else if (Enabled || !IsExit())
    Canvas.DrawImage(NormalImage.get(), static_cast<float>(X), static_cast<float>(Y), 0, BlendFx);
  else
    Canvas.DrawImage(DisabledImage.get(), static_cast<float>(DisabledX), static_cast<float>(DisabledY), 0, BlendFx);
}

TShareScreen::TShareScreen(TGfxDevice* Device) : FDevice(Device) {
  Background = MakePicture(Device, 1024, 800, 600);
}

// An early return leaves Values as the caller set them, so callers start from zeros. Once a line
// is read every value is written, a bad one as 0. Surplus numbers are ignored.
void TShareScreen::ReadInts(TReader& In, int32_t* Values, int32_t Count) {
  if (In.AtEnd() || !Ok) {
    Ok = false;
    return;
  }
  std::string_view line = In.Next();
  if (line.empty()) {
    Ok = false;
    return;
  }
  for (int32_t i = 0; i < Count; ++i) {
    // Two blanks in a row make an empty run and so a fault, as does a line with too few numbers.
    const size_t blank = line.find(' ');
    const std::string_view run = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    int32_t v = 0;
    const auto [p, ec] = std::from_chars(run.data(), run.data() + run.size(), v);
    // from_chars stops at the first character that does not fit, so "12px" parses as 12; comparing
    // p with the end of the run refuses it.
    if (run.empty() || ec != std::errc() || p != run.data() + run.size()) {
      v = 0;
      Ok = false;
    }
    Values[i] = v;
  }
}

// Unlike ReadInts, this accepts an empty line; ReadFileName is what refuses an empty name.
void TShareScreen::ReadText(TReader& In, std::string& Text) {
  if (In.AtEnd() || !Ok) {
    Text.clear();
    Ok = false;
    return;
  }
  Text = std::string(In.Next());
}

bool TShareScreen::ReadPlacement(TReader& In, TSharePlacement& P, bool CheckSize) {
  int32_t v[4] = {0, 0, 0, 0};
  ReadInts(In, v, 4);
  P = TSharePlacement{v[0], v[1], v[2], v[3]};
  // Width x Height is the pattern size of 512 x 512 pictures.
  if (CheckSize && (P.Width < 1 || P.Width > MaxShareButtonSize || P.Height < 1 || P.Height > MaxShareButtonSize))
    Ok = false;
  return Ok;
}

bool TShareScreen::ReadFileName(TReader& In, std::string& Name, bool MustExist) {
  ReadText(In, Name);
  if (Name.empty() || (MustExist && !FileExists(Name))) Ok = false;
  return Ok;
}

bool TShareScreen::LoadFromFile(TGfxFonts* Fonts, const std::string& FileName) {
  // Missing, not a regular file, unreadable or far too large: as if it were missing.
  std::string text;
  // A failed read changes nothing but Ok; buttons and countdown of an earlier load stay.
  if (!ReadRegularFile(ResolveGamePath(FileName), MaxShareConfigBytes, text)) {
    Ok = false;
    return false;
  }
  return LoadFromText(text, Fonts);
}

bool TShareScreen::LoadFromText(std::string_view Text, TGfxFonts* Fonts) {
  Ok = true;
  Buttons.clear();
  TReader in(Text);
  int32_t n = 0;
  ReadInts(in, &n, 1);
  // Keeps the number as read, even one refused below, so it can differ from Buttons.size().
  ButtonCount = n;
  // Each button holds three 512 x 512 pictures: a count beyond what a screen shows is an error.
  if (n < 0 || n > MaxShareButtons) Ok = false;
  ReadFileName(in, BackgroundFile, true);

  // With n = 3 this makes two links and then the exit button; with n = 0 there is no exit button.
  for (int32_t i = 1; Ok && i <= n; ++i) {
    TSharePlacement hover, normal, disabled;
    std::string normalFile, hoverFile, third;
    ReadPlacement(in, hover, false);
    ReadPlacement(in, normal, true);
    if (i == n) {
      ReadPlacement(in, disabled, false);
      ReadFileName(in, normalFile, true);
      ReadFileName(in, hoverFile, true);
      ReadFileName(in, third, true);
      // Leaves before the button is built, so an unchecked size never reaches MakePicture.
      if (!Ok) break;
      Buttons.push_back(std::make_unique<TShareButton>(FDevice, hover, normal, disabled, normalFile, hoverFile,
                                                       third, ExitTarget));
    } else {
      ReadFileName(in, normalFile, true);
      ReadFileName(in, hoverFile, true);
      // The target is opened when clicked; a shortcut the folder does not hold then does nothing.
      ReadFileName(in, third, false);
      if (!Ok) break;
      // Links have no disabled state in the file; the normal placement and picture fill those
      // parameters.
      Buttons.push_back(std::make_unique<TShareButton>(FDevice, hover, normal, normal, normalFile, hoverFile,
                                                       normalFile, third));
    }
  }

  int32_t centre[2] = {0, 0};
  ReadInts(in, centre, 2);
  TextX = centre[0];
  TextY = centre[1];
  int32_t seconds = 0;
  ReadInts(in, &seconds, 1);
  // A negative countdown would never run out and the game could not be closed.
  if (seconds < 0 || seconds > MaxShareCountdownSeconds) Ok = false;
  // Seconds become tenths: 5 is stored as 50.
  Countdown = Ok ? seconds * 10 : 0;
  int32_t rgb[3] = {0, 0, 0};
  ReadInts(in, rgb, 3);
  // Colour parts are masked, not refused: 300 becomes 44.
  TextColor = PackColor(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF, 255);
  std::string fixed;
  ReadText(in, fixed);
  // An exact match: "true" or a trailing blank means no fixed size, and no size line is read then.
  FixedTextSize = fixed == "TRUE";
  if (FixedTextSize) ReadInts(in, &TextSize, 1);
  // Held to the sizes of the buttons' pictures, like every other size on the screen.
  if (FixedTextSize && (TextSize < 1 || TextSize > MaxShareButtonSize)) Ok = false;

  if (Ok) LoadPicture(*Background, BackgroundFile);
  SetFontScale(Fonts);
  return Ok;
}

// Scale is the wanted width of "A" over its measured width. If that is 20, a TextSize of 50 gives
// 2.5; without a fixed size an exit button 100 high gives 0.6 * 100 / 20 = 3.
void TShareScreen::SetFontScale(TGfxFonts* Fonts) {
  TGfxFont* font = Fonts ? Fonts->FindFont(ShareFontName) : nullptr;
  if (!font) return;
  const double widthA = font->TextWidth("A");
  // A font without a measurable "A" keeps its scale.
  if (!(widthA > 0.0)) return;
  if (FixedTextSize) {
    font->Scale = TextSize / widthA;
    return;
  }
  for (const auto& b : Buttons)
    if (b->IsExit()) font->Scale = 0.6 * b->Height / widthA;
}

void TShareScreen::UpdateHover(float PointerX, float PointerY) {
  for (const auto& b : Buttons) b->HitTest(PointerX, PointerY);
}

void TShareScreen::Draw(TGfxCanvas& Canvas, TGfxFonts* Fonts) {
  Canvas.DrawImage(Background.get(), 0, 0, 0, BlendFx);
  for (const auto& b : Buttons) b->Draw(Canvas);
  DrawCountdown(Fonts);
}

std::string TShareScreen::CountdownText() const {
  if (Countdown <= 0) return {};
  // Rounds so that 0 is never shown: 50 gives "6", 49 gives "5" and 9 gives "1".
  return std::to_string(Countdown / 10 + 1);
}

void TShareScreen::DrawCountdown(TGfxFonts* Fonts) {
  // Comes before the font is looked up, so a missing font cannot keep the exit button locked. The
  // buttons are already drawn by then, so its enabled look appears in the next frame.
  if (Countdown <= 0) {
    for (const auto& b : Buttons)
      if (b->IsExit()) b->Enabled = true;
    return;
  }
  TGfxFont* font = Fonts ? Fonts->FindFont(ShareFontName) : nullptr;
  if (!font || !Fonts->Canvas) return;
  const std::string text = CountdownText();
  const double w = font->TextWidth(text);
  const double h = font->TextHeight(text);
  // TextX and TextY are the middle of the text: 40 wide at TextX 400, it starts at 380.
  font->TextOut(text, TextX - w / 2, TextY - h / 2, TextColor);
}

// HitTest also sets Hover, and the search stops at the first hit, so buttons after it keep the
// flag they had.
TShareButton* TShareScreen::ButtonAt(float PointerX, float PointerY) {
  for (const auto& b : Buttons)
    if (b->HitTest(PointerX, PointerY)) return b.get();
  return nullptr;
}

bool ShellOpenFile(const std::string& FileName, IShellOpener& Shell) {
  // Only web shortcuts: whatever else lies beside the game (programs, scripts) is never started.
  if (!EndsWithNoCase(FileName, ".url")) return false;
  std::string text;
  if (!ReadRegularFile(ResolveGamePath(FileName), MaxShortcutBytes, text)) return false;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // saved with a byte-order mark
  std::string url;
  // The address is checked after parsing because a shortcut can also name something other than a
  // web page.
  if (!ParseInternetShortcut(text, url) || !IsWebUrl(url)) return false;
  return Shell.Open(url);
}

bool OpenPlayLink(IShellOpener& Shell) { return ShellOpenFile(PlayLinkFileName, Shell); }
