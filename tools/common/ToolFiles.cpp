/*
 * Wraps the platform's file calls, which report failure through their result, into calls that
 * throw TToolFileError.
 */
#include "ToolFiles.h"

#include "platform/FileReplace.h"
#include "platform/RegularFile.h"

namespace {
// Far beyond any source of the game's data; a larger file is not one.
constexpr uint64_t MaxSourceBytes = 256u << 20;
}  // namespace

std::string ReadSourceFile(const std::filesystem::path& File) {
  std::string text;
  // Tested first so that a missing file or a folder gets its own message.
  if (!IsRegularFile(File.string())) throw TToolFileError(File.string() + ": missing or not a regular file");
  if (!ReadRegularFile(File.string(), MaxSourceBytes, text))
    throw TToolFileError(File.string() + ": cannot be read (or is too large)");
  return text;
}

void WriteOutputFile(const std::filesystem::path& File, std::string_view Data) {
  std::string error;
  if (!ReplaceFile(File, Data, error)) throw TToolFileError(error);
}

// Views the bytes as characters without copying them, so both overloads share one replacing write.
void WriteOutputFile(const std::filesystem::path& File, std::span<const uint8_t> Data) {
  WriteOutputFile(File, std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
}
