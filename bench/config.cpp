// "Config.cfg" of a full game (ten profiles, three full tables): writing it safely (temporary
// file, flush to disc, rename) and reading it back, and the coding alone in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontend/ConfigFile.h"

namespace fs = std::filesystem;

namespace {

// Four benchmarks time the same filled settings, two through a real file in a folder that lives
// for one benchmark call, two through a string in memory. Each prepares its input before the timed
// loop, so filling the values is not measured. The load and read loops start every pass from a
// fresh TConfigValues.
TConfigValues FullConfig() {
  TConfigValues v;
  v.FullScreenOn = true;
  v.Country = "New Zealand";
  v.PlayerName = "Farmer Jo";
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t r = 1; r <= 10; ++r) {
      v.HighScores.At(r, hcName, d) = "Player number " + std::to_string(r);
      // Scores fall with the row: row 1 holds 99000, row 10 holds 90000.
      v.HighScores.At(r, hcScore, d) = std::to_string(100000 - 1000 * r);
    }
  v.ProfileCount = 10;
  // Indexes count from 0, so 4 selects "Profile 4" and must stay below ProfileCount.
  v.ProfileIndex = 4;
  for (size_t i = 0; i < 10; ++i) v.ProfileNames[i] = "Profile " + std::to_string(i);
  return v;
}

struct TBenchFolder {
  // The process id keeps benchmark processes running at once out of each other's folder.
  fs::path Dir = fs::temp_directory_path() / ("veg-bench-config-" + std::to_string(::getpid()));
  TBenchFolder() { fs::create_directories(Dir); }
  ~TBenchFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  fs::path File() const { return Dir / "Config.cfg"; }
};

void BM_SaveConfig(benchmark::State& State) {
  TBenchFolder folder;
  const TConfigValues v = FullConfig();
  for (auto _ : State) benchmark::DoNotOptimize(SaveConfigFile(folder.File(), v));
}
BENCHMARK(BM_SaveConfig);

void BM_LoadConfig(benchmark::State& State) {
  TBenchFolder folder;
  SaveConfigFile(folder.File(), FullConfig());
  for (auto _ : State) {
    TConfigValues v;
    benchmark::DoNotOptimize(LoadConfigFile(folder.File(), v));
  }
}
BENCHMARK(BM_LoadConfig);

void BM_ConfigTextWrite(benchmark::State& State) {
  const TConfigValues v = FullConfig();
  for (auto _ : State) benchmark::DoNotOptimize(ConfigFileText(v));
}
BENCHMARK(BM_ConfigTextWrite);

void BM_ConfigTextRead(benchmark::State& State) {
  const std::string text = ConfigFileText(FullConfig());
  for (auto _ : State) {
    TConfigValues v;
    ReadConfigText(text, v);
    benchmark::DoNotOptimize(v.ProfileCount);
  }
}
BENCHMARK(BM_ConfigTextRead);

}  // namespace
