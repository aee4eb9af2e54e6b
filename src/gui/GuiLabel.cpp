/*
 * Draws a text as one line or wrapped over several, and can reveal it gradually. SetText stores
 * the whole text and splits it into a word list; while Progressive is set, DoUpdate lengthens the
 * revealed part and splits again. Wrapped and justified drawing read that word list, whereas the
 * left, right and centred single lines draw the stored text itself. DoDraw picks the font and the
 * layout, and fetches the rectangle anew for each drawing.
 */
#include "gui/GuiLabel.h"

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"

namespace {

// The switches below pass an id they do not list on to TGuiControl, so these must not overlap the
// ids used there.
enum : int32_t {
  IdText = GuiIdOwn,
  IdWordWrap,
  IdTextAdjust,
  IdAlignment,
  IdLineSpacing,
  IdProgressive,
  IdShowDelay,
};

// A line feed is missing on purpose: in "a\r\nb" the carriage return ends "a" and the next word is
// "\nb", whose line feed FitLine looks for.
bool IsSeparator(char C) { return C == 8 || C == 13 || C == 32; }

}  // namespace

TGuiLabel::TGuiLabel() {
  // Index 2 is the width and 3 the height.
  SetBoundsValue(2, 100);
  SetBoundsValue(3, 20);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  Bkgrnd.SetColor(0xFFFFFFFF);
  Bkgrnd.Visible = 0;
  Border.SetColor(0xFFB99D7F);
  Border.Visible = 0;
  DrawFx = GuiFxBlend;
  // Every label of the screens gets its text from the file or the front end.
  SetText("");
}

const TGuiClassInfo& TGuiLabel::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiLabel>();
  return Info;
}

void TGuiLabel::RegisterProperties(TGuiClassInfo& Info) {
  // The base class registers first, so its entries come before the label's and the texts set below
  // replace those it wrote.
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiLabel";
  Info.TypeDescription = "TGuiLabel is an advanced component that displays text.";
  for (const char* Key : {"bkgrnd", "border", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Text", pkString, IdText, "The text that will be displayed");
  Info.AddProperty("WordWrap", pkBoolean, IdWordWrap, "Whether the text can be wrapped to appear on multiple lines.");
  Info.AddProperty("TextAdjust", pkInteger, IdTextAdjust, "The vertical adjustment of visible text");
  Info.AddProperty("Alignment", pkAlignment, IdAlignment, "The horizontal alignment of text");
  // Kind integer on the wire, but the value is a real ("2.5").
  Info.AddProperty("LineSpacing", pkInteger, IdLineSpacing, "The space in pixels between text lines");
  Info.AddProperty("Progressive", pkBoolean, IdProgressive, "Whether to show text as if it was typed by machine");
  Info.AddProperty("ShowDelay", pkInteger, IdShowDelay, "The typing delay for displaying progressive text");
}

TGuiValue TGuiLabel::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdText: return TGuiValue(FText);
    case IdWordWrap: return TGuiValue(WordWrap);
    case IdTextAdjust: return TGuiValue(TextAdjust);
    case IdAlignment: return TGuiValue(int32_t{Alignment});
    case IdLineSpacing: return TGuiValue(LineSpacing);
    case IdProgressive: return TGuiValue(Progressive);
    case IdShowDelay: return TGuiValue(ShowDelay);
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiLabel::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    // Goes through SetText because the word list has to be rebuilt along with the text.
    case IdText: SetText(Value.AsText()); break;
    case IdWordWrap: WordWrap = Value.AsBoolean(); break;
    case IdTextAdjust: TextAdjust = Value.AsInt32(); break;
    case IdAlignment: Alignment = Value.AsByte(); break;
    case IdLineSpacing: LineSpacing = Value.AsReal(); break;
    case IdProgressive: Progressive = Value.AsBoolean(); break;
    case IdShowDelay: ShowDelay = Value.AsInt32(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

void TGuiLabel::SetText(const std::string& S) {
  FText = S;
  // Both counters are cleared before SplitWords, which reads FRevealCount; an old count would show
  // part of the new text at once.
  FTickCount = 0;
  FRevealCount = 0;
  SplitWords();
}

// Pos is left just behind the word, so repeated calls walk the string: " ab c" from 0 gives "ab"
// with Pos 3, then "c" with Pos 5, then false.
bool TGuiLabel::NextWord(const std::string& S, size_t& Pos, std::string& Word) {
  Word.clear();
  while (Pos < S.size() && IsSeparator(S[Pos])) ++Pos;
  if (Pos >= S.size()) return false;
  const size_t Start = Pos;
  while (Pos < S.size() && !IsSeparator(S[Pos])) ++Pos;
  Word = S.substr(Start, Pos - Start);
  return true;
}

// Rebuilds the list from the revealed prefix, which may end inside a word: "Hello you" with a
// count of 7 gives "Hello" and "y". Once the count reaches the length, the whole text is used.
void TGuiLabel::SplitWords() {
  FWords.clear();
  const std::string S =
      Progressive && static_cast<size_t>(FRevealCount) < FText.size() ? FText.substr(0, static_cast<size_t>(FRevealCount)) : FText;
  size_t Pos = 0;
  std::string Word;
  while (NextWord(S, Pos, Word)) FWords.push_back(Word);
}

void TGuiLabel::DoUpdate() {
  if (!Progressive) return;
  ++FTickCount;
  // With a ShowDelay of 2 every second update reveals one more char; 1 or less reveals one on each
  // update.
  if (FTickCount < ShowDelay) return;
  FTickCount = 0;
  // Past the end the count has no further effect, so it stops one beyond the text.
  if (static_cast<size_t>(FRevealCount) <= FText.size() && FRevealCount < INT32_MAX) ++FRevealCount;
  SplitWords();
}

void TGuiLabel::DoDraw() {
  const TRect R = GetAbsoluteRect();
  if (Bkgrnd.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(R), Bkgrnd.Corners(), static_cast<TDrawEffect>(DrawFx));
  const TGuiFont& F = Enabled() ? Font : DisabledFont;
  // Without a font the text is left out, but the border below is still drawn.
  if (TGfxFont* B = F.Resolve()) {
    if (WordWrap)
      DrawWrapped(*B, F, R);
    else
      DrawSingleLine(*B, F, R);
  }
  if (Border.IsVisible()) GuiOutlineQuad(QuadFromRect(R), Border.Corners(), DrawFx);
}

void TGuiLabel::DrawJustified(TGfxFont& B, const TGuiFont& F, const TRect& R, size_t First, size_t Count, double Y) {
  const double W = static_cast<double>(int64_t{R.Right} - R.Left);
  double Sum = 0.0;
  for (size_t I = First; I < First + Count; ++I) Sum += B.TextWidth(FWords[I]);
  // The space left by the words and a margin of 4 on both sides is shared out between them: a
  // width of 208 and three words of 140 in total give (200 - 140) / 2 = 30. Words that are too
  // wide make the gap negative and overlap; a single word stays at the left.
  const double Gap = Count > 1 ? ((W - 8) - Sum) / static_cast<double>(Count - 1) : 0.0;
  double X = static_cast<double>(R.Left) + 4;
  for (size_t I = First; I < First + Count; ++I) {
    B.TextOutEx(FWords[I], X, Y, F.Color1, F.Color2, static_cast<TDrawEffect>(DrawFx));
    X += B.TextWidth(FWords[I]) + Gap;
  }
}

void TGuiLabel::DrawSingleLine(TGfxFont& B, const TGuiFont& F, const TRect& R) {
  const int64_t W = int64_t{R.Right} - R.Left;
  const int64_t TW = RoundEven(B.TextWidth(FText));
  const int64_t TH = RoundEven(B.TextHeight(FText));
  // Centres the line before the adjustment: a height of 20 and a text of 14 leave 3 above it.
  const double Y = static_cast<double>(R.Top + ((int64_t{R.Bottom} - R.Top) - TH) / 2 + TextAdjust);
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  switch (Alignment) {
    case 0: B.TextOutEx(FText, static_cast<double>(int64_t{R.Left} + 4), Y, F.Color1, F.Color2, Fx); break;
    case 1: B.TextOutEx(FText, static_cast<double>(int64_t{R.Right} - 4 - TW), Y, F.Color1, F.Color2, Fx); break;
    case 2: B.TextOutEx(FText, static_cast<double>(R.Left + (W - TW) / 2), Y, F.Color1, F.Color2, Fx); break;
    case 3: DrawJustified(B, F, R, 0, FWords.size(), Y); break;
    default: break;
  }
}

// Takes words from Index on while they fit and leaves Index at the first one not taken. With a
// width of 100, words of 40 and a blank of 5, two words reach 90 and the third waits for the next
// call. The result is true when another line should follow.
bool TGuiLabel::FitLine(TGfxFont& B, double MaxWidth, size_t& Index, size_t& First, size_t& Count,
                        bool& Broken) const {
  double Width = 0.0;
  First = Index;
  Count = 0;
  Broken = false;
  while (Index < FWords.size() && !Broken) {
    const std::string& Word = FWords[Index];
    // Ends the loop after this word, which is still placed if it fits. As the first word of a line
    // it ends nothing.
    if (Index > First && Word.find('\n') != std::string::npos) Broken = true;
    double Wd = B.TextWidth(Word);
    // The very last word needs no blank after it, so it may use that room.
    if (Index + 1 != FWords.size()) Wd += B.TextWidth(" ");
    // A word that would fill the width exactly is also left for the next line.
    if (MaxWidth <= Width + Wd) break;
    Width += Wd;
    ++Index;
    ++Count;
  }
  return Count > 0 && Index < FWords.size();
}

void TGuiLabel::DrawWrapped(TGfxFont& B, const TGuiFont& F, const TRect& R) {
  // A font record that failed to load has no glyph image and so no line height.
  if (FWords.empty() || B.Image() == nullptr) return;
  const double W = static_cast<double>(int64_t{R.Right} - R.Left);
  const double Step = static_cast<double>(B.Image()->PatternSize().Y) + LineSpacing;
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  double Y = static_cast<double>(int64_t{R.Top} + TextAdjust);
  size_t Index = 0;
  bool Last = false;
  do {
    size_t First = 0, Count = 0;
    bool Broken = false;
    Last = !FitLine(B, W, Index, First, Count, Broken);
    // A word too wide for an empty line ends the text there.
    if (Count == 0) break;
    // The last line and one ended by a line feed are not stretched; they fall to case 3 below and
    // start at the left.
    if (Alignment == 3 && !Last && !Broken) {
      DrawJustified(B, F, R, First, Count, Y);
    } else {
      // Words are joined by one blank each, so a run of blanks in the text shrinks to one.
      std::string Line = FWords[First];
      for (size_t I = First + 1; I < First + Count; ++I) Line += " " + FWords[I];
      switch (Alignment) {
        case 0:
        case 3: B.TextOutEx(Line, static_cast<double>(R.Left) + 4, Y, F.Color1, F.Color2, Fx); break;
        case 1:
          B.TextOutEx(Line, static_cast<double>(int64_t{R.Right} - 4 - RoundEven(B.TextWidth(Line))), Y, F.Color1,
                      F.Color2, Fx);
          break;
        case 2: B.TextOutEx(Line, static_cast<double>(R.Left) + (W - B.TextWidth(Line)) / 2, Y, F.Color1, F.Color2, Fx); break;
        default: break;
      }
    }
    // The bottom is tested only after a line is drawn, so the first one appears even in a very low
    // label, and the last may reach past the edge.
    Y += Step;
  } while (!Last && static_cast<double>(R.Bottom) > Y);
}
