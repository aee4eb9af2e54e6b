// "Config.cfg": the written lines, reading them back, damaged files and interrupted writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/TextCode.h"
#include "frontend/ConfigFile.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Splits at CR LF. Empty lines are kept, but a final line end adds none: "a\r\n\r\nb\r\n" gives
// "a", "" and "b". A last piece without a line end still counts as a line.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < Text.size()) {
    size_t end = Text.find("\r\n", pos);
    if (end == std::string::npos) end = Text.size();
    out.push_back(Text.substr(pos, end - pos));
    pos = end + 2;
  }
  return out;
}

// The last line gets its line end too, so joining the result of Lines restores a text that ends in
// CR LF.
std::string Join(const std::vector<std::string>& L, const char* Eol = "\r\n") {
  std::string s;
  for (const std::string& l : L) s += l + Eol;
  return s;
}

// Read in binary so that line ends are compared as they lie on disk. A file that can't be opened
// gives an empty string.
std::string ReadAll(const fs::path& P) {
  std::ifstream f(P, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A number line as the file holds it: filled with "%" to a multiple of ten characters and then
// coded, so 12 is coded from "12%%%%%%%%". A number of exactly ten digits gets no filler.
std::string NumberCode(int64_t V) {
  std::string s = std::to_string(V);
  while (s.size() % 10) s += '%';
  return TextCodeEncode(s);
}

// Every value away from its default: both flags flipped, the volume limits, names of every
// length from 0 to 11, a name holding "|", ten profiles and changed keys.
TConfigValues FullValues() {
  TConfigValues v;
  v.FullScreenOn = true;
  v.AntialiasOn = false;
  v.MusicVolume = 0;
  v.SoundVolume = 250;
  v.Country = "New Zealand";
  v.PlayerName = "Ann|score=9";
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t r = 1; r <= 10; ++r) {
      // Name lengths run from 1 (rank 1, difficulty 1) to 12 (rank 10, difficulty 3). The scores
      // all differ, from 4962 down to 4627, so a row read into the wrong place shows up.
      v.HighScores.At(r, hcName, d) = std::string(static_cast<size_t>(r + d - 1), static_cast<char>('a' + r));
      v.HighScores.At(r, hcScore, d) = std::to_string(5000 - 37 * r - d);
    }
  v.ProfileCount = 10;
  v.ProfileIndex = 9;
  // Name i has i letters, which makes the first one empty.
  for (size_t i = 0; i < 10; ++i) v.ProfileNames[i] = std::string(i, static_cast<char>('A' + i));
  v.ProfileNames[3] = "x|y=z";
  // Four different codes, none of them 0: a repeated or zero code would make the reader put the
  // default keys back.
  v.GameKeys[0] = 65;
  v.GameKeys[1] = 68;
  v.GameKeys[2] = 87;
  v.GameKeys[3] = 17;
  return v;
}

// Each test gets a fixture of its own, and with it a new folder.
class ConfigFileTest : public ::testing::Test {
 protected:
  TempDir Dir;
  fs::path File() const { return Dir / "Config.cfg"; }
  // Temporary files of a save still lying in the folder.
  int Leftovers() const {
    // Counts the names that begin with the prefix a save of File() gives its temporary files;
    // rfind from position 0 is a "starts with" test.
    int n = 0;
    for (const auto& E : fs::directory_iterator(Dir.Path()))
      if (E.path().filename().string().rfind(ReplaceTempPrefix(File()), 0) == 0) ++n;
    return n;
  }
  // Reads into default values, so whatever the reader refuses shows up as a default. Damaged text
  // must still count as loaded: false is for a file that can't be read.
  TConfigValues LoadText(const std::string& Text) {
    Dir.WriteFile("Config.cfg", Text);
    TConfigValues v;
    EXPECT_TRUE(LoadConfigFile(File(), v));
    return v;
  }
};

TEST_F(ConfigFileTest, RoundTripKeepsEveryValue) {
  // Ten profiles and none are the two ends of the range. Names beyond the count are not written,
  // so with none they must be emptied here or the comparison would fail.
  for (int32_t profiles : {10, 0}) {
    TConfigValues v = FullValues();
    v.ProfileCount = profiles;
    v.ProfileIndex = profiles ? 9 : 0;
    if (!profiles) v.ProfileNames.fill("");
    ASSERT_TRUE(SaveConfigFile(File(), v));
    const std::string text = ReadAll(File());
    // 68 lines come before the names: two flags, two volumes, country, player, 60 for the high
    // scores, profile count and index. After the names come the key count and four keys, which
    // makes 83 lines with ten profiles and 73 with none.
    EXPECT_EQ(Lines(text).size(), static_cast<size_t>(68 + profiles + 1 + 4));
    TConfigValues back;
    ASSERT_TRUE(LoadConfigFile(File(), back));
    EXPECT_EQ(back, v) << "profiles " << profiles;
    EXPECT_EQ(Leftovers(), 0);
  }
}

// "%" is the filler, and reading strips it from the end of a value without knowing whether it was
// typed or added.
TEST_F(ConfigFileTest, TrailingPercentIsLostByTheFormat) {
  TConfigValues v;
  v.Country = "50%";
  v.PlayerName = "%";
  ASSERT_TRUE(SaveConfigFile(File(), v));
  TConfigValues back;
  ASSERT_TRUE(LoadConfigFile(File(), back));
  EXPECT_EQ(back.Country, "50");
  EXPECT_EQ(back.PlayerName, "");
}

// Pinned to the game's code alphabet: a changed alphabet would make old settings unreadable.
TEST_F(ConfigFileTest, GoldenFile) {
  // In order: the two flags, the two volumes, the country and the player's name.
  const std::vector<std::string> head = {"3ST76CM", "JGHL8E4M", "D7GXKWWM7V229WWM", "DK229WWM7V229WWM",
                                         "WGZQ9WWM", "RMBDEWWM"};
  // Ten pairs of name and score for one difficulty. The default scores are the same for all three,
  // so the block is used three times below.
  const std::vector<std::string> table = {
      "RMBDA4FGZYBB9EGM", "D78XKJ3M", "RMBDA4FGZYBB9EGM", "T78XKWWM", "RMBDA4FGZYBB9EGM", "TK8XKWWM",
      "RMBDA4FGZYBB9EGM", "DE8XKWWM", "RMBDA4FGZYBB9EGM", "D88XKWWM", "RMBDA4FGZYBB9EGM", "DV8XKWWM",
      "RMBDA4FGZYBB9EGM", "DH8XKWWM", "RMBDA4FGZYBB9EGM", "DJ8XKWWM", "RMBDA4FGZYBB9EGM", "DR8XKWWM",
      "RMBDA4FGZYBB9EGM", "D78XKWWM"};
  // Profile count, index, the two names, the key count and four keys.
  const std::vector<std::string> tail = {"DR229WWM7V229WWM", "D7229WWM7V229WWM", "RMBDEWWM7V229WWM",
                                         "RWBL7WWM7V229WWM", "DH229WWM7V229WWM", "DJ429WWM7V229WWM",
                                         "DJE29WWM7V229WWM", "DJEQ9WWM7V229WWM", "DJGQ9WWM7V229WWM"};
  std::vector<std::string> golden = head;
  for (int i = 0; i < 3; ++i) golden.insert(golden.end(), table.begin(), table.end());
  golden.insert(golden.end(), tail.begin(), tail.end());

  TConfigValues v;
  v.FullScreenOn = true;
  v.AntialiasOn = false;
  v.MusicVolume = 120;
  v.SoundVolume = 0;
  v.Country = "NZ";
  v.PlayerName = "Ann";
  v.ProfileCount = 2;
  v.ProfileIndex = 1;
  v.ProfileNames[0] = "Ann";
  v.ProfileNames[1] = "Bob";
  EXPECT_EQ(ConfigFileText(v), Join(golden));

  TConfigValues back;
  // Writing alone would not prove that old files can still be read, so the same text goes the
  // other way too.
  ReadConfigText(Join(golden), back);
  EXPECT_EQ(back, v);
}

// Five characters become eight code characters and ten become 16. A text of four gives seven and
// comes back with an extra byte in front, which the reader has to cope with.
TEST(ConfigCoding, LinesOfEachKind) {
  TConfigValues v;
  v.MusicVolume = 0;
  v.FullScreenOn = false;
  v.AntialiasOn = true;
  const std::vector<std::string> l = Lines(ConfigFileText(v));
  EXPECT_EQ(l[0].size(), 8u);  // "false"
  EXPECT_EQ(TextCodeDecode(l[0]), "false");
  EXPECT_EQ(l[1].size(), 7u);  // "true" decodes with a leading zero byte
  EXPECT_EQ(TextCodeDecode(l[1]), std::string("\0true", 5));
  EXPECT_EQ(l[2].size(), 16u);
  EXPECT_EQ(TextCodeDecode(l[2]), "0%%%%%%%%%");
  EXPECT_EQ(l[4], "");  // empty country: an empty line, not coded
  EXPECT_EQ(l[5], "");
}

// Damage edits the lines in place before they are joined and loaded; Check sees the values read.
// Name ends up in the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TDamageCase {
  const char* Name;
  std::function<void(std::vector<std::string>&)> Damage;
  std::function<void(const TConfigValues&)> Check;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TDamageCase& C, std::ostream* Os) { *Os << C.Name; }

// A valid file of FullValues() (10 profiles), then damaged line by line.
class ConfigDamageTest : public ConfigFileTest, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(ConfigDamageTest, ReadsWhatIsSoundAndKeepsDefaultsForTheRest) {
  std::vector<std::string> lines = Lines(ConfigFileText(FullValues()));
  GetParam().Damage(lines);
  const TConfigValues v = LoadText(Join(lines));
  // These bounds must hold after any damage, before the case's own check. Index 0 is allowed even
  // without profiles, since no index would be valid then.
  EXPECT_GE(v.ProfileCount, 0);
  EXPECT_LE(v.ProfileCount, MaxProfiles);
  EXPECT_TRUE(v.ProfileIndex == 0 || v.ProfileIndex < v.ProfileCount);
  EXPECT_EQ(v.KeyCount, 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_GE(v.GameKeys[static_cast<size_t>(i)], 0);
    EXPECT_LE(v.GameKeys[static_cast<size_t>(i)], 255);
  }
  EXPECT_GE(v.MusicVolume, 0);
  EXPECT_LE(v.MusicVolume, MaxVolume);
  GetParam().Check(v);
}

// At namespace scope, so the lambdas in the table can use both without capturing them.
const TConfigValues Defaults;
const TConfigValues Full = FullValues();

// Line numbers below count from 0: 66 is the profile count, 67 the index, 68.. the names.
const TDamageCase DamageCases[] = {
    {"EndsAfterLine40", [](auto& L) { L.resize(40); },
     [](const TConfigValues& v) {
       EXPECT_TRUE(v.FullScreenOn);
       EXPECT_EQ(v.Country, Full.Country);
       EXPECT_EQ(v.HighScores.At(10, hcName, 1), Full.HighScores.At(10, hcName, 1));
       EXPECT_EQ(v.HighScores.At(7, hcName, 2), Full.HighScores.At(7, hcName, 2));
       EXPECT_EQ(v.HighScores.At(8, hcName, 2), "Anonymous");
       EXPECT_EQ(v.HighScores.At(8, hcScore, 2), "300");
       EXPECT_EQ(v.ProfileCount, 0);
       EXPECT_EQ(v.GameKeys, Defaults.GameKeys);
     }},
    {"EmptyFile", [](auto& L) { L.clear(); }, [](const TConfigValues& v) { EXPECT_EQ(v, Defaults); }},
    {"TwelveProfiles",
     [](auto& L) {
       L[66] = NumberCode(12);
       L.insert(L.begin() + 78, {NumberCode(111), NumberCode(222)});
     },
     [](const TConfigValues& v) {
       EXPECT_EQ(v.ProfileCount, 10);
       EXPECT_EQ(v.ProfileNames, Full.ProfileNames);
       EXPECT_EQ(v.GameKeys[0], 65);  // the keys after the extra names still line up
       EXPECT_EQ(v.GameKeys[3], 17);
     }},
    {"HugeProfileCount", [](auto& L) { L[66] = NumberCode(2000000000); },
     [](const TConfigValues& v) {
       // The count is cut to ten, but the names it announced swallow every line left, the keys
       // among them, so the keys stay at their defaults.
       EXPECT_EQ(v.ProfileCount, 10);
       EXPECT_EQ(v.GameKeys, Defaults.GameKeys);
     }},
    {"NegativeProfileCount", [](auto& L) { L[66] = NumberCode(-3); },
     [](const TConfigValues& v) { EXPECT_EQ(v.ProfileCount, 0); }},
    {"IndexBeyondProfiles",
     [](auto& L) {
       // Only names 0 to 2 stay; the seven after them are removed so that the key count follows
       // directly, as in a file written with three profiles.
       L[66] = NumberCode(3);
       L[67] = NumberCode(7);
       L.erase(L.begin() + 71, L.begin() + 78);
     },
     [](const TConfigValues& v) {
       EXPECT_EQ(v.ProfileCount, 3);
       EXPECT_EQ(v.ProfileIndex, 0);
       EXPECT_EQ(v.ProfileNames[2], Full.ProfileNames[2]);
       EXPECT_EQ(v.ProfileNames[3], "");
       EXPECT_EQ(v.GameKeys[2], 87);
     }},
    {"ThirtyKeys",
     [](auto& L) {
       // 26 codes are added to the four in the file to make up the thirty announced. Only the
       // first four may be taken; the rest of the array stays 0.
       L[78] = NumberCode(30);
       for (int i = 0; i < 26; ++i) L.push_back(NumberCode(40 + i));
     },
     [](const TConfigValues& v) {
       EXPECT_EQ(v.GameKeys[3], 17);
       for (size_t i = 4; i < MaxGameKeys; ++i) EXPECT_EQ(v.GameKeys[i], 0);
     }},
    {"HugeKeyCount", [](auto& L) { L[78] = NumberCode(1000000); },
     [](const TConfigValues& v) { EXPECT_EQ(v.GameKeys[3], 17); }},
    {"KeyOutOfRange", [](auto& L) { L[80] = NumberCode(300); },
     [](const TConfigValues& v) {
       // A code outside 0 to 255 costs only its own key. A code of 0, or one code on two actions,
       // puts all the keys back, as the cases below show.
       EXPECT_EQ(v.GameKeys[1], Defaults.GameKeys[1]);
       EXPECT_EQ(v.GameKeys[2], 87);
     }},
    {"NegativeKey", [](auto& L) { L[79] = NumberCode(-1); },
     [](const TConfigValues& v) { EXPECT_EQ(v.GameKeys[0], Defaults.GameKeys[0]); }},
    {"TwoActionsOnOneKey", [](auto& L) { L[81] = NumberCode(65); },
     [](const TConfigValues& v) { EXPECT_EQ(v.GameKeys, DefaultGameKeys); }},
    {"KeyCodeZero", [](auto& L) { L[80] = NumberCode(0); },
     [](const TConfigValues& v) { EXPECT_EQ(v.GameKeys, DefaultGameKeys); }},
    {"IndexEqualToTheCount",
     [](auto& L) {
       // The boundary: with three profiles the indexes are 0 to 2, so 3 is the first one refused.
       L[66] = NumberCode(3);
       L[67] = NumberCode(3);
       L.erase(L.begin() + 71, L.begin() + 78);
     },
     [](const TConfigValues& v) {
       EXPECT_EQ(v.ProfileCount, 3);
       EXPECT_EQ(v.ProfileIndex, 0);
     }},
    {"VolumeNotANumber", [](auto& L) { L[2] = TextCodeEncode("12x45%%%%%"); },
     [](const TConfigValues& v) {
       // The undamaged file holds 0 here, so 250 is the fallback. The digits before the "x" are
       // not taken as 12.
       EXPECT_EQ(v.MusicVolume, 250);
       EXPECT_EQ(v.SoundVolume, 250);
     }},
    {"VolumeTooLoud", [](auto& L) { L[3] = NumberCode(251); },
     [](const TConfigValues& v) { EXPECT_EQ(v.SoundVolume, 250); }},
    {"VolumeOddLength", [](auto& L) { L[2] = TextCodeEncode("9"); },  // decodes with a zero byte
     [](const TConfigValues& v) { EXPECT_EQ(v.MusicVolume, 250); }},
    {"ScoreNotANumber", [](auto& L) { L[7] = TextCodeEncode("lots%"); },
     [](const TConfigValues& v) {
       // A score that is no number takes its name down with it: the whole row returns to the
       // defaults, while the next row is untouched.
       EXPECT_EQ(v.HighScores.At(1, hcName, 1), "Anonymous");
       EXPECT_EQ(v.HighScores.At(1, hcScore, 1), "1000");
       EXPECT_EQ(v.HighScores.At(2, hcScore, 1), Full.HighScores.At(2, hcScore, 1));
     }},
    {"EmptyHighScoreLines",
     [](auto& L) {
       L[8] = "";
       L[11] = "";
     },
     [](const TConfigValues& v) {
       EXPECT_EQ(v.HighScores.At(2, hcName, 1), "Anonymous");
       EXPECT_EQ(v.HighScores.At(2, hcScore, 1), Full.HighScores.At(2, hcScore, 1));
       EXPECT_EQ(v.HighScores.At(3, hcName, 1), Full.HighScores.At(3, hcName, 1));
       EXPECT_EQ(v.HighScores.At(3, hcScore, 1), "800");
     }},
    {"EmptyFlagLine", [](auto& L) { L[1] = ""; }, [](const TConfigValues& v) { EXPECT_TRUE(v.AntialiasOn); }},
    {"OverlongLine", [](auto& L) { L[4] = std::string(70000, 'K'); },
     [](const TConfigValues& v) {
       // K is a letter of the code, as the golden lines show, but 70000 of them are no country.
       // The line still counts as one, so the player's name after it is read in its place.
       EXPECT_EQ(v.Country, "");
       EXPECT_EQ(v.PlayerName, Full.PlayerName);
     }},
    {"CharactersOutsideTheAlphabet", [](auto& L) { L[2] = "abc-" + L[2] + " !"; },
     [](const TConfigValues& v) { EXPECT_EQ(v.MusicVolume, 0); }},
};

// Makes one test of each row, with the row's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Damaged, ConfigDamageTest, ::testing::ValuesIn(DamageCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ConfigFileTest, LfLineEndsAndBinaryGarbage) {
  EXPECT_EQ(LoadText(Join(Lines(ConfigFileText(Full)), "\n")), Full);
  std::string junk;
  // The same bytes on every run: 7, 138, 13, 144 and so on. As 131 is odd, all 256 values come up
  // before the series repeats, zero bytes and line ends included.
  for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  const TConfigValues v = LoadText(junk);
  EXPECT_LE(v.ProfileCount, MaxProfiles);
  EXPECT_EQ(v.KeyCount, 4);
}

// The upper volume is a value of its own, not a fallback: read over other values it is kept.
TEST(ConfigBounds, TheLoudestVolumeIsKept) {
  TConfigValues v;
  v.MusicVolume = 250;
  v.SoundVolume = 250;
  const std::string text = ConfigFileText(v);
  v.MusicVolume = 100;
  v.SoundVolume = 0;
  ReadConfigText(text, v);
  EXPECT_EQ(v.MusicVolume, 250);
  EXPECT_EQ(v.SoundVolume, 250);
}

// Starts from Full, not from the defaults, so a load that reset the values before failing would be
// noticed.
TEST_F(ConfigFileTest, MissingFileLeavesTheValues) {
  TConfigValues v = Full;
  EXPECT_FALSE(LoadConfigFile(File(), v));
  EXPECT_EQ(v, Full);
}

TEST_F(ConfigFileTest, InterruptedWriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(SaveConfigFile(File(), Full));
  const std::string before = ReadAll(File());
  TConfigValues changed = Full;
  changed.Country = "Elsewhere";
  bool sawTemp = false;
  EXPECT_FALSE(SaveConfigFile(File(), changed, [&](TReplaceStep Step, const fs::path& Temp) {
    // Returning false stops the save. The flag is set afresh on each call, so it ends true only if
    // the last step reported was the written temporary file, holding the whole new text, and no
    // rename followed.
    sawTemp = Step == TReplaceStep::rsWritten && ReadAll(Temp) == ConfigFileText(changed);
    return false;
  }));
  EXPECT_TRUE(sawTemp);
  EXPECT_EQ(ReadAll(File()), before);
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(ConfigFileTest, WriteFailuresReportWithoutThrowing) {
  Dir.MakeDir("Config.cfg");  // the name is taken by a folder: the rename fails
  EXPECT_FALSE(SaveConfigFile(File(), Full));
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_FALSE(SaveConfigFile(Dir / "no-such-folder" / "Config.cfg", Full));
  // A save that fails at the rename has already written its temporary file and must remove it
  // itself.
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(ConfigFileTest, AnExistingFileKeepsItsMode) {
  ASSERT_TRUE(SaveConfigFile(File(), Defaults));
  // The mask can be read only by setting it, so it is put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  // A new file gets the usual mode: with a mask of 022 that is 0644.
  EXPECT_EQ(fs::status(File()).permissions(), static_cast<fs::perms>(0666 & ~mask));
  fs::permissions(File(), static_cast<fs::perms>(0600));
  // The rename puts another file in place of the old one, so the save has to carry the 0600 over.
  ASSERT_TRUE(SaveConfigFile(File(), Full));
  EXPECT_EQ(fs::status(File()).permissions(), static_cast<fs::perms>(0600));
}

// Runs Body in a child process, which ends with it (or earlier, where Body ends it).
pid_t InChild(const std::function<void()>& Body) {
  const pid_t pid = fork();
  if (pid == 0) {
    Body();
    // Unlike exit, this runs no exit handlers or destructors and flushes no output copied from the
    // parent, so the child can't tear down the test's objects or print its messages twice.
    _exit(0);
  }
  // Only the parent gets here, with the child's id, or -1 when the fork failed; callers check that
  // it is above 0.
  return pid;
}

int Wait(pid_t Pid) {
  int status = 0;
  waitpid(Pid, &status, 0);
  return status;
}

// A save killed at each step: the file is whole, old or new, and the next save clears what the
// killed one left behind.
TEST_F(ConfigFileTest, ASaveKilledAtEachStepLeavesTheOldOrTheNewFile) {
  struct TRow {
    TReplaceStep KilledAt;
    bool NewFile;
    int Leftover;
  };
  // Killed after writing, the save leaves the old file and one temporary file; killed after the
  // rename, it leaves the new file and nothing else.
  for (const TRow Row : {TRow{TReplaceStep::rsWritten, false, 1}, TRow{TReplaceStep::rsRenamed, true, 0}}) {
    ASSERT_TRUE(SaveConfigFile(File(), Defaults));
    const pid_t child = InChild([&] {
      SaveConfigFile(File(), Full, [&](TReplaceStep Step, const fs::path&) {
        // Ends the process inside the save, so none of the save's own tidying up can run.
        if (Step == Row.KilledAt) _exit(0);
        return true;
      });
    });
    ASSERT_GT(child, 0);
    Wait(child);
    EXPECT_EQ(ReadAll(File()), ConfigFileText(Row.NewFile ? Full : Defaults));
    EXPECT_EQ(Leftovers(), Row.Leftover);
    TConfigValues next = Full;
    next.Country = "Next";
    ASSERT_TRUE(SaveConfigFile(File(), next));
    EXPECT_EQ(Leftovers(), 0);
  }
}

// Two copies of the game saving in a loop while a third reads: every read is one writer's whole
// file, never an empty or a mixed one, and the last save wins.
TEST_F(ConfigFileTest, TwoSaversAndAReaderNeverMeetATornFile) {
  // Without profiles this text is ten lines shorter, so a mixture of the two, or one cut short,
  // matches neither.
  TConfigValues other = Full;
  other.Country = "Elsewhere";
  other.ProfileCount = 0;
  const std::string a = ConfigFileText(Full), b = ConfigFileText(other);
  ASSERT_TRUE(SaveConfigFile(File(), Full));
  constexpr int Saves = 200;
  auto Saver = [&](const TConfigValues& V) {
    return InChild([&] {
      int failed = 0;
      // A save clears up what dead ones left, but must spare the temporary file the other copy is
      // still writing; losing it would make that copy's save fail and be counted here.
      for (int i = 0; i < Saves; ++i) failed += SaveConfigFile(File(), V) ? 0 : 1;
      _exit(failed == 0 ? 0 : 1);
    });
  };
  pid_t savers[2] = {Saver(Full), Saver(other)};
  ASSERT_GT(savers[0], 0);
  ASSERT_GT(savers[1], 0);
  int status[2] = {-1, -1};
  int reads = 0, torn = 0;
  // Reads go on until both children have ended. WNOHANG keeps the wait from blocking, and an id is
  // set to 0 once collected, because waitpid would take 0 to mean any child of the group.
  while (savers[0] > 0 || savers[1] > 0) {
    const std::string seen = ReadAll(File());
    ++reads;
    if (seen != a && seen != b) ++torn;
    for (int i = 0; i < 2; ++i)
      if (savers[i] > 0 && waitpid(savers[i], &status[i], WNOHANG) == savers[i]) savers[i] = 0;
  }
  // A status of 0 means a normal exit with code 0, so a child that crashed fails here too. The
  // starting -1 can't pass for success.
  EXPECT_EQ(status[0], 0) << "every save of the first copy succeeded";
  EXPECT_EQ(status[1], 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const std::string last = ReadAll(File());
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(ConfigFileTest, GameValuesGoThroughConfigCfgInTheGameFolder) {
  Dir.Enter();
  ResetGameGlobals();
  THighScoreTable scores;
  DefaultHighScores(scores);
  TProfileNames names;
  ApplyConfig(Full, scores, names);
  ASSERT_TRUE(SaveConfig(scores, names));
  EXPECT_TRUE(fs::exists(Dir / "Config.cfg"));

  // Clears what ApplyConfig set. Without this, the values could match at the end even if the load
  // had read nothing.
  ResetGameGlobals();
  THighScoreTable scores2;
  DefaultHighScores(scores2);
  TProfileNames names2;
  LoadConfig(scores2, names2);
  EXPECT_EQ(GatherConfig(scores2, names2), Full);
  // The globals outlive the test, so they are reset once more for the tests after it.
  ResetGameGlobals();
  Dir.Leave();
}

}  // namespace
