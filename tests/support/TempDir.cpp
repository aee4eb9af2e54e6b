/*
 * Makes a uniquely named folder under the system's temporary path and deletes it on destruction,
 * after going back to the earlier working directory. FEntered pairs Enter with Leave, so a second
 * Enter does not overwrite the directory to return to.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "veg-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real name only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TempDir::~TempDir() {
  Leave();
  std::error_code ec;
  fs::remove_all(FPath, ec);
}

void TempDir::Enter() {
  if (FEntered) return;
  FOldCwd = fs::current_path();
  fs::current_path(FPath);
  FEntered = true;
}

void TempDir::Leave() {
  if (!FEntered) return;
  std::error_code ec;
  fs::current_path(FOldCwd, ec);
  FEntered = false;
}

void TempDir::WriteFile(std::string_view Rel, std::string_view Content) const {
  const fs::path p = FPath / fs::path(Rel);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TempDir::MakeDir(std::string_view Rel) const { fs::create_directories(FPath / fs::path(Rel)); }
