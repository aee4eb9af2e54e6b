// Fixture maps for the gameplay tests, written by the level compiler, and a byte builder for
// files the compiler would refuse to write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "support/TempDir.h"

// Compiles level source text (not checked against our own levels' rules).
std::vector<uint8_t> CompileMap(const std::string& Source);

// Raw little-endian writer.
struct TMapBytes {
  std::vector<uint8_t> Bytes;
  TMapBytes& Int(int32_t V);
  TMapBytes& Byte(uint8_t V);
  TMapBytes& Str(const std::string& S);  // length byte then the bytes, NULs kept
};

// Writes Bytes to Rel inside Dir.
std::filesystem::path WriteBytes(const TempDir& Dir, const std::string& Rel, const std::vector<uint8_t>& Bytes);
