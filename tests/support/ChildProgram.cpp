/*
 * Forks and execs a program, gathers its output and how it ended, and can impose a folder fault on
 * it. RunProgram changes the environment of the calling process, chooses how to impose the fault,
 * calls RunOnce and then puts the environment back, so no other thread may use the environment
 * meanwhile. RunOnce forks; StartChild finishes the setup in the child, while the parent loops
 * over the pipe, the child's state, the signals and the deadline. Setup failures come back as
 * reserved exit codes, which RunOnce turns into Ran and Why.
 */
#include "support/ChildProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;
// Exit codes of a child that did not get as far as the program.
constexpr int CannotSetUp = 124;
// Used only when execve fails with EACCES, as when the other user cannot reach the program; other
// exec errors give 127, which still counts as Ran.
constexpr int CannotStart = 125;

enum class TReadOnlyWay : uint8_t { rwNone, rwOtherUser, rwBindMount, rwModeBits };

// Whether the process has set up its own handling of Signal: caught or ignored (its masks in
// /proc).
bool Handles(pid_t Pid, int Signal) {
  // If the process is gone, the file does not open, the mask stays 0 and the answer is false.
  std::ifstream f("/proc/" + std::to_string(Pid) + "/status");
  std::string line;
  uint64_t mask = 0;
  while (std::getline(f, line))
    if (line.rfind("SigCgt:", 0) == 0 || line.rfind("SigIgn:", 0) == 0) mask |= std::strtoull(line.c_str() + 7, nullptr, 16);
  // Signal 1 is bit 0 of the mask, so SIGTERM (15) is bit 14, 0x4000.
  return (mask >> (Signal - 1)) & 1;
}

// The order matters: a mount namespace of its own, then private propagation so the host never sees
// the mount, then the folder bound onto itself. Read-only takes a second, remounting call, because
// a first bind mount ignores that flag.
bool ReadOnlyBindMount(const fs::path& Folder) {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(Folder.c_str(), Folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, Folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(const TProgramRun& Run, TReadOnlyWay Way, char* const* Argv, int OutFd) {
  dup2(OutFd, 1);
  dup2(OutFd, 2);
  close(OutFd);
  const int null = open("/dev/null", O_RDONLY);
  if (null >= 0) dup2(null, 0);
  // The parent's test runner may block or ignore signals; the program starts from the defaults.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals would stay ignored across exec, so resetting the mask alone is not enough. The
  // calls for SIGKILL and SIGSTOP fail without effect.
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  // Must follow the loop above, which would set SIGXFSZ back to its default; both the ignored
  // signal and the limit survive exec.
  if (Run.Fault == TFolderFault::ffFullDisk) {
    const rlimit limit{Run.DiskBytes, Run.DiskBytes};
    // A write past the limit then fails with EFBIG instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(CannotSetUp);
  }
  if (Way == TReadOnlyWay::rwBindMount && !ReadOnlyBindMount(Run.Folder)) _exit(CannotSetUp);
  // Groups go first: once setuid has given up root, the process may no longer change them.
  if (Way == TReadOnlyWay::rwOtherUser && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
    _exit(CannotSetUp);
  execve(Argv[0], Argv, environ);
  // _exit rather than exit, so the child neither runs the parent's exit handlers nor flushes its
  // copied stdio buffers.
  _exit(errno == EACCES ? CannotStart : 127);
}

TProgramResult RunOnce(const TProgramRun& Run, TReadOnlyWay Way) {
  TProgramResult r;
  // Built before the fork, since allocating in the child would not be async-signal-safe. The
  // pointers in argv refer to args, which must not change after this.
  std::vector<std::string> args = Run.Args;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    r.Why = "no pipe";
    return r;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // Keep the write end across exec.
    const int out = dup(pipeFds[1]);
    StartChild(Run, Way, argv.data(), out);
  }
  // While the parent held its own write end, read could never report the end of the output.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    r.Why = "no child process";
    return r;
  }
  // Lets the read loop below stop when the pipe is empty, so that signals and the deadline still
  // get their turn.
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Run.TimeoutMs);
  size_t signalled = 0;
  bool open = true;
  int status = 0;
  for (;;) {
    while (open) {
      char buf[4096];
      const ssize_t n = read(pipeFds[0], buf, sizeof buf);
      if (n > 0) r.Output.append(buf, static_cast<size_t>(n));
      if (n == 0) open = false;  // every writer has gone
      if (n <= 0) break;
    }
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid && !open) break;
    // At most one signal goes out per pass, and the index moves only when kill succeeds, so a
    // signal not yet handled holds back those after it.
    if (signalled < Run.Signals.size() && Handles(pid, Run.Signals[signalled]) && kill(pid, Run.Signals[signalled]) == 0)
      ++signalled;
    if (std::chrono::steady_clock::now() > deadline) {
      // A hang is the program's own failure, not a fault this host cannot set up: it ran.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.TimedOut = true;
      break;
    }
    if (done == pid) continue;  // drain what is left
    pollfd p{pipeFds[0], POLLIN, 0};
    // Once the pipe is at its end this is a plain 10 ms pause; otherwise new output ends the wait
    // early.
    poll(&p, open ? 1 : 0, 10);
  }
  close(pipeFds[0]);
  if (WIFSIGNALED(status)) {
    r.KilledBy = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    r.ExitCode = WEXITSTATUS(status);
  }
  // A child killed by a signal keeps ExitCode -1 and therefore counts as Ran.
  r.Ran = r.Why.empty() && r.ExitCode != CannotSetUp && r.ExitCode != CannotStart;
  if (r.ExitCode == CannotSetUp) r.Why = "the fault cannot be set up here";
  if (r.ExitCode == CannotStart) r.Why = "the program cannot be started that way here";
  return r;
}

}  // namespace

TProgramResult RunProgram(const TProgramRun& Run) {
  // The environment is the child's own copy: set it up around the fork in the parent.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const std::string& e : Run.Env) {
    const size_t eq = e.find('=');
    const std::string name = e.substr(0, eq);
    const char* old = getenv(name.c_str());
    // The leading "=" tells an empty variable from an unset one: unset is saved as "", empty as
    // "=", and bar as "=bar".
    saved.emplace_back(name, old ? std::string("=") + old : std::string());
    if (eq == std::string::npos)
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), e.c_str() + eq + 1, 1);
  }
  TProgramResult r;
  if (Run.Fault != TFolderFault::ffReadOnly) {
    r = RunOnce(Run, TReadOnlyWay::rwNone);
  } else if (geteuid() != 0) {
    struct stat st;
    stat(Run.Folder.c_str(), &st);
    // Clears just the write bits, 0755 becoming 0555. This way is kept for ordinary users because
    // root is not bound by mode bits.
    chmod(Run.Folder.c_str(), st.st_mode & 0555);
    r = RunOnce(Run, TReadOnlyWay::rwModeBits);
    r.ReadOnlyBy = "the folder's mode";
    chmod(Run.Folder.c_str(), st.st_mode & 07777);
  } else {
    r = RunOnce(Run, TReadOnlyWay::rwOtherUser);
    r.ReadOnlyBy = "another user";
    // Only a failed setup leads to the second way; a program that ran and reported an error is not
    // run again.
    if (!r.Ran) {
      const std::string first = r.Why;
      r = RunOnce(Run, TReadOnlyWay::rwBindMount);
      r.ReadOnlyBy = "a read-only mount";
      if (!r.Ran) r.Why = "as another user: " + first + "; through a read-only mount: " + r.Why;
    }
  }
  for (const auto& [name, value] : saved) {
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str() + 1, 1);
  }
  return r;
}

// Only adds permissions, and execute only on folders, so files do not become executable. Errors
// are ignored, and the folders above Dir are left as they are.
void OpenForOthers(const fs::path& Dir) {
  std::error_code ec;
  fs::permissions(Dir, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(Dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const bool dir = it->is_directory(ec);
    fs::permissions(it->path(),
                    fs::perms::others_read | fs::perms::group_read |
                        (dir ? fs::perms::others_exec | fs::perms::group_exec : fs::perms::none),
                    fs::perm_options::add, ec);
  }
}
