/*
 * Opens a path first and examines the open descriptor afterwards, so the type, size and identity
 * reported belong to the very file being read, even if the name is replaced meanwhile. Both
 * ReadRegularFile overloads go through ReadWhole, which holds that size against the caller's limit
 * before it allocates.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

template <class TBytes>
bool ReadWhole(const std::string& Path, uint64_t MaxBytes, TBytes& Out) {
  Out.clear();
  uint64_t size = 0;
  FILE* f = OpenRegularFile(Path, size);
  if (!f) return false;
  bool ok = size <= MaxBytes;
  if (ok) {
    Out.resize(static_cast<size_t>(size));
    // An empty file succeeds without a read; one cut short since the open yields fewer bytes than
    // its size and fails.
    ok = size == 0 || std::fread(Out.data(), 1, Out.size(), f) == Out.size();
  }
  std::fclose(f);
  if (!ok) Out.clear();
  return ok;
}

}  // namespace

bool IsRegularFile(const std::string& Path) {
  struct stat st;
  return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FILE* OpenRegularFile(const std::string& Path, uint64_t& Size, TFileIdentity* Identity) {
  Size = 0;
  // Non-blocking only for the open itself: a FIFO would otherwise wait for a writer here.
  const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    errno = ENOENT;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  FILE* f = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : ::fdopen(fd, "rb");
  if (!f) {
    // close may overwrite errno, and the caller is promised the cause of the failed fcntl or
    // fdopen.
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  Size = static_cast<uint64_t>(st.st_size);
  if (Identity)
    *Identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), Size,
                 static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
  return f;
}

bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Out) {
  return ReadWhole(Path, MaxBytes, Out);
}

bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::string& Out) {
  return ReadWhole(Path, MaxBytes, Out);
}
