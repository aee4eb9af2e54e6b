// Byte streams (a file or a block of memory) and the little-endian readers that the archive
// table, the image and font records and the GUI screen file are read with. Every reader reports
// a short read: archives and screen files come from disk and may be truncated or crafted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/RegularFile.h"

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to Count bytes at the current position; returns how many were read.
  virtual size_t Read(void* Buffer, size_t Count) = 0;
  // Writes up to Count bytes at the current position; returns how many were accepted.
  virtual size_t Write(const void* Buffer, size_t Count) = 0;
  // Positions beyond the end are allowed; reads there give nothing.
  virtual bool Seek(uint64_t Position) = 0;
  virtual uint64_t Position() const = 0;
  virtual uint64_t Size() const = 0;

  // Bytes left between the position and the end (0 when positioned beyond it).
  uint64_t Remaining() const;
  // True only when all Count bytes were read.
  bool ReadExact(void* Buffer, size_t Count);
  bool WriteExact(const void* Buffer, size_t Count);
};

// A growable block of memory; writing past the end extends it.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> Data) : FData(std::move(Data)) {}
  TMemoryStream(const void* Data, size_t Size);

  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void* Buffer, size_t Count) override;
  bool Seek(uint64_t Position) override;
  uint64_t Position() const override { return FPosition; }
  uint64_t Size() const override { return FData.size(); }

  const std::vector<uint8_t>& Data() const { return FData; }
  std::vector<uint8_t>& Data() { return FData; }
  void Clear();

 private:
  std::vector<uint8_t> FData;
  uint64_t FPosition = 0;
};

// A file opened for reading, or created (truncated) for writing.
class TFileStream : public TStream {
 public:
  enum class TMode : uint8_t { fmRead, fmCreate };
  TFileStream() = default;
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  bool Open(const std::string& FileName, TMode Mode);
  void Close();
  bool IsOpen() const { return FFile != nullptr; }
  // Flushes and closes; false when any buffered write could not be completed.
  bool Finish();
  // The identity of a file opened for reading, as of its opening.
  const TFileIdentity& Identity() const { return FIdentity; }

  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void* Buffer, size_t Count) override;
  bool Seek(uint64_t Position) override;
  uint64_t Position() const override;
  uint64_t Size() const override;

 private:
  FILE* FFile = nullptr;
  uint64_t FSize = 0;
  TFileIdentity FIdentity;
};

// Little-endian readers: each reads at the current position and advances it; false on a short read.
bool ReadStreamInteger(TStream& S, int32_t& Value);
bool ReadStreamLongword(TStream& S, uint32_t& Value);
bool ReadStreamByte(TStream& S, uint8_t& Value);
bool ReadStreamWord(TStream& S, uint16_t& Value);
bool ReadStreamDouble(TStream& S, double& Value);
// An Int32 length N, then N bytes; N of 0 or less gives the empty text. A length beyond the bytes
// left in the stream fails before anything is allocated.
bool ReadStreamString(TStream& S, std::string& Value);

// Little-endian writers, the counterparts used by the data builder.
bool WriteStreamInteger(TStream& S, int32_t Value);
bool WriteStreamLongword(TStream& S, uint32_t Value);
bool WriteStreamByte(TStream& S, uint8_t Value);
bool WriteStreamWord(TStream& S, uint16_t Value);
bool WriteStreamDouble(TStream& S, double Value);
bool WriteStreamString(TStream& S, const std::string& Value);

// Little-endian access to bytes in memory, shared by readers and writers.
uint16_t GetLE16(const uint8_t* P);
uint32_t GetLE32(const uint8_t* P);
uint64_t GetLE64(const uint8_t* P);
void PutLE16(uint8_t* P, uint16_t V);
void PutLE32(uint8_t* P, uint32_t V);
void PutLE64(uint8_t* P, uint64_t V);
