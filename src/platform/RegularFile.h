// Opening the files the game and its tools read. Only a regular file counts: a folder, a device,
// a FIFO or a socket under the name is taken as missing (reading a folder gives nonsense sizes,
// a FIFO blocks, a device never ends), and the size is known before anything is sized from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// True when Path names a regular file (links followed).
bool IsRegularFile(const std::string& Path);

// Opens Path for reading when it is a regular file, without ever blocking on a FIFO; Size is its
// size at the moment it was opened. nullptr (errno set; ENOENT for what is not a regular file)
// otherwise. The caller closes the stream.
FILE* OpenRegularFile(const std::string& Path, uint64_t& Size);

// The whole file, when it is a regular file of at most MaxBytes bytes that reads completely.
// False otherwise, with Out empty.
bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Out);
bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::string& Out);
