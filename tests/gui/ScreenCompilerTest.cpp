// The screen compiler and the test screen: compiled sources read back through the game's reader,
// the dump printed by the tool compiled again, compile errors, and the screen working headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GuiFixture.h"
#include "ScreenCompiler.h"
#include "assets/AssetDb.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "gui/GuiRegistry.h"
#include "platform/GfxCanvas.h"
#include "support/Pixels.h"

namespace {

// Compiles JSON screens to bytes, loads those bytes into empty TGuiTaskbar roots and compares the
// control trees that result. A TScreenNames filled from an archive goes to the compiler and to the
// dumper, so font and image names and their indexes convert the same way in both directions.
// ExpectSourceValues holds a loaded tree against its JSON, ExpectSameTree holds two loaded trees
// against each other. The headless test lends Gui a real canvas, images and fonts and gives back
// the fixture's own before these locals go out of scope.
const std::string kFixtureDir = VEG_GUI_FIXTURE_DIR;
const std::string kScreensDir = VEG_GUI_SCREENS_DIR;

// A file that cannot be opened gives parse an empty input, on which it throws, so a wrong path
// fails the test here.
TScreenJson ReadJson(const std::string& File) {
  std::ifstream In(File);
  return TScreenJson::parse(In);
}

TScreenNames FixtureNames() {
  TScreenNames N;
  N.AddArchive(kFixtureDir + "/fixture.kxq");
  return N;
}

// Every property, fill and font of two trees, and their shapes, are the same.
void ExpectSameTree(TGuiControl& A, TGuiControl& B, const std::string& Where) {
  // ASSERT leaves just this call: a mismatch ends the comparison of one subtree, and the caller
  // goes on with the next sibling. Equal types let the ids of A's table be used on B, and equal
  // child counts keep B.GetChild in range below.
  ASSERT_EQ(A.TypeName(), B.TypeName()) << Where;
  ASSERT_EQ(A.ChildCount(), B.ChildCount()) << Where;
  EXPECT_EQ(A.FocusIndex(), B.FocusIndex()) << Where;
  for (const TPropertyRec& R : A.Properties()) {
    // Fills and fonts are reached through pointers, so they are dereferenced to compare contents
    // and not addresses.
    if (R.Kind == pkFill) {
      EXPECT_TRUE(*A.GetFillProperty(R.Id) == *B.GetFillProperty(R.Id)) << Where << " " << R.Name;
    } else if (R.Kind == pkFont) {
      EXPECT_TRUE(*A.GetFontProperty(R.Id) == *B.GetFontProperty(R.Id)) << Where << " " << R.Name;
    } else {
      EXPECT_EQ(A.GetProperty(R.Id), B.GetProperty(R.Id)) << Where << " " << R.Name;
    }
  }
  for (int32_t I = 0; I < A.ChildCount(); ++I)
    ExpectSameTree(*A.GetChild(I), *B.GetChild(I), Where + "/" + A.GetChild(I)->Name);
}

// Each text-kind property of the source holds, after loading, what the game's own conversion
// makes of the source value.
void ExpectSourceValues(const TScreenJson& Src, TGuiControl& C, const TScreenNames& Names) {
  // A second control of the same class supplies the expected values: the source text is set on it
  // through the class's own conversion and read back, so this test needs no conversion rules of
  // its own.
  std::unique_ptr<TGuiControl> Fresh = GuiClassRegistry.NewControl(Src["class"].get<std::string>());
  ASSERT_TRUE(Fresh);
  // Compared with Fresh and not with the source string, because the registry finds class names in
  // any letter case.
  EXPECT_EQ(C.TypeName(), Fresh->TypeName());
  // Src is const, and operator[] on a const JSON object must not be given an absent key, hence the
  // contains test here and for the children.
  if (Src.contains("properties")) {
    for (auto It = Src["properties"].begin(); It != Src["properties"].end(); ++It) {
      const int32_t I = C.IndexOfProperty(It.key());
      // A negative index has to stop here, before the cast to size_t makes it a huge one.
      ASSERT_GE(I, 0) << It.key();
      const TPropertyRec& R = C.Properties()[static_cast<size_t>(I)];
      if (R.Kind == pkFill || R.Kind == pkFont) continue;
      Fresh->SetProperty(R.Id, TGuiValue(ScreenValueText(R.Kind, It.value(), Names)));
      EXPECT_EQ(C.GetProperty(R.Id), Fresh->GetProperty(R.Id)) << C.Name << "." << R.Name;
    }
  }
  const size_t Kids = Src.contains("children") ? Src["children"].size() : 0;
  // Children the class makes itself (a list box's scroll bar) come first and are not in the source.
  const int32_t Own = Fresh->ChildCount();
  // With one child made by the class and two in the source, ChildCount is 3 and 3 - 1 matches;
  // source child 0 is then control child 1.
  ASSERT_EQ(static_cast<size_t>(C.ChildCount() - Own), Kids);
  for (size_t K = 0; K < Kids; ++K)
    ExpectSourceValues(Src["children"][K], *C.GetChild(Own + static_cast<int32_t>(K)), Names);
}

TEST(ScreenCompiler, RoundTripThroughTheGameReader) {
  const TScreenNames Names = FixtureNames();
  // The checks for index 0 further down rest on the glyph and the font each being the sole entry
  // of its kind.
  ASSERT_EQ(Names.Images, std::vector<std::string>{"gui_test_glyph"});
  ASSERT_EQ(Names.Fonts, std::vector<std::string>{"gui_test_font"});
  const TScreenJson Src = ReadJson(kScreensDir + "/test_screen.json");
  TGuiTaskbar First;
  ASSERT_TRUE(LoadScreenBytes(First, CompileScreens({Src}, Names)));
  ASSERT_EQ(First.ChildCount(), 1);
  ExpectSourceValues(Src, *First.GetChild(0), Names);

  // Fills, fonts and names resolved from the archive.
  auto* B = dynamic_cast<TGuiButton*>(First.FindControl("b_test"));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->ImageIndex, 0);
  EXPECT_EQ(B->Font.FontIndex, 0);
  // White, like the grey of Color2 below, reads the same with red and blue swapped, so it is the
  // Border colour that proves the channel order.
  EXPECT_EQ(B->Font.Color1, 0xFFFFFFFFu);
  EXPECT_TRUE(B->Tag.IsText());
  auto* W = dynamic_cast<TGuiLabel*>(First.FindControl("l_wrapped"));
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->Border.GetColor(0), 0xFF9D7FB9u);  // "#B97F9D": red and blue trade places
  EXPECT_TRUE(W->Border.IsVisible());
  EXPECT_EQ(W->Font.Color2, 0xFF404040u);
  EXPECT_EQ(W->LineSpacing, 2.5);

  // What the dump prints compiles to the same tree.
  const TScreenJson Dumped = DumpScreens(First, Names);
  TGuiTaskbar Second;
  ASSERT_TRUE(LoadScreenBytes(Second, CompileScreens({Dumped}, Names)));
  ExpectSameTree(First, Second, "root");
  // And without names, by index.
  TGuiTaskbar Third;
  ASSERT_TRUE(LoadScreenBytes(Third, CompileScreens({DumpScreens(First, TScreenNames())}, TScreenNames())));
  ExpectSameTree(First, Third, "root");
}

TEST(ScreenCompiler, ToolDumpsTheBuiltTestScreen) {
  const std::string Cmd = std::string(SCREENC_EXE) + " dump --archive " + kFixtureDir + "/fixture.kxq " + kFixtureDir +
                          "/test_screen.kxq";
  FILE* P = popen(Cmd.c_str(), "r");
  ASSERT_NE(P, nullptr);
  std::string Out;
  char Buf[4096];
  // Reads to the end of the output before pclose, since closing the pipe earlier could cut the
  // tool off while it prints. Buf has no terminator, so the count N goes to append.
  for (size_t N; (N = fread(Buf, 1, sizeof Buf, P)) > 0;) Out.append(Buf, N);
  // Checked before the output is parsed, so that a failing tool shows as such and not as a JSON
  // error.
  ASSERT_EQ(pclose(P), 0);
  const TScreenNames Names = FixtureNames();
  TGuiTaskbar FromTool, FromFile;
  ASSERT_TRUE(LoadScreenBytes(FromTool, CompileScreens({TScreenJson::parse(Out)}, Names)));
  ASSERT_TRUE(FromFile.LoadFromFile(kFixtureDir + "/test_screen.kxq"));
  ExpectSameTree(FromFile, FromTool, "root");
}

// The compiler is stricter than the reader: an unknown text property such as Wobble, or a text
// value for Bkgrnd, loads without complaint and is lost, so it has to be refused here.
TEST(ScreenCompiler, RejectsWhatTheGameWouldNotReadAsMeant) {
  const TScreenNames Names = FixtureNames();
  auto One = [](const char* Text) { return TScreenJson::parse(Text); };
  const char* Bad[] = {
      R"({"class": "TGuiThing"})",
      R"({"class": "TGuiScroll"})",
      R"({"class": "TGuiButton", "properties": {"Wobble": 1}})",
      R"({"class": "TGuiButton", "properties": {"Width": "wide"}})",
      R"({"class": "TGuiButton", "properties": {"Width": 99999999999}})",
      R"({"class": "TGuiButton", "properties": {"Visible": "yes"}})",
      R"({"class": "TGuiButton", "properties": {"Selected": {"color": 1}}})",
      R"({"class": "TGuiButton", "properties": {"Bkgrnd": 5}})",
      R"({"class": "TGuiButton", "properties": {"Bkgrnd": {"colors": [1, 2]}}})",
      R"({"class": "TGuiButton", "properties": {"Font": {"font": "nofont"}}})",
      R"({"class": "TGuiButton", "properties": {"Font": {"scale": "big"}}})",
      R"({"class": "TGuiButton", "properties": {"ImageIndex": {"image": "noimage"}}})",
      R"({"class": "TGuiLabel", "properties": {"LineSpacing": "wide"}})",
      R"({"class": "TGuiLabel", "properties": {"Name": "spec1"}, "children": [{"class": "TGuiButton"}]})",
      R"({"class": "TGuiLabel", "children": [{"class": "TGuiButton", "properties": {"Name": "twin"}},
                                              {"class": "TGuiButton", "properties": {"Name": "TWIN"}}]})",
      R"({"class": "TGuiLabel", "colour": 1})",
  };
  // One(B) runs inside the check, so a row that is not valid JSON throws a different type and
  // fails the test.
  for (const char* B : Bad) EXPECT_THROW(CompileScreens({One(B)}, Names), TScreenError) << B;
  TScreenJson Deep = One(R"({"class": "TGuiLabel"})");
  // Starting from one label, 32 wraps give 33 levels, one more than the reader accepts. Dropping
  // the outermost leaves 32, which must compile.
  for (int I = 0; I < 32; ++I) Deep = TScreenJson{{"class", "TGuiLabel"}, {"children", TScreenJson::array({Deep})}};
  EXPECT_THROW(CompileScreens({Deep}, Names), TScreenError);
  EXPECT_NO_THROW(CompileScreens({Deep["children"][0]}, Names));
}

TEST(ScreenCompiler, NamesFollowTheLoadOrderOfTheArchives) {
  TAssetDbWriter A, B;
  // The same bytes serve all entries, as the test looks up names and loads no font or image from
  // them.
  const std::vector<uint8_t> Some(8, 1);
  A.Add("f1", rtFont, Some);
  A.Add("img", rtImage, Some);
  A.Add("other", 4, Some);
  A.Add("f2", rtFont, Some);
  B.Add("F1", rtFont, Some);
  B.Add("f3", rtFont, Some);
  const std::string Dir = ::testing::TempDir();
  ASSERT_TRUE(A.WriteFile(Dir + "/screenc_a.kxq"));
  ASSERT_TRUE(B.WriteFile(Dir + "/screenc_b.kxq"));
  TScreenNames N;
  // Fonts are numbered across archives: f1 is 0 and f2 is 1 here, then F1 takes 2 and f3 takes 3.
  // The hidden F1 still uses up its number. Images count separately, so img is 0.
  N.AddArchive(Dir + "/screenc_a.kxq");
  N.AddArchive(Dir + "/screenc_b.kxq");
  EXPECT_EQ(N.FontIndex("F2"), 1);
  EXPECT_EQ(N.FontIndex("f1"), 0);  // the earlier archive hides the later name
  EXPECT_EQ(N.FontIndex("f3"), 3);
  EXPECT_EQ(N.ImageIndex("IMG"), 0);
  EXPECT_EQ(N.FontIndex("other"), -1);
  EXPECT_THROW(N.AddArchive(Dir + "/none.kxq"), TScreenError);
  const std::vector<uint8_t> Bytes = CompileScreens(
      {TScreenJson::parse(R"({"class": "TGuiLabel", "properties": {"Font": {"font": "f3"}}})")}, N);
  // Root is loaded without names, so the 3 read back must already be in the bytes.
  TGuiTaskbar Root;
  ASSERT_TRUE(LoadScreenBytes(Root, Bytes));
  EXPECT_EQ(Root.GetChild(0)->Font.FontIndex, 3);
}

// The test screen loaded as the game loads it, drawn on the real canvas and read back.
TEST_F(GuiTest, TestScreenWorksHeadless) {
  TGfxCanvas Real(Device);
  TAssetDb Archive;
  Archive.SetOpenMode(TOpenModes::opReadOnly);
  Archive.SetFileName(kFixtureDir + "/fixture.kxq");
  TGfxImages Imgs(Device);
  TGfxFonts Fnts(Device);
  Fnts.Canvas = &Real;
  ASSERT_TRUE(Imgs.LoadFromAssetDb(Archive));
  ASSERT_TRUE(Fnts.LoadFromAssetDb(Archive));
  Gui->SetCanvas(&Real);
  Gui->SetImages(&Imgs);
  Gui->SetFonts(&Fnts);
  ASSERT_TRUE(Root()->LoadFromFile(kFixtureDir + "/test_screen.kxq"));
  // Drawing happens inside Render, through OnRender. The handler is set for this one call and
  // cleared afterwards, so a later Render does not draw the GUI through it.
  auto Frame = [&] {
    Gui->Update();
    Device->OnRender = [&](TGfxDevice*) { Gui->Draw(); };
    Device->Render(0xFF000000, true);
    Device->OnRender = nullptr;
    return ReadFrame(*Device);
  };
  TFrame F = Frame();
  ASSERT_GT(F.Width, 0);
  EXPECT_TRUE(NearColour(F.At(10, 10), 0xFFE0E0E0, 0)) << ColourText(F.At(10, 10));  // the screen's own fill
  // Colours hold blue above green above red: C0 is the blue of 0xFFC04020, and in the hover colour
  // 0xFF40C020 it is the green.
  EXPECT_TRUE(NearColour(F.At(44, 44), 0xFFC04020, 2)) << ColourText(F.At(44, 44));  // glyph pattern 0, blue
  EXPECT_GT(F.CountOtherThan(TRect{40, 40, 160, 80}, 0xFFC04020, 8), 20);          // the caption on it
  EXPECT_GT(F.CountOtherThan(TRect{200, 40, 440, 140}, 0xFFE0E0E0, 8), 100);       // wrapped text and border
  int Clicks = 0;
  Gui->FindControl("b_test")->OnClick = [&](TGuiControl*) { ++Clicks; };
  // The pointer moves first and a frame is drawn before the press, so the hover pattern is seen
  // without the button being down.
  Feed(*Gui, {{FeedStep::Move, 44, 44}});
  F = Frame();
  EXPECT_TRUE(NearColour(F.At(44, 44), 0xFF40C020, 2)) << ColourText(F.At(44, 44));  // hover pattern, green
  Feed(*Gui, {{FeedStep::Press, 44, 44}, {FeedStep::Release, 44, 44}});
  EXPECT_EQ(Clicks, 1);
  // Gui belongs to the fixture and outlives Real, Imgs and Fnts, so it must not keep using them
  // after the test body ends.
  Gui->SetCanvas(&Canvas);
  Gui->SetImages(Images.get());
  Gui->SetFonts(Fonts.get());
}

}  // namespace
