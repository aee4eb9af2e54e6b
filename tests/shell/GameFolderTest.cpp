// The real game on a copy of the built game folder with one of its files damaged, in a
// read-only folder, on a full disk, ended by a signal and without a display: every case ends
// in a message or plays, never in a crash.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "frontend/MenuHandlers.h"
#include "harness/GameHarness.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* DeviceFailed = "Failed to initialize device!";

// A copy of the built game: the binary (linked where the file system allows) and its data.
class GameCopy {
 public:
  GameCopy() {
    const fs::path From = VEG_GAME_DIR;
    for (const char* Sub : {"Data", "Sounds", "wdata"}) fs::copy(From / Sub, Dir / Sub, fs::copy_options::recursive);
    std::error_code Ec;
    fs::create_hard_link(From / "veglantis", Binary(), Ec);
    if (Ec) fs::copy_file(From / "veglantis", Binary());
    OpenForOthers(Dir.Path());
  }
  fs::path Binary() const { return Dir / "veglantis"; }
  fs::path operator/(const char* Rel) const { return Dir / Rel; }
  const fs::path& Path() const { return Dir.Path(); }

  // Runs the game headless until it has started and been asked to end by Signals (SIGTERM when
  // none are given); on a full disk no file grows at all.
  TProgramResult Run(TFolderFault Fault = TFolderFault::ffNone, std::vector<int> Signals = {SIGTERM}) const {
    TProgramRun R;
    R.Args = {Binary().string()};
    R.Env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
    R.Fault = Fault;
    R.Folder = Path();
    R.Signals = std::move(Signals);
    return RunProgram(R);
  }

 private:
  TempDir Dir;
};

enum class TDamage : uint8_t { dmMissing, dmEmpty, dmTruncated, dmFolder, dmFifo, dmUnreadable };

struct TDamageRow {
  const char* Name;
  TDamage Damage;
};

const TDamageRow DamageRows[] = {{"Missing", TDamage::dmMissing}, {"Empty", TDamage::dmEmpty},
                                 {"Truncated", TDamage::dmTruncated}, {"Folder", TDamage::dmFolder},
                                 {"Fifo", TDamage::dmFifo},           {"Unreadable", TDamage::dmUnreadable}};

struct TFileRow {
  const char* Name;
  const char* File;
  // What the game does with it damaged: its exit code and a line it writes ("" none asked).
  int ExitCode;
  const char* Says;
  // With the file missing, when that differs.
  int MissingExitCode;
  const char* MissingSays;
};

const TFileRow FileRows[] = {
    {"Archive", "Data/data.kxq", 1, DeviceFailed, 1, DeviceFailed},
    {"SecondArchive", "Data/gdata.kxq", 1, DeviceFailed, 1, DeviceFailed},
    {"ThirdArchive", "Data/data1.kxq", 1, DeviceFailed, 0, ""},  // missing: made afresh
    {"ScreenFile", "Data/gfx.kxq", 0, "the screen file Data/gfx.kxq did not load", 0,
     "the screen file Data/gfx.kxq did not load"},
    {"Song", "Sounds/1.xm", 0, "", 0, "no song Sounds/1.xm"},
    {"Effect", "Sounds/check.wav", 0, "", 0, "no sound Sounds/check.wav"},
};

void PrintTo(const TFileRow& R, std::ostream* Os) { *Os << R.File; }
void PrintTo(const TDamageRow& R, std::ostream* Os) { *Os << R.Name; }

void Damage(const fs::path& File, TDamage D) {
  switch (D) {
    case TDamage::dmMissing:
      fs::remove(File);
      break;
    case TDamage::dmEmpty:
      fs::resize_file(File, 0);
      break;
    case TDamage::dmTruncated:
      fs::resize_file(File, fs::file_size(File) / 2);
      break;
    case TDamage::dmFolder:
      fs::remove(File);
      fs::create_directory(File);
      break;
    case TDamage::dmFifo:
      fs::remove(File);
      ASSERT_EQ(mkfifo(File.c_str(), 0644), 0);
      break;
    case TDamage::dmUnreadable:
      fs::permissions(File, fs::perms::none);
      break;
  }
}

class GameFolderFault : public ::testing::TestWithParam<std::tuple<TFileRow, TDamageRow>> {};

TEST_P(GameFolderFault, GivesAMessageOrPlays) {
  const auto& [Row, Kind] = GetParam();
  GameCopy Game;
  Damage(Game / Row.File, Kind.Damage);
  // Unreadable only for someone else: the game runs as another user where the tests are root.
  const bool Unreadable = Kind.Damage == TDamage::dmUnreadable;
  const TProgramResult R = Game.Run(Unreadable ? TFolderFault::ffReadOnly : TFolderFault::ffNone);
  if (!R.Ran) GTEST_SKIP() << "an unreadable file needs another user here: " << R.Why;
  if (Unreadable && R.ReadOnlyBy == "a read-only mount") GTEST_SKIP() << "root reads every file here";

  EXPECT_EQ(R.KilledBy, 0) << "never a crash: " << R.Output;
  const bool Missing = Kind.Damage == TDamage::dmMissing;
  EXPECT_EQ(R.ExitCode, Missing ? Row.MissingExitCode : Row.ExitCode) << R.Output;
  const std::string Says = Missing ? Row.MissingSays : Row.Says;
  EXPECT_NE(R.Output.find(Says), std::string::npos) << "says \"" << Says << "\": " << R.Output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameFolderFault,
    ::testing::Combine(::testing::ValuesIn(FileRows),
                       ::testing::ValuesIn(DamageRows)),
    [](const auto& Info) { return std::string(std::get<0>(Info.param).Name) + std::get<1>(Info.param).Name; });

// A level is read only when play reaches it, so its rows run on the headless harness, each in a
// child process: there the game can run as another user, for whom a file can be unreadable.
class DamagedLevel : public ::testing::TestWithParam<TDamageRow> {};

TEST_P(DamagedLevel, EndsTheGameLikeAMissingOne) {
  const TDamage D = GetParam().Damage;
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (D == TDamage::dmUnreadable && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(77);
    {
      THarnessOptions O;
      O.Data = THarnessData::hdBuilt;
      O.Create = false;
      GameHarness H(O);
      Damage(H.GameDir() / "Data/level1.map", D);
      H.Create();
      H.Step(1);
      ResetNewGame();
      H.Form().LeaveState(GameState);
      H.Form().EnterState(gsPlaying);
      EXPECT_FALSE(H.Form().GameLevel->Loaded);
      EXPECT_TRUE(H.Form().LevelDone);
      EXPECT_GT(H.StepUntil([] { return GameState == gsEndGame; }, 2000), 0) << "on to the end of the game";
    }
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 77) GTEST_SKIP() << "no other user to run as";
  ASSERT_TRUE(WIFEXITED(Status)) << "the game crashed, signal " << WTERMSIG(Status);
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "see the child's failures above";
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedLevel,
                         ::testing::ValuesIn(DamageRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A program that hangs is killed at its time limit and counts as run, so a test that skips the
// runs its host cannot set up still fails on a hang.
TEST(GameFolder, AHangIsARunThatFails) {
  TProgramRun R;
  R.Args = {"/bin/sleep", "30"};
  R.TimeoutMs = 200;
  const TProgramResult Run = RunProgram(R);
  EXPECT_TRUE(Run.Ran) << Run.Why;
  EXPECT_TRUE(Run.TimedOut);
  EXPECT_EQ(Run.KilledBy, SIGKILL);
}

TEST(GameFolder, AReadOnlyFolderPlays) {
  GameCopy Game;
  const TProgramResult R = Game.Run(TFolderFault::ffReadOnly);
  if (!R.Ran) GTEST_SKIP() << "no read-only folder on this host: " << R.Why;
  EXPECT_EQ(R.KilledBy, 0) << R.Output;
  EXPECT_EQ(R.ExitCode, 0) << "read by " << R.ReadOnlyBy << ": " << R.Output;
  EXPECT_EQ(R.Output.find(DeviceFailed), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("Settings not saved"), std::string::npos) << "the save fails and says so: " << R.Output;
  EXPECT_FALSE(fs::exists(Game / "Config.cfg"));
}

// The first start on a full disk cannot make the third archive; nothing of it stays behind,
// and once there is room the next start makes it and plays.
TEST(GameFolder, AFullDiskAtTheFirstStartBreaksNothing) {
  GameCopy Game;
  fs::remove(Game / "Data/data1.kxq");
  const TProgramResult R = Game.Run(TFolderFault::ffFullDisk);  // not a byte may be written
  ASSERT_TRUE(R.Ran) << R.Why;
  EXPECT_EQ(R.KilledBy, 0) << R.Output;
  EXPECT_EQ(R.ExitCode, 1) << R.Output;
  EXPECT_NE(R.Output.find(DeviceFailed), std::string::npos) << R.Output;
  std::vector<std::string> Data;
  for (const auto& E : fs::directory_iterator(Game / "Data"))
    if (E.path().filename().string().rfind("data1", 0) == 0) Data.push_back(E.path().filename().string());
  EXPECT_TRUE(Data.empty()) << "left behind: " << ::testing::PrintToString(Data);

  const TProgramResult Next = Game.Run();
  EXPECT_EQ(Next.ExitCode, 0) << Next.Output;
  std::ifstream F(Game / "Data/data1.kxq", std::ios::binary);
  const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Bytes, TAssetDbWriter::EmptyArchive());
}

// A closed terminal, a dropped session, Ctrl+\ end the game like SIGTERM: settings saved, exit
// 0. A broken pipe on the way is ignored.
TEST(GameFolder, HangUpAndQuitSaveTheSettings) {
  for (const std::vector<int>& Signals :
       {std::vector<int>{SIGHUP}, {SIGQUIT}, {SIGINT}, {SIGTERM}, {SIGPIPE, SIGHUP}}) {
    SCOPED_TRACE(sigabbrev_np(Signals.back()));
    GameCopy Game;
    const TProgramResult R = Game.Run(TFolderFault::ffNone, Signals);
    EXPECT_EQ(R.KilledBy, 0) << R.Output;
    EXPECT_EQ(R.ExitCode, 0) << R.Output;
    EXPECT_TRUE(fs::is_regular_file(Game / "Config.cfg")) << R.Output;
  }
}

TEST(GameFolder, NoDisplayStopsBeforeTheWindow) {
  GameCopy Game;
  TProgramRun R;
  R.Args = {Game.Binary().string()};
  R.Env = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy"};
  R.TimeoutMs = 30000;
  const TProgramResult Run = RunProgram(R);
  ASSERT_TRUE(Run.Ran) << Run.Why << ": " << Run.Output;
  EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
  EXPECT_NE(Run.Output.find("No display found (is DISPLAY or WAYLAND_DISPLAY set?)"), std::string::npos) << Run.Output;
  EXPECT_FALSE(fs::exists(Game / "Config.cfg")) << "stopped before anything started";
}

}  // namespace
