// The quit screen: its configuration file, the countdown, the buttons' drawing, hit test and
// clicks, and the web shortcuts it and the window open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/RecordWriter.h"
#include "assets/Stream.h"
#include "frontend/ShareScreen.h"
#include "platform/GfxDevice.h"
#include "platform/Platform.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace {

// Writes quit-screen configurations into a temporary game folder and checks what TShareScreen
// loads, draws, hits and opens from them. The folder is the current directory during a test,
// because the names in a configuration are relative to it. One graphics device serves a whole
// suite, while the fonts are made anew for each test and draw on the same recording canvas as the
// screen. Most configurations are joined from a count, button blocks and a tail, so that a case
// can spoil one part and keep the rest. The last two tests load the game's own configuration, from
// the source tree and from the built folder.
constexpr int32_t kGlyphW = 10, kGlyphH = 16;

// A game folder with the pictures the configurations name (their content does not matter
// here: only their presence is checked) and one web shortcut.
class ShareScreenTest : public ::testing::Test {
 protected:
  // Runs once per suite, not per test. ShareConfigTest inherits it but is a suite of its own, so
  // the static device is made again there after the first suite has released it.
  static void SetUpTestSuite() {
    ASSERT_TRUE(PlatformInit());
    Device = std::make_unique<TGfxDevice>();
    Device->VSync = false;
    ASSERT_TRUE(Device->Initialize());
  }
  static void TearDownTestSuite() {
    // The device is static and would otherwise live until the process ends, after the platform has
    // been shut down.
    Device.reset();
    PlatformQuit();
  }

  void SetUp() override {
    Dir.Enter();
    for (const char* f : {"wdata/bg.png", "wdata/site_n.png", "wdata/site_h.png", "wdata/exit_n.png",
                          "wdata/exit_h.png", "wdata/exit_d.png"})
      Dir.WriteFile(f, "not a picture");
    Dir.WriteFile("site.url", "[InternetShortcut]\r\nURL=https://www.example.org/veglantis\r\n");
    Fonts = std::make_unique<TGfxFonts>(Device.get());
    // Glyphs land in the same call list as the buttons, so a test can check the order of both.
    Fonts->Canvas = &Canvas;
  }
  void TearDown() override {
    // The fonts hold pointers to the device and the canvas, so they go while both still exist.
    Fonts.reset();
    Dir.Leave();
  }

  // "sharetext" with every glyph kGlyphW x kGlyphH.
  TGfxFont* AddShareFont() {
    TImageRecordHeader h;
    h.PatternWidth = h.VisibleWidth = kGlyphW;
    h.PatternHeight = h.VisibleHeight = kGlyphH;
    // 96 glyphs in 16 columns and 6 rows make a texture of 160 x 96 pixels, at 4 bytes each 61440
    // bytes of 0xFF.
    h.PatternCount = 96;
    h.TextureWidth = 16 * kGlyphW;
    h.TextureHeight = 6 * kGlyphH;
    const std::vector<uint8_t> rows(static_cast<size_t>(h.TextureWidth) * h.TextureHeight * 4, 0xFF);
    TMemoryStream s(BuildFontRecord(32, 0, std::vector<TGlyphSize>(96, TGlyphSize{kGlyphW, kGlyphH}),
                                    BuildImageRecord(h, rows)));
    TGfxFont* f = Fonts->Add();
    f->Name = "sharetext";
    EXPECT_TRUE(f->LoadFromStream(s, TGfxQuality::aqHigh, TAlphaLevel::alFull));
    return f;
  }

  static std::unique_ptr<TGfxDevice> Device;
  TempDir Dir;
  RecordingCanvas Canvas;
  std::unique_ptr<TGfxFonts> Fonts;
};

std::unique_ptr<TGfxDevice> ShareScreenTest::Device;

// A link block: the hover position and size, the normal position and size, the normal and hover
// pictures, then the shortcut to open. It has no disabled position or picture; the loader takes
// the normal ones for these.
const std::string LinkLines =
    "100 400 160 48\n"
    "110 410 160 48\n"
    "wdata/site_n.png\n"
    "wdata/site_h.png\n"
    "site.url\n";
// The exit block has a third position and a third picture for the disabled state and no target. It
// is the last block of a file, so a count of 1 means an exit button alone.
const std::string ExitLines =
    "600 500 160 48\n"
    "610 510 160 48\n"
    "620 520 160 48\n"
    "wdata/exit_n.png\n"
    "wdata/exit_h.png\n"
    "wdata/exit_d.png\n";
// The tail: the centre of the countdown text, the seconds to count, the text colour as red, green
// and blue, whether the text size is fixed, and that size. The last line is read only after TRUE
// in capitals.
const std::string TailLines =
    "680 470\n"
    "5\n"
    "255 128 0\n"
    "TRUE\n"
    "24\n";

// Count is text so that a case can pass "x" or "1 buttons". The background is always the second
// line, so a case that spoils it writes its text out in full.
std::string Config(const std::string& Count, const std::string& Buttons, const std::string& Tail = TailLines) {
  return Count + "\nwdata/bg.png\n" + Buttons + Tail;
}

// Puts a CR before each LF, so S must have bare LF line ends: "1\n" becomes "1\r\n".
std::string WithCrLf(const std::string& S) {
  std::string out;
  for (char c : S) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct TConfigCase {
  const char* Name;
  std::string Text;  // empty: no file at all
  bool Ok;
  // Buttons held after the load, also after a failed one: those read before the bad line stay. A
  // bad tail behind one exit block leaves 1, a bad line inside that block leaves 0.
  size_t Buttons;
};

// Several rows stand on both sides of a limit: a countdown of 600 loads and 601 does not, a text
// size of 512 loads while 0 and 513 do not, a width of 512 loads and 600 does not. The counts 33
// and 1000000 are refused before any button is read, hence 0 buttons although a whole link block
// follows. Blanks before a value are accepted, but two between numbers are not. Pictures must
// exist; a link's shortcut need not.
const TConfigCase ConfigCases[] = {
    {"OneButton", Config("1", ExitLines), true, 1},
    {"TwoButtons", Config("2", LinkLines + ExitLines), true, 2},
    {"NoButtons", Config("0", ""), true, 0},
    {"CrLfLines", WithCrLf(Config("2", LinkLines + ExitLines)), true, 2},
    {"BackslashPaths", "1\nwdata\\bg.png\n600 500 160 48\n610 510 160 48\n620 520 160 48\nwdata\\exit_n.png\n"
                       "wdata\\exit_h.png\nwdata\\exit_d.png\n" + TailLines, true, 1},
    {"LeadingBlanks", "   1\n  wdata/bg.png\n" + ExitLines + TailLines, true, 1},
    {"TextAfterTheNumbers", Config("1 buttons", ExitLines), true, 1},
    {"LowerCaseTrueReadsNoSize", Config("1", ExitLines, "680 470\n5\n255 128 0\ntrue\n"), true, 1},
    {"LinkTargetNotShipped", Config("2", "100 400 160 48\n110 410 160 48\nwdata/site_n.png\nwdata/site_h.png\n"
                                         "other.url\n" + ExitLines), true, 2},
    {"LongestCountdown", Config("1", ExitLines, "680 470\n600\n255 128 0\nFALSE\n"), true, 1},
    {"LargestButton", Config("1", "0 0 512 512\n0 0 512 512\n0 0 512 512\nwdata/exit_n.png\nwdata/exit_h.png\n"
                                  "wdata/exit_d.png\n"), true, 1},
    {"MissingFile", "", false, 0},
    {"EmptyFile", "\n", false, 0},
    {"DoubleBlank", Config("2", LinkLines + ExitLines, "680  470\n5\n255 128 0\nFALSE\n"), false, 2},
    {"TooFewNumbers", Config("1", "600 500 160\n610 510 160 48\n620 520 160 48\nwdata/exit_n.png\n"
                                  "wdata/exit_h.png\nwdata/exit_d.png\n"), false, 0},
    {"NotANumber", Config("x", ExitLines), false, 0},
    {"MissingPicture", Config("1", "600 500 160 48\n610 510 160 48\n620 520 160 48\nwdata/exit_n.png\n"
                                   "wdata/nothere.png\nwdata/exit_d.png\n"), false, 0},
    {"MissingBackground", "1\nwdata/none.png\n" + ExitLines + TailLines, false, 0},
    {"EmptyPictureName", Config("1", "600 500 160 48\n610 510 160 48\n620 520 160 48\n\nwdata/exit_h.png\n"
                                     "wdata/exit_d.png\n"), false, 0},
    {"NegativeCountdown", Config("1", ExitLines, "680 470\n-1\n255 128 0\nFALSE\n"), false, 1},
    {"CountdownTooLong", Config("1", ExitLines, "680 470\n601\n255 128 0\nFALSE\n"), false, 1},
    {"MillionButtons", Config("1000000", LinkLines + ExitLines), false, 0},
    {"ThirtyThreeButtons", Config("33", LinkLines + ExitLines), false, 0},
    {"NegativeCount", Config("-1", ExitLines), false, 0},
    {"ZeroWidth", Config("1", "600 500 160 48\n610 510 0 48\n620 520 160 48\nwdata/exit_n.png\nwdata/exit_h.png\n"
                              "wdata/exit_d.png\n"), false, 0},
    {"WidthBeyondPicture", Config("1", "600 500 160 48\n610 510 600 48\n620 520 160 48\nwdata/exit_n.png\n"
                                       "wdata/exit_h.png\nwdata/exit_d.png\n"), false, 0},
    {"EndsBeforeTheColour", Config("1", ExitLines, "680 470\n5\n"), false, 1},
    {"EndsBeforeTheSize", Config("1", ExitLines, "680 470\n5\n255 128 0\nTRUE\n"), false, 1},
    {"LargestTextSize", Config("1", ExitLines, "680 470\n5\n255 128 0\nTRUE\n512\n"), true, 1},
    {"TextSizeZero", Config("1", ExitLines, "680 470\n5\n255 128 0\nTRUE\n0\n"), false, 1},
    {"TextSizeTooLarge", Config("1", ExitLines, "680 470\n5\n255 128 0\nTRUE\n513\n"), false, 1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TConfigCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TConfigCase& C, std::ostream* Os) { *Os << C.Name; }

class ShareConfigTest : public ShareScreenTest, public ::testing::WithParamInterface<TConfigCase> {};

TEST_P(ShareConfigTest, LoadsOnlyAWholeConfiguration) {
  const TConfigCase& c = GetParam();
  if (!c.Text.empty()) Dir.WriteFile("wdata/config.ini", c.Text);
  TShareScreen screen(Device.get());
  EXPECT_EQ(screen.LoadFromFile(Fonts.get()), c.Ok);
  EXPECT_EQ(screen.Ok, c.Ok);
  EXPECT_EQ(screen.Buttons.size(), c.Buttons);
  if (!c.Ok) return;
  // Guards the back() calls below, which are undefined on an empty vector; the NoButtons case
  // passes because it expects none.
  ASSERT_FALSE(screen.Buttons.empty() && c.Buttons);
  if (c.Buttons) {
    EXPECT_TRUE(screen.Buttons.back()->IsExit());
    // The exit button starts disabled and stays so until the countdown has reached 0.
    EXPECT_FALSE(screen.Buttons.back()->Enabled);
  }
}

// The names become parts of test names, so each Name must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Files, ShareConfigTest, ::testing::ValuesIn(ConfigCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShareScreenTest, ReadsEveryField) {
  Dir.WriteFile("wdata/config.ini", Config("2", LinkLines + ExitLines));
  TShareScreen screen(Device.get());
  // The screen loads without fonts too; only the font scale needs them.
  ASSERT_TRUE(screen.LoadFromFile(nullptr));
  EXPECT_EQ(screen.ButtonCount, 2);
  EXPECT_EQ(screen.BackgroundFile, "wdata/bg.png");
  const TShareButton& link = *screen.Buttons[0];
  // The file gives the hover position first, so 100 400 is the hover and 110 410 the normal place.
  // The closing 110 410 is the disabled place, taken from the normal one.
  EXPECT_EQ((std::vector<int32_t>{link.HoverX, link.HoverY, link.X, link.Y, link.Width, link.Height, link.DisabledX,
                                  link.DisabledY}),
            (std::vector<int32_t>{100, 400, 110, 410, 160, 48, 110, 410}));
  EXPECT_EQ(link.Target, "site.url");
  EXPECT_EQ(link.DisabledImageFile, "wdata/site_n.png");
  EXPECT_TRUE(link.Enabled);
  const TShareButton& exit = *screen.Buttons[1];
  EXPECT_EQ((std::vector<int32_t>{exit.HoverX, exit.HoverY, exit.X, exit.Y, exit.DisabledX, exit.DisabledY}),
            (std::vector<int32_t>{600, 500, 610, 510, 620, 520}));
  EXPECT_EQ(exit.DisabledImageFile, "wdata/exit_d.png");
  EXPECT_EQ(screen.TextX, 680);
  EXPECT_EQ(screen.TextY, 470);
  // The file says 5 seconds; the screen counts in tenths.
  EXPECT_EQ(screen.Countdown, 50);
  EXPECT_EQ(screen.TextColor, PackColor(255, 128, 0, 255));
  EXPECT_TRUE(screen.FixedTextSize);
  EXPECT_EQ(screen.TextSize, 24);
}

TEST_F(ShareScreenTest, FontScaleFromTheSizeOrTheExitButton) {
  TGfxFont* font = AddShareFont();
  Dir.WriteFile("wdata/config.ini", Config("1", ExitLines));
  TShareScreen fixed(Device.get());
  ASSERT_TRUE(fixed.LoadFromFile(Fonts.get()));
  // The fixed size is divided by the glyph width: 24 / 10 = 2.4.
  EXPECT_DOUBLE_EQ(font->Scale, 24.0 / kGlyphW);

  // All three loads scale the same font, so it is set back each time; otherwise an earlier result
  // could pass for a new one.
  font->Scale = 1.0;
  Dir.WriteFile("wdata/config.ini", Config("1", ExitLines, "680 470\n5\n255 128 0\nFALSE\n"));
  TShareScreen fromButton(Device.get());
  ASSERT_TRUE(fromButton.LoadFromFile(Fonts.get()));
  // Without a fixed size the text is scaled by the exit button's height: 0.6 * 48 / 10 = 2.88.
  EXPECT_DOUBLE_EQ(font->Scale, 0.6 * 48 / kGlyphW);

  // Even a configuration that failed sets the scale.
  font->Scale = 1.0;
  Dir.WriteFile("wdata/config.ini", Config("1", ExitLines, "680 470\n-1\n255 128 0\nTRUE\n"));
  TShareScreen failed(Device.get());
  EXPECT_FALSE(failed.LoadFromFile(Fonts.get()));
  // The tail says TRUE, yet the scale comes from the button: the bad countdown before it keeps the
  // fixed size from taking effect.
  EXPECT_DOUBLE_EQ(font->Scale, 0.6 * 48 / kGlyphW);
}

TEST_F(ShareScreenTest, CountdownShowsTheSecondsLeft) {
  TShareScreen screen(Device.get());
  // The text is the whole seconds left plus one: 49 / 10 + 1 = 5. A full count of 50 therefore
  // shows "6" for its first tenth only, and 0 shows nothing instead of "1".
  const std::pair<int32_t, const char*> cases[] = {{50, "6"}, {49, "5"}, {40, "5"}, {39, "4"},
                                                   {10, "2"}, {9, "1"},  {1, "1"},  {0, ""}};
  for (const auto& [tenths, shown] : cases) {
    screen.Countdown = tenths;
    EXPECT_EQ(screen.CountdownText(), shown) << tenths;
  }
}

TEST_F(ShareScreenTest, DrawingFollowsTheCountdown) {
  AddShareFont();
  Dir.WriteFile("wdata/config.ini", Config("2", LinkLines + ExitLines, "680 470\n5\n255 128 0\nFALSE\n"));
  TShareScreen screen(Device.get());
  ASSERT_TRUE(screen.LoadFromFile(Fonts.get()));
  const TShareButton& link = *screen.Buttons[0];
  const TShareButton& exit = *screen.Buttons[1];
  // Reduces the recorded calls to the picture and first corner of each textured quad, in drawing
  // order. The canvas keeps calls until it is cleared, so each later frame clears it first.
  const auto drawn = [&] {
    std::vector<std::pair<const TDXMultiTexture*, TVec2>> out;
    for (const TDrawCall& c : Canvas.OfKind(TDrawKind::dkTexturedQuad)) out.push_back({c.Image, c.Quad.P[0]});
    return out;
  };

  screen.Draw(Canvas, Fonts.get());
  auto calls = drawn();
  ASSERT_EQ(calls.size(), 4u);  // background, link, exit, then one glyph of "6"
  EXPECT_EQ(calls[0].first, screen.Background.get());
  EXPECT_EQ(calls[1].first, link.NormalImage.get());
  EXPECT_EQ(calls[2].first, exit.DisabledImage.get());
  EXPECT_EQ(calls[2].second.X, 620.0f);
  // At a scale of 2.88 the glyph is 28.8 x 46.08. Centred on 680, 470 it starts at about 665.6,
  // 446.96; the tolerance of 1 leaves room for rounding.
  const double scale = 0.6 * 48 / kGlyphW;
  EXPECT_NEAR(calls[3].second.X, 680 - kGlyphW * scale / 2, 1.0);
  EXPECT_NEAR(calls[3].second.Y, 470 - kGlyphH * scale / 2, 1.0);
  EXPECT_EQ(Canvas.Calls.back().Colors.C[0], PackColor(255, 128, 0, 255));

  // At 0 nothing is counted and the exit button becomes enabled, drawn so from the next frame.
  screen.Countdown = 0;
  Canvas.Clear();
  screen.Draw(Canvas, Fonts.get());
  EXPECT_EQ(drawn().size(), 3u);
  EXPECT_TRUE(exit.Enabled);
  // The pointer is tested against the normal place, 610 510, although the hover picture is then
  // drawn at 600.
  screen.UpdateHover(exit.X + 1, exit.Y + 1);
  Canvas.Clear();
  screen.Draw(Canvas, Fonts.get());
  calls = drawn();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].first, link.NormalImage.get());
  EXPECT_EQ(calls[2].first, exit.HoverImage.get());
  EXPECT_EQ(calls[2].second.X, 600.0f);
}

TEST_F(ShareScreenTest, HitTestIncludesTheEdgesAndTheEarlierButtonWins) {
  // The normal places count: the link covers 10-110 by 20-70 and the exit 60-160 by 40-90, so they
  // overlap in 60-110 by 40-70. The link's hover place at 0 0 is there to show that it plays no
  // part: 9.5, 20 lies inside it and hits nothing.
  Dir.WriteFile("wdata/config.ini", Config("2", "0 0 100 50\n10 20 100 50\nwdata/site_n.png\nwdata/site_h.png\n"
                                                "site.url\n60 40 100 50\n60 40 100 50\n60 40 100 50\n"
                                                "wdata/exit_n.png\nwdata/exit_h.png\nwdata/exit_d.png\n"));
  TShareScreen screen(Device.get());
  ASSERT_TRUE(screen.LoadFromFile(nullptr));
  TShareButton* link = screen.Buttons[0].get();
  TShareButton* exit = screen.Buttons[1].get();
  // The corner 110, 70 lies in both buttons and goes to the link; half a pixel further right only
  // the exit is left. The exit is hit although it is still disabled after loading.
  const struct {
    float X, Y;
    TShareButton* Hit;
  } cases[] = {{10, 20, link},   {110, 70, link},  {110.5f, 70, exit}, {9.5f, 20, nullptr},
               {80, 60, link},   {150, 80, exit},  {160, 90, exit},    {160.5f, 90, nullptr},
               {300, 300, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(screen.ButtonAt(c.X, c.Y), c.Hit) << c.X << "," << c.Y;
}

TEST_F(ShareScreenTest, ClicksCloseOrOpenTheShortcut) {
  Dir.WriteFile("wdata/config.ini", Config("2", LinkLines + ExitLines));
  TShareScreen screen(Device.get());
  ASSERT_TRUE(screen.LoadFromFile(nullptr));
  RecordingShell shell;
  int closes = 0;
  // The exit button is still disabled here, and Click closes all the same: it does not look at
  // Enabled.
  screen.Click(*screen.Buttons[1], [&] { ++closes; }, shell);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(shell.Opened.empty());
  screen.Click(*screen.Buttons[0], [&] { ++closes; }, shell);
  EXPECT_EQ(closes, 1);
  // The shell gets the address inside site.url, not the name of the file.
  EXPECT_EQ(shell.Opened, std::vector<std::string>{"https://www.example.org/veglantis"});
  screen.Buttons[0]->Target = "gone.url";
  screen.Click(*screen.Buttons[0], [&] { ++closes; }, shell);
  // A shortcut that is not there opens nothing, so the count stays at 1.
  EXPECT_EQ(shell.Opened.size(), 1u);
}

TEST_F(ShareScreenTest, OnlyWebShortcutsOpen) {
  // The accepted rows show that the extension may be in capitals, that a byte order mark and
  // blanks around the equals sign are skipped, and that the address is passed on unchanged. The
  // refused ones have another scheme, no section line, no URL line, a control character or another
  // file type. In the control character row the escape ends before the g, as that is no hex digit;
  // a letter from a to f there would become part of it.
  const struct {
    const char* File;
    const char* Content;
    const char* Opened;  // null: nothing
  } cases[] = {
      {"a.url", "[InternetShortcut]\nURL=http://example.org/a\n", "http://example.org/a"},
      {"B.URL", "\xEF\xBB\xBF[InternetShortcut]\r\nURL = https://example.org/b?x=$(id);y\r\n",
       "https://example.org/b?x=$(id);y"},
      {"c.url", "[InternetShortcut]\nURL=file:///etc/passwd\n", nullptr},
      {"d.url", "[InternetShortcut]\nURL=javascript:alert(1)\n", nullptr},
      {"e.url", "URL=http://example.org/e\n", nullptr},
      {"f.url", "[InternetShortcut]\nIconFile=x\n", nullptr},
      {"g.url", "[InternetShortcut]\nURL=http://example.org/\x01g\n", nullptr},
      {"run.sh", "#!/bin/sh\necho hi\n", nullptr},
  };
  for (const auto& c : cases) {
    Dir.WriteFile(c.File, c.Content);
    // A new recorder per row, so that an address opened by one row cannot count for the next.
    RecordingShell shell;
    EXPECT_EQ(ShellOpenFile(c.File, shell), c.Opened != nullptr) << c.File;
    EXPECT_EQ(shell.Opened, c.Opened ? std::vector<std::string>{c.Opened} : std::vector<std::string>{}) << c.File;
  }
  RecordingShell shell;
  EXPECT_FALSE(ShellOpenFile("missing.url", shell));
  EXPECT_FALSE(OpenPlayLink(shell));
  Dir.WriteFile("play.url", "[InternetShortcut]\nURL=https://example.org/play\n");
  EXPECT_TRUE(OpenPlayLink(shell));
  // The same recorder served both failed calls above, so a single entry also proves that they
  // opened nothing.
  EXPECT_EQ(shell.Opened, std::vector<std::string>{"https://example.org/play"});
}

}  // namespace

namespace {

// The game's own quit screen: its configuration reads whole, and every picture it names is one
// the data build renders from a drawing of the same name.
TEST_F(ShareScreenTest, ShippedConfigurationLoads) {
  const std::filesystem::path src = std::filesystem::path(VEG_SOURCE_DIR) / "data-src" / "wdata";
  // Binary mode keeps the line ends as they are in the source tree, and the copy written below has
  // the same bytes.
  std::ifstream f(src / "config.ini", std::ios::binary);
  ASSERT_TRUE(f);
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::istringstream lines(text);
  int pictures = 0;
  for (std::string line; std::getline(lines, line);) {
    // The length comes first because size() - 4 would wrap around on a shorter line.
    if (line.size() < 4 || line.compare(line.size() - 4, 4, ".png") != 0) continue;
    // Drops the folder: "wdata/exit_n.png" gives "exit_n.png", whose drawing is "exit_n.svg". A
    // name without a slash stays whole, since npos + 1 is 0.
    const std::string name = line.substr(line.find('/') + 1);
    EXPECT_TRUE(std::filesystem::exists(src / (name.substr(0, name.size() - 4) + ".svg"))) << name;
    Dir.WriteFile(line, "picture");
    ++pictures;
  }
  // The background, two pictures for each of the two links and three for the exit: 1 + 4 + 3. This
  // also fails if the loop above recognised no picture lines.
  EXPECT_EQ(pictures, 8);
  Dir.WriteFile("wdata/config.ini", text);
  TShareScreen screen(Device.get());
  ASSERT_TRUE(screen.LoadFromFile(nullptr));
  ASSERT_EQ(screen.Buttons.size(), 3u);
  EXPECT_EQ(screen.Countdown, 50);
  // Its links name shortcuts the game folder does not ship: they open nothing.
  RecordingShell shell;
  screen.Click(*screen.Buttons[0], [] {}, shell);
  screen.Click(*screen.Buttons[1], [] {}, shell);
  EXPECT_TRUE(shell.Opened.empty());
}

// In the built game folder the pictures are real ones.
TEST_F(ShareScreenTest, BuiltGameFolderShowsItsPictures) {
  const std::filesystem::path game(VEG_GAME_DIR);
  if (!std::filesystem::exists(game / "wdata" / "config.ini")) GTEST_SKIP() << "no quit screen in " << game;
  // The temporary folder is left first, so that the path remembered next is the one the tests were
  // started from.
  Dir.Leave();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(game);
  TShareScreen screen(Device.get());
  const bool ok = screen.LoadFromFile(nullptr);
  std::filesystem::current_path(old);
  // Pairs with the Leave in TearDown. The load result is checked only after this, because a failed
  // assertion returns at once and would leave later tests running in the game folder.
  Dir.Enter();
  ASSERT_TRUE(ok);
  // A load succeeds even when a picture's content is unreadable, as the other tests rely on, so
  // the state of each texture is checked as well.
  EXPECT_EQ(screen.Background->State(), TTextureState::tsReady);
  for (const auto& b : screen.Buttons) {
    EXPECT_EQ(b->NormalImage->State(), TTextureState::tsReady) << b->NormalImageFile;
    EXPECT_EQ(b->HoverImage->State(), TTextureState::tsReady) << b->HoverImageFile;
  }
}

}  // namespace
