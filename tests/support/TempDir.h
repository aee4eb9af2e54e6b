// A temporary folder for a test: made empty, removed with everything in it at the end; the test
// may work inside it (Enter) and is put back where it was afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(std::string_view Rel) const { return FPath / std::filesystem::path(Rel); }

  // Makes it (or leaves it) the current directory.
  void Enter();
  void Leave();

  // Writes a file (making its folders), relative to the folder.
  void WriteFile(std::string_view Rel, std::string_view Content) const;
  void MakeDir(std::string_view Rel) const;

 private:
  std::filesystem::path FPath;
  std::filesystem::path FOldCwd;
  bool FEntered = false;
};
