/*
 * Byte streams over memory or a file, and helpers that read and write little-endian values on
 * either. The helpers go through ReadExact and WriteExact, which turn a partial transfer into a
 * plain false. Values are assembled byte by byte, so the stored form does not depend on the host.
 * A file being written should end with Finish, which reports late errors; Close and the destructor
 * discard them.
 */
#include "assets/Stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/RegularFile.h"

// A position past the end, which Seek allows, gives 0 instead of wrapping round to a huge number.
uint64_t TStream::Remaining() const {
  const uint64_t size = Size();
  const uint64_t pos = Position();
  return pos < size ? size - pos : 0;
}

// On a short read the position has still moved and part of Buffer may be filled.
bool TStream::ReadExact(void* Buffer, size_t Count) { return Count == 0 || Read(Buffer, Count) == Count; }

bool TStream::WriteExact(const void* Buffer, size_t Count) { return Count == 0 || Write(Buffer, Count) == Count; }

TMemoryStream::TMemoryStream(const void* Data, size_t Size) {
  const auto* p = static_cast<const uint8_t*>(Data);
  if (Size > 0) FData.assign(p, p + Size);
}

size_t TMemoryStream::Read(void* Buffer, size_t Count) {
  if (FPosition >= FData.size() || Count == 0) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(Count, FData.size() - FPosition));
  std::memcpy(Buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

size_t TMemoryStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return 0;
  const uint64_t end = FPosition + Count;
  // The second test catches a sum that wrapped round 64 bits. Either way nothing is written and
  // the position stays.
  if (end > FData.max_size() || end < FPosition) return 0;
  // After a seek past the end the gap is filled with zeros: writing 2 bytes at position 10 of a
  // 4-byte stream makes it 12 long, with bytes 4 to 9 zero.
  if (end > FData.size()) FData.resize(static_cast<size_t>(end));
  std::memcpy(FData.data() + FPosition, Buffer, Count);
  FPosition = end;
  return Count;
}

bool TMemoryStream::Seek(uint64_t Position) {
  FPosition = Position;
  return true;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

TFileStream::~TFileStream() { Close(); }

bool TFileStream::Open(const std::string& FileName, TMode Mode) {
  // A stream can be reopened: the earlier file is closed first, even if the new one then fails to
  // open.
  Close();
  FSize = 0;
  if (Mode == TMode::fmRead) {
    // Only a regular file: a folder's size reads as 2^63 - 1 and a FIFO never ends.
    uint64_t size = 0;
    FFile = OpenRegularFile(FileName, size, &FIdentity);
    if (!FFile) return false;
    FSize = size;
    return true;
  }
  // An existing file is emptied at once.
  FFile = std::fopen(FileName.c_str(), "wb");
  return FFile != nullptr;
}

void TFileStream::Close() {
  if (FFile) std::fclose(FFile);
  FFile = nullptr;
  FSize = 0;
  FIdentity = {};
}

bool TFileStream::Finish() {
  if (!FFile) return false;
  // Writes are buffered, so a full disk may show only at the flush or the close. The error flag
  // must be read before fclose, which runs whatever the flush returned. Afterwards the stream is
  // closed, so a second call returns false.
  const bool ok = std::fflush(FFile) == 0 && !std::ferror(FFile);
  const bool closed = std::fclose(FFile) == 0;
  FFile = nullptr;
  FSize = 0;
  return ok && closed;
}

size_t TFileStream::Read(void* Buffer, size_t Count) {
  if (!FFile || Count == 0) return 0;
  return std::fread(Buffer, 1, Count, FFile);
}

size_t TFileStream::Write(const void* Buffer, size_t Count) {
  if (!FFile || Count == 0) return 0;
  const size_t n = std::fwrite(Buffer, 1, Count, FFile);
  // The size is the highest position reached by writing, so rewriting earlier bytes after a seek
  // does not shrink it.
  FSize = std::max(FSize, Position());
  return n;
}

bool TFileStream::Seek(uint64_t Position) {
  // A larger position would not survive the cast to off_t.
  if (!FFile || Position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return fseeko(FFile, static_cast<off_t>(Position), SEEK_SET) == 0;
}

uint64_t TFileStream::Position() const {
  if (!FFile) return 0;
  const off_t p = ftello(FFile);
  return p < 0 ? 0 : static_cast<uint64_t>(p);
}

uint64_t TFileStream::Size() const { return FSize; }

uint16_t GetLE16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }

// Each byte is widened before its shift; as a plain int, a top byte of 128 or more would not fit
// after shifting by 24.
uint32_t GetLE32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) | (static_cast<uint32_t>(P[2]) << 16) |
         (static_cast<uint32_t>(P[3]) << 24);
}

uint64_t GetLE64(const uint8_t* P) { return GetLE32(P) | (static_cast<uint64_t>(GetLE32(P + 4)) << 32); }

void PutLE16(uint8_t* P, uint16_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
}

void PutLE32(uint8_t* P, uint32_t V) {
  for (int i = 0; i < 4; ++i) P[i] = static_cast<uint8_t>(V >> (8 * i));
}

void PutLE64(uint8_t* P, uint64_t V) {
  PutLE32(P, static_cast<uint32_t>(V));
  PutLE32(P + 4, static_cast<uint32_t>(V >> 32));
}

bool ReadStreamInteger(TStream& S, int32_t& Value) {
  uint32_t v = 0;
  if (!ReadStreamLongword(S, v)) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

bool ReadStreamLongword(TStream& S, uint32_t& Value) {
  uint8_t b[4];
  if (!S.ReadExact(b, 4)) return false;
  Value = GetLE32(b);
  return true;
}

bool ReadStreamByte(TStream& S, uint8_t& Value) { return S.ReadExact(&Value, 1); }

bool ReadStreamWord(TStream& S, uint16_t& Value) {
  uint8_t b[2];
  if (!S.ReadExact(b, 2)) return false;
  Value = GetLE16(b);
  return true;
}

bool ReadStreamDouble(TStream& S, double& Value) {
  uint8_t b[8];
  if (!S.ReadExact(b, 8)) return false;
  // Takes over the eight bytes as the bit pattern of the double, without converting the number.
  Value = std::bit_cast<double>(GetLE64(b));
  return true;
}

bool ReadStreamString(TStream& S, std::string& Value) {
  int32_t n = 0;
  if (!ReadStreamInteger(S, n)) return false;
  Value.clear();
  // A length of zero or below is a valid empty string, not an error.
  if (n <= 0) return true;
  // Compared with what is left before resizing, so a damaged length cannot ask for up to 2 GB of
  // memory.
  if (static_cast<uint64_t>(n) > S.Remaining()) return false;
  Value.resize(static_cast<size_t>(n));
  return S.ReadExact(Value.data(), Value.size());
}

bool WriteStreamInteger(TStream& S, int32_t Value) { return WriteStreamLongword(S, static_cast<uint32_t>(Value)); }

bool WriteStreamLongword(TStream& S, uint32_t Value) {
  uint8_t b[4];
  PutLE32(b, Value);
  return S.WriteExact(b, 4);
}

bool WriteStreamByte(TStream& S, uint8_t Value) { return S.WriteExact(&Value, 1); }

bool WriteStreamWord(TStream& S, uint16_t Value) {
  uint8_t b[2];
  PutLE16(b, Value);
  return S.WriteExact(b, 2);
}

bool WriteStreamDouble(TStream& S, double Value) {
  uint8_t b[8];
  PutLE64(b, std::bit_cast<uint64_t>(Value));
  return S.WriteExact(b, 8);
}

bool WriteStreamString(TStream& S, const std::string& Value) {
  // The length is stored as a signed integer; a larger one would read back as negative, hence as
  // an empty string.
  if (Value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  return WriteStreamInteger(S, static_cast<int32_t>(Value.size())) && S.WriteExact(Value.data(), Value.size());
}
