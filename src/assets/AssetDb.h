// The asset archive: a 12-byte header, a table of keyed entries and, per record, a 44-byte header
// followed by a zlib stream guarded by an MD5 digest. The reading side (TAssetDb) and the writing
// side (TAssetDbWriter, used by the data builder) share one description of the layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/RegularFile.h"

class TFileStream;
class TStream;

enum class TOpenModes : uint8_t { opUpdate = 0, opOverwrite = 1, opReadOnly = 2 };

// Record types the game interprets; other values are carried as they are.
constexpr int32_t rtImage = 1;
constexpr int32_t rtFont = 3;

constexpr uint32_t AssetDbHeaderSize = 12;
constexpr uint32_t AssetDbRecordHeaderSize = 44;
// Our own ceiling on a record's unpacked size: the header's size field is not trusted further.
constexpr uint32_t MaxRecordSize = 64u << 20;

struct TAssetDbHeader {
  std::array<char, 4> Signature{};
  uint32_t RecordCount = 0;
  uint32_t TableOffset = 0;
};

struct TRecordInfo {
  std::string Key;
  uint32_t Offset = 0;  // file offset of the record header
  int32_t RecordType = 0;
  uint32_t OrigSize = 0;
  uint32_t PhysSize = 0;
  double DateTime = 0.0;
  std::array<uint8_t, 16> Checksum{};
  bool Secure = false;  // carried only: no deciphering key exists, such data simply fails to inflate
  std::array<uint8_t, 8> InitVector{};
};

// Lowers A-Z only; every other byte is kept. All name look-ups of the game compare this way.
std::string LowerAscii(std::string_view S);
bool SameTextAscii(std::string_view A, std::string_view B);

// MD5 (RFC 1321) of Size bytes.
std::array<uint8_t, 16> MD5Buffer(const void* Data, size_t Size);

// Inflates the zlib stream in Source into Dest. Returns the inflated size when the stream ends
// within DestSize bytes; DestSize + 1 when it would give more (it is not inflated further); 0 on
// any error, including a stream that stops before its end marker. Bytes after the end are ignored.
uint64_t DecompressToBuffer(const uint8_t* Source, uint8_t* Dest, size_t SourceSize, size_t DestSize);

class TAssetDb {
 public:
  TAssetDb() = default;

  bool Loaded() const { return FLoaded; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value);
  TOpenModes OpenMode() const { return FOpenMode; }
  void SetOpenMode(TOpenModes Value) { FOpenMode = Value; }
  const std::vector<TRecordInfo>& Records() const { return FRecords; }
  const TAssetDbHeader& Header() const { return FHeader; }

  // True at once when loaded, else Refresh.
  bool Update();
  // Reads or (re)creates the file as the open mode says; the result becomes Loaded.
  bool Refresh();

  int32_t RecordCount() const { return static_cast<int32_t>(FRecords.size()); }
  int32_t RecordType(int32_t Index) const;
  std::string RecordKey(int32_t Index) const;  // "[invalid-record-#]" out of range
  int32_t IndexOf(std::string_view Key) const;

  // Reads, inflates and checks the record. The table is read afresh when the file is not the one
  // the list was last read from (device, inode, size or modification time differ); while it is,
  // the list and the outcome of that read stand. On false Data is empty.
  bool ReadRecord(std::string_view Key, std::vector<uint8_t>& Data);
  // ReadRecord, then writes the data at the stream's position; true only when all of it was
  // accepted. An empty memory stream takes the data over without a copy.
  bool ReadStream(std::string_view Key, TStream& Stream);

  // Writes the 12-byte empty archive over FileName, through a temporary file and a rename.
  bool CreateEmpty();
  static bool ReadHeader(TStream* Stream, TAssetDbHeader& Header);
  // With no stream, opens FileName for the duration of the read (and keeps what it read for
  // ReadRecord while the file stays the same).
  bool ReadTable(TStream* Stream);

  // The record Record describes, read at its own offset from an archive open for reading (closed
  // once the stored bytes are in), then inflated and checked. On false Data is empty.
  static bool ReadRecordAt(TFileStream& File, const TRecordInfo& Record, std::vector<uint8_t>& Data);
  // Inflates into exactly OrigSize bytes and refuses any other outcome.
  static bool DecompressRecord(const uint8_t* Source, size_t SourceSize, uint32_t OrigSize,
                               std::vector<uint8_t>& Data);

 private:
  // The list as of a table read of FileName, the file's identity then and that read's outcome.
  struct TKeptTable {
    bool Valid = false;
    TFileIdentity Identity;
    bool ReadOk = false;
  };

  bool ReadTableFrom(TStream& S);
  bool ReadTableOfFile(TFileStream& File);
  void ForgetRecords();

  bool FLoaded = false;
  std::string FFileName;
  TOpenModes FOpenMode = TOpenModes::opUpdate;
  std::vector<TRecordInfo> FRecords;
  TAssetDbHeader FHeader;
  TKeptTable FKept;
  // Lower-cased key -> first index, made on the first look-up after the list changed.
  mutable std::unordered_map<std::string, int32_t> FIndex;
  mutable bool FIndexed = false;
};

// Builds archive files: header first, then each record's header and stored bytes in the order
// added, then the table. The same inputs always give the same bytes.
class TAssetDbWriter {
 public:
  // Deflates Data (best compression) and records its MD5. False when a record with the same key
  // ignoring case exists, or when Data is empty or larger than MaxRecordSize.
  bool Add(const std::string& Key, int32_t RecordType, const void* Data, size_t Size, double DateTime = 0.0);
  bool Add(const std::string& Key, int32_t RecordType, const std::vector<uint8_t>& Data, double DateTime = 0.0) {
    return Add(Key, RecordType, Data.data(), Data.size(), DateTime);
  }
  // Adds a record exactly as given: every header field of Info (Offset aside, which the layout
  // decides) and the stored bytes go out unchanged. Lets tests and fixtures craft faulty records.
  void AddStored(const TRecordInfo& Info, std::vector<uint8_t> Stored);

  int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
  const TRecordInfo& Entry(int32_t Index) const { return FEntries[static_cast<size_t>(Index)].Info; }

  // False when the archive would not fit the format's 32-bit offsets.
  bool Build(std::vector<uint8_t>& Out) const;
  // Replaces FileName as a whole (a temporary and a rename); on false Error, when given, says why.
  bool WriteFile(const std::string& FileName, std::string* Error = nullptr) const;

  // The bytes CreateEmpty writes: "ASDb", 0 records, table at 12.
  static std::vector<uint8_t> EmptyArchive();

 private:
  struct TEntry {
    TRecordInfo Info;
    std::vector<uint8_t> Stored;
  };
  std::vector<TEntry> FEntries;
};
