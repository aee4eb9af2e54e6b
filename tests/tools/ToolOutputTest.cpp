// The data tools as a build runs them: on a full disk or a read-only output folder they fail
// with a message naming the output and leave the old file as it was, with nothing half-written
// beside it; a fault in a source is reported with the source's file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The rows below read their sources from Src and the shipped archives from Game. Neither folder is
// the one put under a fault, so a failure can only come from the output side.
const std::string Src = VEG_SOURCE_DIR;
const std::string Game = VEG_GAME_DIR;

// Reads in binary so the bytes compare exactly. A file that can't be opened gives an empty string,
// so a tool that deleted the old file fails the comparison with "the old file" just as one that
// overwrote it does.
std::string ReadAll(const fs::path& P) {
  std::ifstream f(P, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// One tool with the command that makes it write Output. The test uses Output three times: to plant
// the old file, to look for its path in the message and to tell it from leftovers. It must
// therefore be a name the command really writes.
struct TToolRow {
  const char* Name;
  const char* Output;  // relative to the output folder
  // The command line, given the temporary folder (sources there) and the output folder.
  std::function<std::vector<std::string>(const fs::path& Dir, const fs::path& Out)> Args;
};

const TToolRow ToolRows[] = {
    {"screenc", "gfx.kxq",
     [](const fs::path&, const fs::path& Out) {
       // The two archives are inputs and stay in the game folder; only the path after -o lies in
       // the faulty folder.
       return std::vector<std::string>{SCREENC_EXE,   "compile", "--archive", Game + "/Data/data.kxq", "--archive",
                                       Game + "/Data/gdata.kxq", "-o", (Out / "gfx.kxq").string(),
                                       Src + "/data-src/screens/mainmenu.json"};
     }},
    {"psscompile", "fx.pss",
     [](const fs::path&, const fs::path& Out) {
       return std::vector<std::string>{PSSCOMPILE_EXE, Src + "/data-src/particles/bonus_dead.json",
                                       (Out / "fx.pss").string()};
     }},
    {"levelc", "level1.map",
     [](const fs::path&, const fs::path& Out) {
       return std::vector<std::string>{LEVELC_EXE, "build", Src + "/data-src/levels/level1.lvl",
                                       (Out / "level1.map").string()};
     }},
    {"vegdata", "a.kxq",
     [](const fs::path& Dir, const fs::path& Out) {
       // The one row that uses Dir: the test itself writes manifest.json there, with a single
       // record that takes its 4096 bytes from blob.bin.
       return std::vector<std::string>{VEGDATA_EXE, "build", (Dir / "manifest.json").string(), (Out / "a.kxq").string()};
     }},
    {"soundgen", "check.wav",
     [](const fs::path&, const fs::path& Out) { return std::vector<std::string>{SOUNDGEN_EXE, Out.string()}; }},
};

// Name goes into the test's name and the skip message, Fault to the program runner.
struct TFaultRow {
  const char* Name;
  TFolderFault Fault;
};

// GoogleTest finds these by argument type, so they must stay in the namespace of the rows. Without
// them a failing test would print its parameter as raw bytes.
void PrintTo(const TToolRow& R, std::ostream* Os) { *Os << R.Name; }
void PrintTo(const TFaultRow& R, std::ostream* Os) { *Os << R.Name; }

class ToolOutput : public ::testing::TestWithParam<std::tuple<TToolRow, TFaultRow>> {};

// The old file is planted before the run starts, so the fault meets an existing output. Afterwards
// three things are checked: the tool reported failure, the old content is intact, and nothing else
// lies in the folder.
TEST_P(ToolOutput, FailsWithoutLeavingHalfAFile) {
  const auto& [Tool, Fault] = GetParam();
  TempDir Dir;
  Dir.WriteFile("manifest.json", R"({"records": [{"key": "blob", "type": 9, "file": "blob.bin"}]})");
  Dir.WriteFile("blob.bin", std::string(4096, 'b'));
  Dir.WriteFile(std::string("out/") + Tool.Output, "the old file");
  OpenForOthers(Dir.Path());
  const fs::path Out = Dir / "out";

  TProgramRun Run;
  Run.Args = Tool.Args(Dir.Path(), Out);
  Run.Fault = Fault.Fault;
  Run.Folder = Out;
  Run.DiskBytes = 64;  // every output is larger
  const TProgramResult R = RunProgram(Run);
  // A host that can't set up the fault skips the row, since nothing was learnt about the tool.
  if (!R.Ran) GTEST_SKIP() << "no " << Fault.Name << " on this host: " << R.Why;

  // Checked apart from the exit code, so that a tool that crashed on the failed write doesn't pass
  // as one that refused properly.
  EXPECT_EQ(R.KilledBy, 0) << R.Output;
  EXPECT_NE(R.ExitCode, 0) << R.Output;
  // Looks for the whole path, not just the file name.
  EXPECT_NE(R.Output.find((Out / Tool.Output).string()), std::string::npos) << "names the output: " << R.Output;
  EXPECT_EQ(ReadAll(Out / Tool.Output), "the old file");
  // Collects every other entry, so a temporary file under any name shows up. For a tool that is
  // given a folder instead of a file, this catches further outputs too.
  std::vector<std::string> Left;
  for (const auto& E : fs::directory_iterator(Out))
    if (E.path().filename() != Tool.Output) Left.push_back(E.path().filename().string());
  EXPECT_TRUE(Left.empty()) << "left behind: " << ::testing::PrintToString(Left);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolOutput,
                         ::testing::Combine(::testing::ValuesIn(ToolRows),
                                            ::testing::Values(TFaultRow{"FullDisk", TFolderFault::ffFullDisk},
                                                              TFaultRow{"ReadOnlyFolder", TFolderFault::ffReadOnly})),
                         [](const auto& Info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. Joining both names gives, for example, screencFullDisk.
                           return std::string(std::get<0>(Info.param).Name) + std::get<1>(Info.param).Name;
                         });

// One faulty source and the complaint it must draw. The text is written to File in a fresh folder,
// and Where is joined directly to that path, as in screen.json:4: for the first row.
struct TSourceRow {
  const char* Name;
  const char* File;
  std::string Text;
  std::function<std::vector<std::string>(const fs::path& Source, const fs::path& Out)> Args;
  const char* Where;  // ":<line>: " expected after the source's name
  const char* What;
};

const TSourceRow SourceRows[] = {
    {"ScreenProperty", "screen.json", "{\n  \"class\": \"TGuiForm\",\n  \"properties\": {\n    \"Wobble\": 1\n  }\n}\n",
     [](const fs::path& S, const fs::path& Out) {
       // No archive is passed here: these faults must be found from the source alone.
       return std::vector<std::string>{SCREENC_EXE, "compile", "-o", (Out / "gfx.kxq").string(), S.string()};
     },
     ":4: ", "no such property"},
    {"ScreenChildClass", "screen.json",
     "[\n  {\"class\": \"TGuiForm\"},\n  {\"class\": \"TGuiForm\",\n   \"children\": [\n     {\"class\": \"TGuiNone\"}]}\n]\n",
     [](const fs::path& S, const fs::path& Out) {
       return std::vector<std::string>{SCREENC_EXE, "compile", "-o", (Out / "gfx.kxq").string(), S.string()};
     },
     ":5: ", "unknown control class"},
    {"ScreenNotJson", "screen.json", "{\n  \"class\": \n",
     [](const fs::path& S, const fs::path& Out) {
       return std::vector<std::string>{SCREENC_EXE, "compile", "-o", (Out / "gfx.kxq").string(), S.string()};
     },
     ": ", "line 3"},
    {"TemplateField", "fx.json", "{\n  \"EmitRate\": 20,\n\n  \"SystemLife\": \"long\"\n}\n",
     [](const fs::path& S, const fs::path& Out) {
       return std::vector<std::string>{PSSCOMPILE_EXE, S.string(), (Out / "fx.pss").string()};
     },
     ":4: ", "SystemLife"},
    {"ManifestRecord", "manifest.json",
     "{\"records\": [\n  {\"key\": \"a\", \"type\": 9, \"file\": \"a.bin\"},\n  {\"key\": \"b\", \"type\": 9}\n]}\n",
     [](const fs::path& S, const fs::path& Out) {
       return std::vector<std::string>{VEGDATA_EXE, "build", S.string(), (Out / "a.kxq").string()};
     },
     ":3: ", "missing field \"file\""},
    {"ManifestMissingSource", "manifest.json",
     "{\"records\": [\n\n  {\"key\": \"a\", \"type\": 9, \"file\": \"none.bin\"}\n]}\n",
     [](const fs::path& S, const fs::path& Out) {
       // The line named is that of the record in the manifest, since the absent none.bin has no
       // line to point at.
       return std::vector<std::string>{VEGDATA_EXE, "build", S.string(), (Out / "a.kxq").string()};
     },
     ":3: ", "none.bin"},
    {"LevelLine", "level.lvl", "title Test\nsize 10 x\n",
     [](const fs::path& S, const fs::path& Out) {
       return std::vector<std::string>{LEVELC_EXE, "build", S.string(), (Out / "level.map").string()};
     },
     ":2: ", ""},
};

void PrintTo(const TSourceRow& R, std::ostream* Os) { *Os << R.Name; }

class ToolSource : public ::testing::TestWithParam<TSourceRow> {};

// Runs a tool on a broken source with no fault set on the folder, so every complaint has to come
// from the source's content.
TEST_P(ToolSource, AFaultNamesTheFileAndLine) {
  const TSourceRow& Row = GetParam();
  TempDir Dir;
  Dir.WriteFile(Row.File, Row.Text);
  Dir.MakeDir("out");
  TProgramRun Run;
  Run.Args = Row.Args(Dir / Row.File, Dir / "out");
  const TProgramResult R = RunProgram(Run);
  ASSERT_TRUE(R.Ran) << R.Why;
  // Stricter than the non-zero check above: exactly 1, which keeps other exit codes from passing
  // as a reported fault.
  EXPECT_EQ(R.ExitCode, 1) << R.Output;
  EXPECT_NE(R.Output.find((Dir / Row.File).string() + Row.Where), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find(Row.What), std::string::npos) << R.Output;
  // The folder was created empty, so even a leftover temporary file fails this.
  EXPECT_TRUE(fs::is_empty(Dir / "out")) << "no output from a faulty source";
}

INSTANTIATE_TEST_SUITE_P(Sources, ToolSource, ::testing::ValuesIn(SourceRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
