// Opening the files the game and its tools read. Only a regular file counts: a folder, a device,
// a FIFO or a socket under the name is taken as missing (reading a folder gives nonsense sizes,
// a FIFO blocks, a device never ends), and the size is known before anything is sized from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Which file was opened and in what state: a file replaced, grown, cut or written since shows a
// different identity (device, inode, size or modification time).
struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedSeconds = 0;
  int64_t ModifiedNanoseconds = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// True when Path names a regular file (links followed).
bool IsRegularFile(const std::string& Path);

// Opens Path for reading when it is a regular file, without ever blocking on a FIFO; Size is its
// size at the moment it was opened, and Identity, when given, its identity then (from the same
// stat). nullptr (errno set; ENOENT for what is not a regular file) otherwise. The caller closes
// the stream.
FILE* OpenRegularFile(const std::string& Path, uint64_t& Size, TFileIdentity* Identity = nullptr);

// The whole file, when it is a regular file of at most MaxBytes bytes that reads completely.
// False otherwise, with Out empty.
bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Out);
bool ReadRegularFile(const std::string& Path, uint64_t MaxBytes, std::string& Out);
