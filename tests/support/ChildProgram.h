// Runs a program (the game, a data tool) in a child process as a player's machine might run it:
// its output captured, signals sent once it has set up its own handling of them, and
// optionally under a fault of the folder it writes to.
//
// A full disk is a file-size limit (RLIMIT_FSIZE): every write past DiskBytes fails as on a
// full disk, for root too. A read-only folder is the issue's own case where it can be had: as
// root the program runs as an unprivileged user (nobody) and the folder stays owned by root;
// where that user cannot reach the program, a read-only bind mount in a private mount
// namespace; as an ordinary user the folder's write bits are taken away.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class TFolderFault : uint8_t { ffNone, ffFullDisk, ffReadOnly };

struct TProgramRun {
  std::vector<std::string> Args;  // the program first
  std::vector<std::string> Env;   // "NAME=VALUE" sets, "NAME" alone removes
  TFolderFault Fault = TFolderFault::ffNone;
  std::filesystem::path Folder;  // ffReadOnly: the folder the program may not write to
  uint64_t DiskBytes = 0;        // ffFullDisk: no file grows beyond this
  std::vector<int> Signals;      // sent in turn, each once the program catches or ignores it
  int TimeoutMs = 120000;        // then it is killed
};

struct TProgramResult {
  bool Ran = false;  // false: the fault cannot be had on this host (Why says why)
  std::string Why;
  int ExitCode = -1;   // when it exited by itself
  int KilledBy = 0;    // the signal that ended it; 0 when it exited
  bool TimedOut = false;  // it ran past TimeoutMs and was killed (KilledBy SIGKILL)
  std::string Output;  // stdout and stderr, interleaved
  std::string ReadOnlyBy;  // ffReadOnly: "another user", "a read-only mount" or "the folder's mode"
};

TProgramResult RunProgram(const TProgramRun& Run);

// Makes Dir and everything in it readable by others (folders enterable), so that an
// unprivileged user can reach what a test put there: temporary folders are their owner's only.
void OpenForOthers(const std::filesystem::path& Dir);
