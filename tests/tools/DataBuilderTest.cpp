// The data builder: what it writes must read back through the game's own archive, image and font
// loaders, byte for byte the same on every run, and a faulty manifest must stop the build.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder.h"
#include "DataError.h"
#include "Manifest.h"
#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/Stream.h"
#include "platform/GfxDevice.h"
#include "support/TempDir.h"

namespace {

// Two 8 x 8 frames: opaque red, then half-transparent blue.
const char* FramesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8" viewBox="0 0 16 8">)"
    R"(<rect x="0" y="0" width="8" height="8" fill="#ff0000"/>)"
    R"(<rect x="8" y="0" width="8" height="8" fill="#0000ff" fill-opacity="0.5"/></svg>)";

// Five records that take different ways through the builder. "Frames" and "split" share one
// picture: a 20 x 10 texture holds both 10 x 10 cells side by side, while a 10 x 10 texture holds
// one, so "split" needs two textures. The "gen:" file is the one SetUp writes to the gen folder,
// and the range 65 to 70 gives six glyphs.
const char* TestManifest = R"({"records": [
  {"key": "Frames", "type": "image", "source": "frames.svg", "visible": [8, 8], "pattern": [10, 10],
   "texture": [20, 10]},
  {"key": "fx.pss", "type": 7, "file": "gen:fx.pss"},
  {"key": "dot", "type": "image", "source": "dot.png", "format": 1},
  {"key": "split", "type": "image", "source": "frames.svg", "visible": [8, 8], "pattern": [10, 10],
   "texture": [10, 10]},
  {"key": "tiny", "type": "font", "face": "DejaVuSans.ttf", "size": 12, "range": [65, 70]}
]})";

// There is no zero byte among these 11 bytes, so building the string from a plain literal keeps
// them all.
const std::string TemplateBytes = "template\x01\x02\x03";

// A file that cannot be opened reads as an empty vector, not as an error, so callers that compare
// two files must check the size too.
std::vector<uint8_t> ReadFile(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// A 2 x 2 opaque green picture.
void WritePng(const std::filesystem::path& P) {
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
  cairo_t* C = cairo_create(S);
  cairo_set_source_rgb(C, 0, 1, 0);
  cairo_paint(C);
  cairo_destroy(C);
  cairo_surface_write_to_png(S, P.c_str());
  cairo_surface_destroy(S);
}

// Texture memory the test can look at; the pitch is wider than a row, as real textures may be.
class TCaptureImage : public TGfxImage {
 public:
  using TGfxImage::TGfxImage;
  // One block of texels for each texture, filled when the loader locks that texture.
  std::vector<std::vector<uint32_t>> Texels;
  // Three spare texels end each row. A loader that took the texture width for the row length would
  // put every row after the first in the wrong place.
  int32_t Pitch() const { return TextureWidth() + 3; }
  // Y counts rows of Pitch() texels, not of TextureWidth(). In a 20 wide texture the pitch is 23,
  // so texel (9, 9) is at 9 * 23 + 9 = 216.
  uint32_t Texel(int32_t T, int32_t X, int32_t Y) const {
    return Texels[size_t(T)][size_t(Y) * size_t(Pitch()) + size_t(X)];
  }

 protected:
  // Lends the loader a plain memory block in place of device memory. The block stays in Texels
  // after the unlock, which is why the tests can read it later.
  bool LockTextureRows(int32_t Index, uint8_t*& Bits, int32_t& PitchBytes, int32_t& Format) override {
    Texels.resize(size_t(TextureCount()));
    auto& T = Texels[size_t(Index)];
    // The marker value is neither transparent nor one of the expected colours, so a texel the
    // loader forgot to write fails the checks instead of passing as an empty border.
    T.assign(size_t(Pitch()) * size_t(TextureHeight()), 0xDEADBEEF);
    Bits = reinterpret_cast<uint8_t*>(T.data());
    // The loader is told the pitch in bytes, at four bytes a texel: 23 texels make 92.
    PitchBytes = Pitch() * 4;
    Format = 5;
    return true;
  }
  void UnlockTextureRows(int32_t) override {}
};

class TCaptureImages : public TGfxImages {
 public:
  using TGfxImages::TGfxImages;

 protected:
  // Every image the list creates is a TCaptureImage, and the static_casts in the tests depend on
  // that.
  std::unique_ptr<TGfxImage> NewImage() override { return std::make_unique<TCaptureImage>(PublisherDevice()); }
};

class TCaptureFonts : public TGfxFonts {
 public:
  using TGfxFonts::TGfxFonts;
  // Glyph images must be capture images as well, because the archive test casts a font's Image()
  // down to read its texels.
  std::unique_ptr<TGfxImage> NewGlyphImage() override {
    auto I = std::make_unique<TCaptureImage>(PublisherDevice());
    I->SetMipMapping(true);
    return I;
  }
};

class DataBuilderTest : public ::testing::Test {
 protected:
  // Gives each test its own fresh sources. No font file is written, so the face the manifest names
  // has to be found outside this folder.
  void SetUp() override {
    Dir.WriteFile("src/frames.svg", FramesSvg);
    Dir.WriteFile("src/manifest.json", TestManifest);
    Dir.WriteFile("gen/fx.pss", TemplateBytes);
    WritePng(Dir / "src/dot.png");
  }

  // Output and depfile go side by side in the temporary folder: "a.kxq" gets "a.kxq.d". Different
  // names for Out let one test build several archives from the same sources.
  TBuildOptions Options(const std::string& Out) const {
    TBuildOptions O;
    O.Manifest = Dir / "src/manifest.json";
    O.Output = Dir / Out;
    O.GenDir = Dir / "gen";
    O.DepFile = Dir / (Out + ".d");
    return O;
  }

  // googletest makes a new fixture object for each test, so no test sees files left by another.
  TempDir Dir;
};

// Builds once, then follows the data through each loader in turn: index and raw bytes, images
// texel by texel, font measures, and last the depfile.
TEST_F(DataBuilderTest, ArchiveReadsBackThroughTheGameLoaders) {
  BuildArchive(Options("a.kxq"));

  TAssetDb Db;
  Db.SetFileName((Dir / "a.kxq").string());
  Db.SetOpenMode(TOpenModes::opReadOnly);
  ASSERT_TRUE(Db.Refresh());
  ASSERT_EQ(Db.RecordCount(), 5);
  const char* Keys[] = {"Frames", "fx.pss", "dot", "split", "tiny"};
  // Records must come out in manifest order. The words "image" and "font" become the loader's
  // constants, while the numeric type 7 passes through unchanged.
  const int32_t Types[] = {rtImage, 7, rtImage, rtImage, rtFont};
  for (int32_t I = 0; I < 5; ++I) {
    EXPECT_EQ(Db.RecordKey(I), Keys[I]);
    EXPECT_EQ(Db.RecordType(I), Types[I]);
    // A zero date keeps the time of the build out of the archive; a real one would make two runs
    // differ.
    EXPECT_EQ(Db.Records()[size_t(I)].DateTime, 0.0);
  }
  std::vector<uint8_t> Raw;
  // The key is stored as "fx.pss", so this also checks that lookup ignores case.
  ASSERT_TRUE(Db.ReadRecord("FX.PSS", Raw));
  EXPECT_EQ(std::string(Raw.begin(), Raw.end()), TemplateBytes);

  TGfxDevice Device;
  ASSERT_TRUE(Device.Initialize());
  {
    // The image list takes every image record and passes over the template.
    TCaptureImages Images(&Device);
    ASSERT_TRUE(Images.LoadFromAssetDb(Db));
    // The three are "Frames", "dot" and "split"; the font record is passed over too.
    ASSERT_EQ(Images.Count(), 3);
    auto* F = static_cast<TCaptureImage*>(Images.Image("frames"));
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->PatternCount(), 2);
    EXPECT_EQ(F->PatternSize().X, 10);
    EXPECT_EQ(F->VisibleSize().X, 8);
    EXPECT_EQ(F->TextureWidth(), 20);
    // Each frame sits centred in its cell, the border transparent.
    EXPECT_EQ(F->Texel(0, 0, 0), 0u);
    // An 8 x 8 frame in a 10 x 10 cell leaves a border of one texel, so the picture covers 1 to 8
    // both ways. The four checks take the first and last texel inside and the corners just
    // outside.
    EXPECT_EQ(F->Texel(0, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(F->Texel(0, 8, 8), 0xFFFF0000u);
    EXPECT_EQ(F->Texel(0, 9, 9), 0u);
    // The second cell starts at x = 10, and its border moves the picture to x = 11.
    uint32_t Blue = F->Texel(0, 11, 1);
    EXPECT_EQ(Blue & 0x00FFFFFFu, 0x0000FFu);
    // Half opacity is 127.5 of 255, so rounding either way is accepted. The colour check above
    // wants full blue, which fails if the colour was left multiplied by its alpha.
    EXPECT_NEAR(double(Blue >> 24), 128.0, 1.0);

    // Stored as R5G6B5, read back opaque.
    auto* Dot = static_cast<TCaptureImage*>(Images.Image("dot"));
    ASSERT_NE(Dot, nullptr);
    // Full green is 63 in the six bits of R5G6B5 and must widen back to 255, not to 252.
    EXPECT_EQ(Dot->Texel(0, 1, 1), 0xFF00FF00u);

    // One pattern per texture: the second frame opens the second texture.
    auto* Split = static_cast<TCaptureImage*>(Images.Image("split"));
    ASSERT_NE(Split, nullptr);
    ASSERT_EQ(Split->TextureCount(), 2);
    EXPECT_EQ(Split->Texel(0, 1, 1), 0xFFFF0000u);
    // Only the colour is compared, as the alpha of this frame was checked in "Frames". Here x is
    // 1, not 11, because each texture starts its own cell.
    EXPECT_EQ(Split->Texel(1, 1, 1) & 0x00FFFFFFu, 0x0000FFu);
    EXPECT_EQ(Split->Texel(1, 0, 0), 0u);
  }
  {
    TCaptureFonts Fonts(&Device);
    ASSERT_TRUE(Fonts.LoadFromAssetDb(Db));
    TGfxFont* Tiny = Fonts.FindFont("TINY");
    ASSERT_NE(Tiny, nullptr);
    ASSERT_TRUE(Tiny->Loaded());
    EXPECT_EQ(Tiny->FirstChar(), 65);
    // Both ends of the range count: 70 - 65 + 1 = 6.
    ASSERT_EQ(Tiny->GlyphCount(), 6);
    const auto& Sizes = Tiny->GlyphSizes();
    TGfxImage* Glyphs = Tiny->Image();
    ASSERT_NE(Glyphs, nullptr);
    EXPECT_EQ(Glyphs->PatternCount(), 6);
    for (const TGlyphSize& G : Sizes) {
      EXPECT_GT(G.Width, 0);
      // Every glyph is drawn at the visible size from the pen, so that size must hold it.
      EXPECT_LE(G.Width, Glyphs->VisibleSize().X);
      EXPECT_EQ(G.Height, Glyphs->VisibleSize().Y);
    }
    // Sizes is indexed from the first character, so A (65) is entry 0, B is 1 and C is 2.
    EXPECT_EQ(Tiny->TextWidth("AB"), double(Sizes[0].Width + Sizes[1].Width));
    EXPECT_EQ(Tiny->TextHeight("C"), double(Sizes[2].Height));
    // The glyph of A has ink; characters outside the range advance as blanks.
    auto* G = static_cast<TCaptureImage*>(Glyphs);
    uint32_t MaxAlpha = 0;
    // Pattern 0 starts at the corner of texture 0, so cell coordinates serve as texture
    // coordinates here.
    for (int32_t Y = 0; Y < G->PatternSize().Y; ++Y)
      for (int32_t X = 0; X < G->PatternSize().X; ++X) MaxAlpha = std::max(MaxAlpha, G->Texel(0, X, Y) >> 24);
    // The limit stays below 255 because thin, smoothed strokes need not reach full alpha.
    EXPECT_GT(MaxAlpha, 200u);
  }

  // The depfile names every source the archive came from.
  std::vector<uint8_t> Dep = ReadFile(Dir / "a.kxq.d");
  std::string DepText(Dep.begin(), Dep.end());
  for (const char* Name : {"manifest.json", "frames.svg", "dot.png", "fx.pss", "DejaVuSans.ttf"})
    EXPECT_NE(DepText.find(Name), std::string::npos) << Name;
}

TEST_F(DataBuilderTest, SameSourcesGiveTheSameBytes) {
  BuildArchive(Options("a.kxq"));
  BuildArchive(Options("b.kxq"));
  std::vector<uint8_t> A = ReadFile(Dir / "a.kxq"), B = ReadFile(Dir / "b.kxq");
  // Two missing files would both read as empty and compare equal, so the size is checked first.
  ASSERT_GT(A.size(), 12u);
  EXPECT_EQ(A, B);
}

TEST_F(DataBuilderTest, ListAndExtractReadThroughTheArchive) {
  BuildArchive(Options("a.kxq"));
  std::ostringstream Out;
  // The result is true only if the records read back well; the damaged copy below must give false.
  EXPECT_TRUE(ListArchive(Dir / "a.kxq", Out));
  std::string Text = Out.str();
  EXPECT_NE(Text.find("Frames\t1\t"), std::string::npos) << Text;
  EXPECT_NE(Text.find("2 patterns"), std::string::npos) << Text;
  EXPECT_NE(Text.find("tiny\t3\t"), std::string::npos) << Text;
  EXPECT_NE(Text.find("6 glyphs from 65"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("BAD"), std::string::npos) << Text;

  // Extraction has to give back the unpacked bytes, equal to the source file.
  ExtractRecord(Dir / "a.kxq", "fx.pss", Dir / "out.pss");
  std::vector<uint8_t> X = ReadFile(Dir / "out.pss");
  EXPECT_EQ(std::string(X.begin(), X.end()), TemplateBytes);
  EXPECT_THROW(ExtractRecord(Dir / "a.kxq", "missing", Dir / "none"), TDataError);

  // A damaged record is reported, not passed.
  std::vector<uint8_t> Bytes = ReadFile(Dir / "a.kxq");
  TAssetDb Db;
  Db.SetFileName((Dir / "a.kxq").string());
  // The index is read from the good archive only to learn where record 1, "fx.pss", is stored.
  ASSERT_TRUE(Db.Refresh());
  // Changes one byte just past the record's header. The xor with a nonzero value makes sure the
  // byte really differs, and the index stays whole, so the row can still show key and type.
  Bytes[Db.Records()[1].Offset + AssetDbRecordHeaderSize + 3] ^= 0x55;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // ListArchive opens it.
  std::ofstream((Dir / "bad.kxq"), std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                           std::streamsize(Bytes.size()));
  std::ostringstream Bad;
  EXPECT_FALSE(ListArchive(Dir / "bad.kxq", Bad));
  EXPECT_NE(Bad.str().find("fx.pss\t7\t"), std::string::npos);
  EXPECT_NE(Bad.str().find("BAD"), std::string::npos);
}

// Keys that differ only in case name different records: each row is checked on its own.
TEST_F(DataBuilderTest, ListChecksEachRowsOwnRecord) {
  TAssetDbWriter W;
  ASSERT_TRUE(W.Add("Key", 9, std::vector<uint8_t>(100, 7)));
  // The copied entry keeps type 9 and size 100, so both rows look alike in the index and only the
  // stored bytes tell them apart.
  TRecordInfo Broken = W.Entry(0);
  Broken.Key = "KEY";
  W.AddStored(Broken, std::vector<uint8_t>(20, 0xEE));  // not a zlib stream
  ASSERT_TRUE(W.WriteFile((Dir / "case.kxq").string()));
  std::ostringstream Out;
  EXPECT_FALSE(ListArchive(Dir / "case.kxq", Out));
  const std::string Text = Out.str();
  EXPECT_NE(Text.find("Key\t9\t100\t"), std::string::npos) << Text;
  // The first and the last match being the same place means that no second row is marked.
  EXPECT_EQ(Text.find("\tBAD"), Text.rfind("\tBAD")) << "one bad row: " << Text;
  const size_t Row = Text.find("KEY\t9\t100\t");
  ASSERT_NE(Row, std::string::npos) << Text;
  // Searching from the start and from the KEY row must find the same mark, so none stands before
  // that row. A check that looked records up without regard to case could blame the wrong one.
  EXPECT_EQ(Text.find("\tBAD"), Text.find("\tBAD", Row)) << "the second row is the bad one: " << Text;
}

// One refused manifest; both the parsing table and the layout table use it. Name becomes part of
// the test's name.
struct TBadManifest {
  const char* Name;
  const char* Json;
  const char* Message;  // part of the error text
};

// The files these texts name are not in the fixture's folders, so the expected message has to come
// from parsing, before a source is opened.
const TBadManifest BadManifests[] = {
    {"NotJson", "{\"records\": [", "not valid JSON"},
    {"NoRecords", "{\"files\": []}", "\"records\""},
    {"DuplicateIgnoringCase",
     R"({"records": [{"key": "Bg", "type": 9, "file": "x"}, {"key": "bG", "type": 9, "file": "y"}]})",
     "duplicate key"},
    {"TemplateAsFont", R"({"records": [{"key": "a.pss", "type": 3, "file": "x"}]})", "type 1 or 3"},
    {"UnknownField", R"({"records": [{"key": "a", "type": "image", "source": "a.svg", "colour": 1}]})",
     "unknown field \"colour\""},
    {"MissingKey", R"({"records": [{"type": 9, "file": "x"}]})", "missing field \"key\""},
    {"LeavesItsFolder", R"({"records": [{"key": "a", "type": 9, "file": "../x"}]})", "must not leave"},
    {"BadFormat", R"({"records": [{"key": "a", "type": "image", "source": "a.svg", "format": 11}]})", "0..10"},
    {"BadColour", R"({"records": [{"key": "f", "type": "font", "face": "a.ttf", "size": 9, "fill": "red"}]})",
     "#RRGGBB"},
    {"BadRange", R"({"records": [{"key": "f", "type": "font", "face": "a.ttf", "size": 9, "range": [90, 40]}]})",
     "first <= last"},
    {"UnknownType", R"({"records": [{"key": "a", "type": "sound", "file": "x"}]})", "\"type\" must be"},
};

// Joins the fixture with a table row as parameter, so SetUp runs anew for every row.
class BadManifestTest : public DataBuilderTest, public ::testing::WithParamInterface<TBadManifest> {};

TEST_P(BadManifestTest, IsRefusedWithAMessage) {
  TManifestPaths Paths{Dir / "src", Dir / "gen"};
  try {
    ParseManifest(GetParam().Json, Paths);
    // FAIL leaves the test at once without throwing, so it does not land in the handler below. An
    // exception of another type is not caught here and fails the test.
    FAIL() << "accepted";
  } catch (const TDataError& E) {
    EXPECT_NE(std::string(E.what()).find(GetParam().Message), std::string::npos) << E.what();
  }
}

// googletest needs unique names of letters, digits and underscores here, which limits what a row's
// Name may be.
INSTANTIATE_TEST_SUITE_P(Manifests, BadManifestTest, ::testing::ValuesIn(BadManifests),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Layouts that cannot hold their frames fail when the record is built.
const TBadManifest BadLayouts[] = {
    {"PatternSmallerThanVisible",
     R"({"records": [{"key": "a", "type": "image", "source": "frames.svg", "visible": [8, 8], "pattern": [6, 8]}]})",
     "smaller than the visible size"},
    {"MorePatternsThanFrames",
     R"({"records": [{"key": "a", "type": "image", "source": "frames.svg", "visible": [8, 8], "patterns": 3}]})",
     "holds 2 frames"},
    {"TooFewTextures",
     R"({"records": [{"key": "a", "type": "image", "source": "frames.svg", "visible": [8, 8],
        "texture": [8, 8], "textures": 1}]})",
     "need 2 textures"},
    {"MissingSource", R"({"records": [{"key": "a", "type": "image", "source": "none.svg"}]})", "none.svg"},
    {"MissingFace", R"({"records": [{"key": "f", "type": "font", "face": "NoSuch.ttf", "size": 9}]})",
     "NoSuch.ttf"},
};

class BadLayoutTest : public DataBuilderTest, public ::testing::WithParamInterface<TBadManifest> {};

TEST_P(BadLayoutTest, StopsTheBuild) {
  // Replaces only the manifest; frames.svg stays. Its 16 x 8 picture cut into 8 x 8 frames gives
  // two, so asking for three patterns fails, and so does one 8 x 8 texture for both.
  Dir.WriteFile("src/manifest.json", GetParam().Json);
  try {
    BuildArchive(Options("a.kxq"));
    FAIL() << "built";
  } catch (const TDataError& E) {
    EXPECT_NE(std::string(E.what()).find(GetParam().Message), std::string::npos) << E.what();
  }
  // A failed build must not leave an archive at the output path, where a later step could take it
  // for a good one.
  EXPECT_FALSE(std::filesystem::exists(Dir / "a.kxq"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BadLayoutTest, ::testing::ValuesIn(BadLayouts),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Runs the vegdata program with its output going to a file; returns the exit status.
int RunTool(const std::vector<std::string>& Args, const std::filesystem::path& ErrFile) {
  // The child turns into the program while the parent waits, so the call returns only after the
  // output file is complete.
  pid_t Pid = fork();
  if (Pid == 0) {
    // Done in the child only, so the test's own streams stay as they are. Status 127 stands for a
    // program that could not be started, as in a shell.
    if (!freopen(ErrFile.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
    std::vector<char*> Argv;
    std::string Exe = VEGDATA_EXE;
    Argv.push_back(Exe.data());
    // execv wants writable char pointers, hence the copy. Argv points into Exe and Copy, so
    // neither may change or go away before the call.
    std::vector<std::string> Copy = Args;
    for (auto& A : Copy) Argv.push_back(A.data());
    // execv finds the end of the list by this null pointer.
    Argv.push_back(nullptr);
    execv(Exe.c_str(), Argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers the child
    // inherited from the test program.
    _exit(127);
  }
  int Status = 0;
  waitpid(Pid, &Status, 0);
  // A program ended by a signal has no exit status and gives -1, which differs from every real
  // one.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST_F(DataBuilderTest, ProgramExitsNonZeroWithAMessageOnABadManifest) {
  Dir.WriteFile("src/manifest.json", R"({"records": [{"key": "a", "type": "image"}]})");
  int Rc = RunTool({"build", (Dir / "src/manifest.json").string(), (Dir / "a.kxq").string()}, Dir / "err.txt");
  // A crash or a failed start is nonzero too; the message check below tells a proper refusal from
  // those.
  EXPECT_NE(Rc, 0);
  std::vector<uint8_t> Err = ReadFile(Dir / "err.txt");
  EXPECT_NE(std::string(Err.begin(), Err.end()).find("missing field \"source\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Dir / "a.kxq"));
}

TEST_F(DataBuilderTest, ProgramBuildsAndLists) {
  // The manifest has a "gen:" file, so the build needs the folder given with --gen.
  ASSERT_EQ(RunTool({"build", (Dir / "src/manifest.json").string(), (Dir / "a.kxq").string(), "--gen",
                     (Dir / "gen").string()},
                    Dir / "err.txt"),
            0);
  EXPECT_EQ(RunTool({"list", (Dir / "a.kxq").string()}, Dir / "err.txt"), 0);
  // An archive that does not exist must fail the listing, not show up as an empty one.
  EXPECT_NE(RunTool({"list", (Dir / "none.kxq").string()}, Dir / "err.txt"), 0);
}

}  // namespace

// The archives the build made for the game hold what the start-up, menus and pointer ask for.
struct TGameRecord {
  const char* Archive;
  const char* Key;
  int32_t Type;
  int32_t VisibleW, VisibleH, Patterns;  // 0: not checked
};

const TGameRecord GameRecords[] = {
    {"data.kxq", "cursor", rtImage, 32, 32, 2},
    {"data.kxq", "menufont3", rtFont, 0, 0, 224},
    {"data.kxq", "font_buttons", rtFont, 0, 0, 224},
    {"gdata.kxq", "bg", rtImage, 800, 600, 1},
    {"gdata.kxq", "back", rtImage, 800, 600, 1},
    {"gdata.kxq", "logo_kxqm", rtImage, 128, 64, 1},
    {"gdata.kxq", "fly", rtImage, 0, 0, 1},
    {"gdata.kxq", "logo", rtImage, 512, 256, 1},
    {"gdata.kxq", "logo_zvk", rtImage, 512, 256, 1},
};

// Reads the finished archives under VEG_GAME_DIR, so the game data must be built before this test
// runs.
TEST(GameData, HoldsTheRecordsTheGameLooksUp) {
  TGfxDevice Device;
  ASSERT_TRUE(Device.Initialize());
  for (const TGameRecord& R : GameRecords) {
    SCOPED_TRACE(std::string(R.Archive) + " " + R.Key);
    TAssetDb Db;
    Db.SetFileName(std::string(VEG_GAME_DIR) + "/Data/" + R.Archive);
    Db.SetOpenMode(TOpenModes::opReadOnly);
    ASSERT_TRUE(Db.Refresh());
    int32_t I = Db.IndexOf(R.Key);
    ASSERT_GE(I, 0);
    EXPECT_EQ(Db.RecordType(I), R.Type);
    TCaptureImage Image(&Device);
    TCaptureFonts Fonts(&Device);
    // Loaded points either at Image or at an image owned by a font in Fonts. Both are declared in
    // the loop body and outlive the checks below.
    TGfxImage* Loaded = &Image;
    if (R.Type == rtImage) {
      ASSERT_TRUE(Image.LoadFromAssetDb(R.Key, Db));
    } else {
      TGfxFont* F = Fonts.Add();
      ASSERT_TRUE(F->LoadFromAssetDb(R.Key, Db, TGfxQuality::aqHigh, TAlphaLevel::alFull));
      EXPECT_GT(F->TextWidth("A"), 0.0);
      Loaded = F->Image();
    }
    // Rows with zero sizes, the fonts and "fly", skip this part; the pattern count is compared for
    // every row.
    if (R.VisibleW > 0) {
      EXPECT_EQ(Loaded->VisibleSize().X, R.VisibleW);
      EXPECT_EQ(Loaded->VisibleSize().Y, R.VisibleH);
    }
    EXPECT_EQ(Loaded->PatternCount(), R.Patterns);
  }
}
