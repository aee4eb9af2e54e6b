/*
 * Turns a target into one argument for the desktop's handler and starts that program with it.
 * ArgumentFor makes the whole decision: a web URL passes unchanged, a shortcut file is replaced by
 * the link it holds, another existing path becomes absolute, and an empty string means refusal.
 * Open spawns only on a non-empty result, then collects the child either on a detached thread or
 * before returning.
 */
#include "platform/ShellOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/GamePath.h"
#include "platform/HttpClient.h"
#include "platform/RegularFile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A shortcut is a few lines.
constexpr uint64_t MaxShortcutBytes = 64 * 1024;

std::string Trim(const std::string& S) {
  const size_t a = S.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = S.find_last_not_of(" \t\r\n");
  return S.substr(a, b - a + 1);
}

std::string Lower(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

bool HasScheme(const std::string& S) {
  // "name:" with a scheme-like name, as in "http:", "file:", "javascript:"; not a drive or path.
  const size_t colon = S.find(':');
  // In "C:" the colon stands at index 1, so a drive is no scheme; in "http:" it stands at 4 and
  // the letters before it are checked.
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = S[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                                 c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ParseInternetShortcut(const std::string& Text, std::string& Url) {
  std::istringstream in(Text);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      // The whole trimmed line is compared, in any letter case; any other header ends the section,
      // so a URL key there is ignored.
      inSection = Lower(line) == "[internetshortcut]";
      continue;
    }
    if (!inSection) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (Lower(Trim(line.substr(0, eq))) == "url") {
      // The first URL key decides, even with an empty value. Only the first '=' splits the line:
      // "URL = x?a=1" gives "x?a=1".
      Url = Trim(line.substr(eq + 1));
      return !Url.empty();
    }
  }
  return false;
}

XdgShellOpener::XdgShellOpener(std::string Program, bool Detach) : FProgram(std::move(Program)), FDetach(Detach) {}

std::string XdgShellOpener::ArgumentFor(const std::string& Target) const {
  if (Target.empty()) return {};
  // A name that looks like a scheme is never looked up as a file, so "notes:1" is refused even if
  // such a file exists.
  if (HasScheme(Target)) return IsWebUrl(Target) ? Target : std::string();
  std::error_code ec;
  const fs::path path = ResolveGamePath(Target);
  if (!fs::exists(path, ec)) return {};
  if (Lower(path.extension().string()) == ".url" && fs::is_regular_file(path, ec)) {
    // Desktop handlers cannot read Windows shortcuts: open the link inside, if it is a web one.
    std::string text, url;
    if (!ReadRegularFile(path.string(), MaxShortcutBytes, text)) return {};
    if (!ParseInternetShortcut(text, url) || !IsWebUrl(url)) return {};
    return url;
  }
  // Absolute, so that no file name can be taken for an option.
  return fs::absolute(path, ec).string();
}

bool XdgShellOpener::Open(const std::string& Target) {
  const std::string arg = ArgumentFor(Target);
  if (arg.empty()) {
    std::fprintf(stderr, "Not opened (not a web link or an existing file): %s\n", Target.c_str());
    return false;
  }
  std::string program = FProgram;
  // The argument list needs writable pointers and a closing null; program is a local copy because
  // FProgram must stay unchanged.
  char* argv[] = {program.data(), const_cast<char*>(arg.c_str()), nullptr};
  pid_t pid = 0;
  // Zero means the child was started, not that the handler succeeded: its exit status is dropped
  // and Open still returns true.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "Cannot start %s\n", program.c_str());
    return false;
  }
  if (FDetach) {
    // Reap it whenever it ends, without making the game wait or touching SIGCHLD.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } else {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return true;
}
