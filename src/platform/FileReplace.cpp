/*
 * Writes a sibling temporary and renames it over the target, in an order that matters: data is
 * flushed and the descriptor closed before the rename, and the folder is flushed after it. Once
 * the temporary is open, a flag and a saved errno carry a failed step to one branch that unlinks
 * it.
 */
#include "platform/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A bare name such as "a.dat" has an empty parent, which opendir and open would refuse.
fs::path FolderOf(const fs::path& Path) {
  fs::path dir = Path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

std::string Failure(const fs::path& Path, const char* What, int Error) {
  return Path.string() + ": " + What + ": " + std::strerror(Error);
}

// A leftover is ours when its name carries the pid of a process that no longer runs.
void RemoveStaleTemps(const fs::path& Dir, const std::string& Prefix) {
  DIR* d = ::opendir(Dir.c_str());
  if (!d) return;
  // Names are gathered first and unlinked after closedir, so the folder does not change while it
  // is being read.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0) continue;
    const std::string_view rest = name.substr(Prefix.size());
    pid_t pid = 0;
    const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // The pid must end at a dot, as in "123.Ab12Cd". Zero and negative values are skipped because
    // kill would take them as process groups.
    if (ec != std::errc() || p == rest.data() || *p != '.' || pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone
    // marks a leftover.
    if (::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(name);
  }
  ::closedir(d);
  for (const std::string& name : stale) ::unlink((Dir / name).c_str());
}

mode_t ModeFor(const fs::path& Path) {
  struct stat st;
  if (::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  // umask reveals the mask only by replacing it, so the next call puts it back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int Fd, std::string_view Data) {
  while (!Data.empty()) {
    const ssize_t n = ::write(Fd, Data.data(), Data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the data; the loop goes on with the rest.
    Data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void SyncFolder(const fs::path& Dir) {
  const int fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ReplaceTempPrefix(const fs::path& Path) { return Path.filename().string() + ".tmp."; }

bool ReplaceFile(const fs::path& Path, std::string_view Data, std::string& Error, const TReplaceHook& Hook) {
  Error.clear();
  try {
    const fs::path dir = FolderOf(Path);
    const std::string prefix = ReplaceTempPrefix(Path);
    RemoveStaleTemps(dir, prefix);

    // mkostemp overwrites the six X characters in place, so the name must be a writable string.
    std::string name = (dir / (prefix + std::to_string(::getpid()) + ".XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      Error = Failure(Path, "cannot be written (no new file in its folder)", errno);
      return false;
    }
    const fs::path temp = name;
    ::fchmod(fd, ModeFor(Path));
    bool ok = WriteAll(fd, Data);
    // Saved at once, since the later calls may change errno; it is used only when ok is false.
    int error = errno;
    if (ok && ::fsync(fd) != 0) {
      ok = false;
      error = errno;
    }
    // A close can still report a failed write, but an earlier error takes precedence.
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) {
      Error = Failure(Path, "cannot be written", error);
    } else if (Hook && !Hook(TReplaceStep::rsWritten, temp)) {
      ok = false;
      Error = Path.string() + ": the replacement was abandoned";
    } else if (::rename(temp.c_str(), Path.c_str()) != 0) {
      ok = false;
      Error = Failure(Path, "cannot be replaced", errno);
    }
    if (!ok) {
      ::unlink(temp.c_str());
      return false;
    }
    // The target is already replaced, so the hook's answer no longer matters.
    if (Hook) Hook(TReplaceStep::rsRenamed, temp);
    SyncFolder(dir);
    return true;
  } catch (const std::exception& E) {
    Error = Path.string() + ": " + E.what();
    return false;
  }
}
