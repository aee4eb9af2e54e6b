// Fixture maps for the gameplay tests, written by the level compiler, and a byte builder for
// files the compiler would refuse to write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSource.h"

// Compiles level source text (not checked against our own levels' rules).
std::vector<uint8_t> CompileMap(const std::string& Source);

// Raw little-endian writer.
struct TMapBytes {
  std::vector<uint8_t> Bytes;
  TMapBytes& Int(int32_t V);
  TMapBytes& Byte(uint8_t V);
  TMapBytes& Str(const std::string& S);  // length byte then the bytes, NULs kept
};

// A folder removed with the fixture.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const;

 private:
  std::filesystem::path FPath;
};
