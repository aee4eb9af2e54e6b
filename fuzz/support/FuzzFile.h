// Inputs the code under test reads from a file: written to a temporary folder of this process
// (made on first use, removed at its end) under the name given, replacing what was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The file's full path; aborts when it cannot be written.
std::string WriteFuzzFile(std::string_view Name, const uint8_t* Data, size_t Size);
// Replaces the file at Path with Data; aborts when it cannot be written.
void WriteFuzzBytes(const std::filesystem::path& Path, const uint8_t* Data, size_t Size);
