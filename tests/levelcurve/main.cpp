// levelcurve: the bot plays every level on easy, normal and hard over seeds, and whole games from
// level 1, and prints the difficulty table and the rules the levels must meet. With --readme the
// table replaces the one between the markers of that file; with --check it must equal that one
// and every rule must hold, or the exit status is 1 (the build's test of the shipped levels). Trials run in worker processes (the
// game keeps its state in globals); each is deterministic by its seed.
//
//   levelcurve [--levels DIR] [--seeds N] [--jobs N] [--level N]... [--difficulty D]... [--no-games]
//              [--no-levels] [--readme FILE] [--check FILE]
//   tuning:    [--reaction SECONDS] [--fps N] [--fire|--speed|--slow SECONDS] [--trials] [--hits]
//              [--trace] [--safety]
//
// --fire, --speed and --slow start every level trial with that power-up running, as when a
// bird's bonus is carried into a level; --trials prints each trial, --hits each hit the farmer
// takes, --trace each decision of the bot; --safety runs the safe-start checks instead.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ToolFiles.h"
#include "bot/BotGame.h"
#include "bot/LevelTrials.h"
#include "bot/SafeStart.h"

namespace {

const std::string TableBegin = "<!-- difficulty table: written by levelcurve -->";
const std::string TableEnd = "<!-- end of difficulty table -->";

int Usage() {
  std::cerr << "usage: levelcurve [--levels DIR] [--seeds N] [--jobs N] [--level N]... [--difficulty D]...\n"
               "                  [--no-games] [--no-levels] [--readme FILE] [--check FILE]\n"
               "                  [--reaction SECONDS] [--fps N]\n"
               "                  [--fire|--speed|--slow SECONDS] [--trials] [--hits] [--trace] [--safety]\n";
  return 2;
}

// Runs every task in a worker process, at most Jobs at once; each returns its lines, which the
// worker leaves in a file of its own for the parent to read once it has ended.
std::vector<std::string> RunAll(const std::vector<std::function<std::string()>>& Tasks, int Jobs) {
  std::vector<std::string> out(Tasks.size());
  std::map<pid_t, std::pair<size_t, std::FILE*>> running;  // pid -> task, its output
  auto reap = [&] {
    int status = 0;
    const pid_t pid = wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::FILE* f = it->second.second;
    std::rewind(f);
    char buf[4096];
    std::string text;
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
      std::cerr << "levelcurve: trial " << it->second.first << " failed\n";
      std::exit(1);
    }
    out[it->second.first] = text;
    running.erase(it);
  };
  for (size_t i = 0; i < Tasks.size(); ++i) {
    while (static_cast<int>(running.size()) >= Jobs) reap();
    std::FILE* f = std::tmpfile();
    if (!f) std::exit(1);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string text = Tasks[i]();
      const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
      _exit(written ? 0 : 1);
    }
    running[pid] = {i, f};
  }
  while (!running.empty()) reap();
  return out;
}

// The file's text and where its table lies between the markers; false if it has none.
bool ReadTable(const std::string& File, std::string& Text, size_t& From, size_t& Count) {
  try {
    Text = ReadSourceFile(File);
  } catch (const TToolFileError& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
  const size_t a = Text.find(TableBegin), b = Text.find(TableEnd);
  if (a == std::string::npos || b == std::string::npos || b < a) {
    std::cerr << File << ": no difficulty table markers\n";
    return false;
  }
  From = a + TableBegin.size();
  Count = b - From;
  return true;
}

std::string TableBlock(const std::string& Table) { return "\n\n" + Table + "\n"; }

bool ReplaceTable(const std::string& File, const std::string& Table) {
  std::string text;
  size_t from = 0, count = 0;
  if (!ReadTable(File, text, from, count)) return false;
  text.replace(from, count, TableBlock(Table));
  try {
    WriteOutputFile(File, text);
  } catch (const TToolFileError& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levelsDir = TLevelSet::DefaultSourceDir().string(), readme, check;
  int32_t seeds = 10;
  int jobs = 4;
  bool games = true, levels = true, trials = false, safety = false;
  TTrialOptions options;
  std::vector<int32_t> onlyLevels, difficulties;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--levels" && more) levelsDir = argv[++i];
    else if (a == "--seeds" && more) seeds = std::atoi(argv[++i]);
    else if (a == "--jobs" && more) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--reaction" && more) options.Reaction = static_cast<float>(std::atof(argv[++i]));
    else if (a == "--fire" && more) options.FireBoost = static_cast<float>(std::atof(argv[++i]));
    else if (a == "--speed" && more) options.Speed = static_cast<float>(std::atof(argv[++i]));
    else if (a == "--slow" && more) options.SlowEnemies = static_cast<float>(std::atof(argv[++i]));
    else if (a == "--fps" && more) options.FrameSeconds = 1.0f / static_cast<float>(std::max(1, std::atoi(argv[++i])));
    else if (a == "--level" && more) onlyLevels.push_back(std::atoi(argv[++i]));
    else if (a == "--difficulty" && more) difficulties.push_back(std::atoi(argv[++i]));
    else if (a == "--readme" && more) readme = argv[++i];
    else if (a == "--check" && more) check = argv[++i];
    else if (a == "--no-games") games = false;
    else if (a == "--no-levels") levels = false;
    else if (a == "--trials") trials = true;
    else if (a == "--hits") trials = options.LogHits = true;
    else if (a == "--safety") safety = true;
    else if (a == "--trace") trials = options.LogHits = options.Trace = true;
    else return Usage();
  }
  if (difficulties.empty()) difficulties = {0, 1, 2};

  // The level set works in a folder of its own.
  levelsDir = std::filesystem::absolute(levelsDir).string();
  for (std::string* file : {&readme, &check})
    if (!file->empty()) *file = std::filesystem::absolute(*file).string();
  TLevelSet set(levelsDir);
  if (onlyLevels.empty()) onlyLevels.assign(set.Levels().begin(), set.Levels().end());
  std::vector<std::function<std::string()>> tasks;
  if (safety) {
    for (int32_t d : difficulties)
      for (int32_t level : onlyLevels)
        for (int32_t s = 0; s < seeds; ++s)
          tasks.push_back([=] {
            std::string out = "safety level " + std::to_string(level) + " difficulty " + std::to_string(d) +
                              " seed " + std::to_string(s) + ":";
            const std::vector<std::string> problems = CheckSafeStarts(level, d, static_cast<uint32_t>(s));
            if (problems.empty()) out += " safe";
            for (const std::string& p : problems) out += "\n  " + p;
            return out;
          });
    for (const std::string& lines : RunAll(tasks, jobs)) std::cout << lines << "\n";
    return 0;
  }
  for (int32_t d : difficulties) {
    if (levels)
      for (int32_t level : onlyLevels)
        for (int32_t s = 0; s < seeds; ++s)
          tasks.push_back([=] { return FormatTrial(PlayLevelTrial(level, d, static_cast<uint32_t>(s), options)); });
    if (games)
      for (int32_t s = 0; s < seeds; ++s)
        tasks.push_back([=] { return FormatTrial(PlayGameTrial(d, static_cast<uint32_t>(s), options)); });
  }
  std::vector<TLevelTrial> levelTrials;
  std::vector<TGameTrial> gameTrials;
  for (const std::string& lines : RunAll(tasks, jobs)) {
    if (trials) std::cout << lines << "\n";
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) ParseTrial(line, levelTrials, gameTrials);
  }
  const std::string table = FormatCurveTable(levelTrials, gameTrials);
  const std::string rules = CheckCurveRules(levelTrials, gameTrials);
  std::cout << table << "\n" << rules;
  if (!readme.empty() && !ReplaceTable(readme, table)) return 1;
  if (!check.empty()) {
    std::string text;
    size_t from = 0, count = 0;
    if (!ReadTable(check, text, from, count)) return 1;
    bool ok = true;
    if (text.compare(from, count, TableBlock(table)) != 0) {
      std::cerr << check << ": its difficulty table is not what the levels measure now; run levelcurve --readme "
                << check << "\n";
      ok = false;
    }
    if (rules.find("FAILS") != std::string::npos) {
      std::cerr << "the levels break a rule of the curve (FAILS above)\n";
      ok = false;
    }
    return ok ? 0 : 1;
  }
  return 0;
}
