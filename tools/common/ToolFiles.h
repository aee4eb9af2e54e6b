// Reading a tool's sources and writing its outputs. A source must be a regular file (a folder
// or a FIFO in its place is reported, not read); an output replaces the old file only once it
// is complete, so a failed or interrupted run leaves the old file or none, never half of one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class TToolFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file; throws TToolFileError naming it.
std::string ReadSourceFile(const std::filesystem::path& File);
// Replaces File with Data; throws TToolFileError naming it and the reason.
void WriteOutputFile(const std::filesystem::path& File, std::string_view Data);
void WriteOutputFile(const std::filesystem::path& File, std::span<const uint8_t> Data);
