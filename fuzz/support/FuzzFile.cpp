/*
 * Puts input bytes on disk: the first named write creates a uniquely named folder, owned by a
 * static object that deletes it at normal exit.
 */
#include "support/FuzzFile.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class TFuzzFolder {
 public:
  TFuzzFolder() {
    std::string tmpl = (fs::temp_directory_path() / "veg-fuzz-files-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    Path = tmpl;
  }
  ~TFuzzFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  fs::path Path;
};

}  // namespace

std::string WriteFuzzFile(std::string_view Name, const uint8_t* Data, size_t Size) {
  static const TFuzzFolder folder;
  const fs::path path = folder.Path / fs::path(Name);
  WriteFuzzBytes(path, Data, Size);
  return path.string();
}

void WriteFuzzBytes(const fs::path& Path, const uint8_t* Data, size_t Size) {
  std::ofstream f(Path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  f.close();
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
  // here.
  if (!f) std::abort();
}
