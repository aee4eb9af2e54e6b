#include "assets/AssetDb.h"

#include <md5.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>
#include <typeinfo>

#include "assets/Stream.h"
#include "platform/FileReplace.h"

namespace {

constexpr char Signature[4] = {'A', 'S', 'D', 'b'};

// Record header field offsets; the reader and the writer both go through these two functions.
enum : size_t {
  rhType = 0,
  rhOrigSize = 2,
  rhPhysSize = 6,
  rhDateTime = 10,
  rhChecksum = 18,
  rhSecure = 34,
  rhInitVector = 36,
};

void EncodeRecordHeader(const TRecordInfo& Info, uint8_t* P) {
  PutLE16(P + rhType, static_cast<uint16_t>(Info.RecordType));
  PutLE32(P + rhOrigSize, Info.OrigSize);
  PutLE32(P + rhPhysSize, Info.PhysSize);
  PutLE64(P + rhDateTime, std::bit_cast<uint64_t>(Info.DateTime));
  std::memcpy(P + rhChecksum, Info.Checksum.data(), 16);
  PutLE16(P + rhSecure, Info.Secure ? 1 : 0);
  std::memcpy(P + rhInitVector, Info.InitVector.data(), 8);
}

// Decodes the fields that lie wholly inside the first Have bytes, so a short header keeps the
// fields read so far and zeros after them.
void DecodeRecordHeader(const uint8_t* P, size_t Have, TRecordInfo& Info) {
  if (Have >= rhType + 2) Info.RecordType = GetLE16(P + rhType);
  if (Have >= rhOrigSize + 4) Info.OrigSize = GetLE32(P + rhOrigSize);
  if (Have >= rhPhysSize + 4) Info.PhysSize = GetLE32(P + rhPhysSize);
  if (Have >= rhDateTime + 8) Info.DateTime = std::bit_cast<double>(GetLE64(P + rhDateTime));
  if (Have >= rhChecksum + 16) std::memcpy(Info.Checksum.data(), P + rhChecksum, 16);
  if (Have >= rhSecure + 2) Info.Secure = (GetLE16(P + rhSecure) & 0xFF) != 0;
  if (Have >= rhInitVector + 8) std::memcpy(Info.InitVector.data(), P + rhInitVector, 8);
}

void EncodeHeader(const TAssetDbHeader& H, uint8_t* P) {
  std::memcpy(P, H.Signature.data(), 4);
  PutLE32(P + 4, H.RecordCount);
  PutLE32(P + 8, H.TableOffset);
}

// Reads a stream through one large window, so that the table's many small reads (a key, an
// offset, a 44-byte record header) cost one system call per window instead of one or two each.
class TWindowReader : public TStream {
 public:
  explicit TWindowReader(TStream& Source) : FSource(Source), FSize(Source.Size()) {}

  size_t Read(void* Buffer, size_t Count) override {
    auto* out = static_cast<uint8_t*>(Buffer);
    size_t done = 0;
    while (done < Count) {
      if ((FPos < FStart || FPos - FStart >= FHave) && !Fill()) break;
      const size_t at = static_cast<size_t>(FPos - FStart);
      const size_t n = std::min(Count - done, FHave - at);
      std::memcpy(out + done, FWindow.data() + at, n);
      done += n;
      FPos += n;
    }
    return done;
  }
  size_t Write(const void*, size_t) override { return 0; }
  bool Seek(uint64_t Position) override {
    FPos = Position;
    return true;
  }
  uint64_t Position() const override { return FPos; }
  uint64_t Size() const override { return FSize; }

 private:
  static constexpr uint64_t WindowBytes = 256 << 10;

  bool Fill() {
    if (FPos >= FSize) return false;
    if (FWindow.empty()) FWindow.resize(static_cast<size_t>(std::min(WindowBytes, FSize)));
    FStart = FPos;
    FHave = FSource.Seek(FPos) ? FSource.Read(FWindow.data(), FWindow.size()) : 0;
    return FHave > 0;
  }

  TStream& FSource;
  uint64_t FSize;
  uint64_t FPos = 0;
  uint64_t FStart = 0;
  size_t FHave = 0;
  std::vector<uint8_t> FWindow;
};

TAssetDbHeader EmptyHeader() {
  TAssetDbHeader h;
  std::memcpy(h.Signature.data(), Signature, 4);
  h.RecordCount = 0;
  h.TableOffset = AssetDbHeaderSize;
  return h;
}

}  // namespace

std::string LowerAscii(std::string_view S) {
  std::string r(S);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool SameTextAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

std::array<uint8_t, 16> MD5Buffer(const void* Data, size_t Size) {
  MD5_CTX ctx;
  MD5Init(&ctx);
  if (Size > 0) MD5Update(&ctx, static_cast<const uint8_t*>(Data), Size);
  std::array<uint8_t, 16> digest{};
  MD5Final(digest.data(), &ctx);
  return digest;
}

uint64_t DecompressToBuffer(const uint8_t* Source, uint8_t* Dest, size_t SourceSize, size_t DestSize) {
  if (SourceSize > std::numeric_limits<uInt>::max() || DestSize > std::numeric_limits<uInt>::max()) return 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return 0;
  z.next_in = const_cast<Bytef*>(Source);
  z.avail_in = static_cast<uInt>(SourceSize);
  uint8_t probe = 0;
  z.next_out = DestSize > 0 ? Dest : &probe;
  z.avail_out = static_cast<uInt>(DestSize);
  uint64_t result = 0;
  int rc = DestSize > 0 ? inflate(&z, Z_FINISH) : Z_BUF_ERROR;
  if (rc == Z_STREAM_END) {
    result = z.total_out;
  } else if ((rc == Z_BUF_ERROR || rc == Z_OK) && z.avail_out == 0) {
    // The buffer is full: one byte more of room tells a finished stream from a larger one.
    z.next_out = &probe;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    if (rc == Z_STREAM_END && z.avail_out == 1)
      result = DestSize;
    else if (z.avail_out == 0)
      result = static_cast<uint64_t>(DestSize) + 1;
  }
  inflateEnd(&z);
  return result;
}

void TAssetDb::SetFileName(const std::string& Value) {
  FFileName = Value;
  FLoaded = false;
  FKept = {};
}

void TAssetDb::ForgetRecords() {
  FRecords.clear();
  FIndexed = false;
}

bool TAssetDb::Update() { return FLoaded || Refresh(); }

bool TAssetDb::Refresh() {
  bool ok = true;
  switch (FOpenMode) {
    case TOpenModes::opUpdate: {
      // Only a missing file is created: one that exists is read, also where it cannot be written
      // (a read-only game folder), and one that cannot be read is reported, not overwritten.
      std::error_code ec;
      ok = std::filesystem::exists(FFileName, ec) || ec ? ReadTable(nullptr) : CreateEmpty();
      break;
    }
    case TOpenModes::opOverwrite:
      ok = CreateEmpty();
      break;
    case TOpenModes::opReadOnly:
      ok = ReadTable(nullptr);
      break;
  }
  FLoaded = ok;
  return ok;
}

int32_t TAssetDb::RecordType(int32_t Index) const {
  if (Index < 0 || Index >= RecordCount()) return 0;
  return FRecords[static_cast<size_t>(Index)].RecordType;
}

std::string TAssetDb::RecordKey(int32_t Index) const {
  if (Index < 0 || Index >= RecordCount()) return "[invalid-record-#]";
  return FRecords[static_cast<size_t>(Index)].Key;
}

int32_t TAssetDb::IndexOf(std::string_view Key) const {
  if (!FIndexed) {
    FIndex.clear();
    FIndex.reserve(FRecords.size());
    // emplace keeps the first entry of a key: the first match in list order wins.
    for (size_t i = 0; i < FRecords.size(); ++i) FIndex.emplace(LowerAscii(FRecords[i].Key), static_cast<int32_t>(i));
    FIndexed = true;
  }
  const auto it = FIndex.find(LowerAscii(Key));
  return it == FIndex.end() ? -1 : it->second;
}

bool TAssetDb::CreateEmpty() {
  FHeader = EmptyHeader();
  uint8_t bytes[AssetDbHeaderSize];
  EncodeHeader(FHeader, bytes);
  // Through a temporary and a rename: a full disk must not leave a 0-byte archive that every
  // later start would fail on.
  std::string error;
  const bool written = ReplaceFile(FFileName, std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), error);
  ForgetRecords();
  FKept = {};
  return written;
}

bool TAssetDb::ReadHeader(TStream* Stream, TAssetDbHeader& Header) {
  if (!Stream || !Stream->Seek(0)) return false;
  uint8_t b[AssetDbHeaderSize];
  if (!Stream->ReadExact(b, sizeof b)) return false;
  std::memcpy(Header.Signature.data(), b, 4);
  Header.RecordCount = GetLE32(b + 4);
  Header.TableOffset = GetLE32(b + 8);
  return true;
}

bool TAssetDb::ReadTable(TStream* Stream) {
  if (Stream) {
    FKept = {};
    ForgetRecords();
    return ReadTableFrom(*Stream);
  }
  TFileStream f;
  if (!f.Open(FFileName, TFileStream::TMode::fmRead)) {
    FKept = {};
    ForgetRecords();
    return false;
  }
  return ReadTableOfFile(f);
}

bool TAssetDb::ReadTableOfFile(TFileStream& File) {
  ForgetRecords();
  const bool ok = ReadTableFrom(File);
  FKept = {true, File.Identity(), ok};
  return ok;
}

bool TAssetDb::ReadTableFrom(TStream& Source) {
  if (!ReadHeader(&Source, FHeader)) return false;
  TWindowReader S(Source);
  if (FHeader.RecordCount == 0) return true;
  // Every entry takes at least eight bytes (length and offset): a count the file cannot hold is
  // refused before the list is sized.
  const uint64_t size = S.Size();
  const uint64_t tableBytes = size > FHeader.TableOffset ? size - FHeader.TableOffset : 0;
  if (static_cast<uint64_t>(FHeader.RecordCount) * 8 > tableBytes) return false;
  if (!S.Seek(FHeader.TableOffset)) return false;
  FRecords.resize(FHeader.RecordCount);
  for (TRecordInfo& r : FRecords) {
    if (!ReadStreamString(S, r.Key) || !ReadStreamLongword(S, r.Offset)) {
      FRecords.clear();
      return false;
    }
  }
  // The headers are read in file order, so the window moves forward only; they are taken in
  // table order, where the first short one ends the pass and leaves zeros after it.
  struct THeaderBytes {
    uint8_t Bytes[AssetDbRecordHeaderSize];
    size_t Have;
  };
  std::vector<THeaderBytes> headers(FRecords.size());
  std::vector<uint32_t> byOffset(FRecords.size());
  std::iota(byOffset.begin(), byOffset.end(), 0u);
  std::sort(byOffset.begin(), byOffset.end(), [&](uint32_t a, uint32_t b) {
    return FRecords[a].Offset != FRecords[b].Offset ? FRecords[a].Offset < FRecords[b].Offset : a < b;
  });
  for (uint32_t i : byOffset) {
    THeaderBytes& h = headers[i];
    h.Have = S.Seek(FRecords[i].Offset) ? S.Read(h.Bytes, sizeof h.Bytes) : 0;
  }
  for (size_t i = 0; i < FRecords.size(); ++i) {
    DecodeRecordHeader(headers[i].Bytes, headers[i].Have, FRecords[i]);
    if (headers[i].Have < AssetDbRecordHeaderSize) return false;
  }
  return true;
}

bool TAssetDb::DecompressRecord(const uint8_t* Source, size_t SourceSize, uint32_t OrigSize,
                                std::vector<uint8_t>& Data) {
  Data.clear();
  if (OrigSize == 0 || OrigSize > MaxRecordSize) return false;
  std::vector<uint8_t> out(OrigSize);
  if (DecompressToBuffer(Source, out.data(), SourceSize, out.size()) != OrigSize) return false;
  Data = std::move(out);
  return true;
}

bool TAssetDb::ReadRecord(std::string_view Key, std::vector<uint8_t>& Data) {
  Data.clear();
  TFileStream f;
  if (!f.Open(FFileName, TFileStream::TMode::fmRead)) return false;
  // The stat of the opening tells whether the list still mirrors the file; another writer's
  // change is read afresh.
  if (FKept.Valid && f.Identity() == FKept.Identity) {
    if (!FKept.ReadOk) return false;
  } else if (!ReadTableOfFile(f)) {
    return false;
  }
  const int32_t i = IndexOf(Key);
  return i >= 0 && ReadRecordAt(f, FRecords[static_cast<size_t>(i)], Data);
}

bool TAssetDb::ReadRecordAt(TFileStream& File, const TRecordInfo& r, std::vector<uint8_t>& Data) {
  Data.clear();
  // Sizes are checked against the file and our ceiling before anything is allocated.
  const uint64_t dataStart = static_cast<uint64_t>(r.Offset) + AssetDbRecordHeaderSize;
  if (dataStart + r.PhysSize > File.Size()) return false;
  if (r.OrigSize == 0 || r.OrigSize > MaxRecordSize) return false;
  std::vector<uint8_t> stored(r.PhysSize);
  if (!File.Seek(dataStart) || !File.ReadExact(stored.data(), stored.size())) return false;
  File.Close();
  std::vector<uint8_t> out;
  const bool inflated = DecompressRecord(stored.data(), stored.size(), r.OrigSize, out);
  stored = {};
  if (!inflated) return false;
  if (MD5Buffer(out.data(), out.size()) != r.Checksum) return false;
  Data = std::move(out);
  return true;
}

bool TAssetDb::ReadStream(std::string_view Key, TStream& Stream) {
  std::vector<uint8_t> data;
  if (!ReadRecord(Key, data)) return false;
  // The loaders pass an empty memory stream: it takes the buffer as it is. (Only a plain one: a
  // derived stream may take writes its own way.)
  if (typeid(Stream) == typeid(TMemoryStream)) {
    auto& m = static_cast<TMemoryStream&>(Stream);
    if (m.Size() == 0 && m.Position() == 0) {
      const uint64_t n = data.size();
      m.Data() = std::move(data);
      return m.Seek(n);
    }
  }
  return Stream.Write(data.data(), data.size()) == data.size();
}

bool TAssetDbWriter::Add(const std::string& Key, int32_t RecordType, const void* Data, size_t Size, double DateTime) {
  if (Size == 0 || Size > MaxRecordSize) return false;
  for (const TEntry& e : FEntries)
    if (SameTextAscii(e.Info.Key, Key)) return false;
  uLongf bound = compressBound(static_cast<uLong>(Size));
  std::vector<uint8_t> stored(bound);
  if (compress2(stored.data(), &bound, static_cast<const Bytef*>(Data), static_cast<uLong>(Size),
                Z_BEST_COMPRESSION) != Z_OK)
    return false;
  stored.resize(bound);
  TRecordInfo info;
  info.Key = Key;
  info.RecordType = RecordType;
  info.OrigSize = static_cast<uint32_t>(Size);
  info.PhysSize = static_cast<uint32_t>(stored.size());
  info.DateTime = DateTime;
  info.Checksum = MD5Buffer(Data, Size);
  FEntries.push_back({std::move(info), std::move(stored)});
  return true;
}

void TAssetDbWriter::AddStored(const TRecordInfo& Info, std::vector<uint8_t> Stored) {
  FEntries.push_back({Info, std::move(Stored)});
}

bool TAssetDbWriter::Build(std::vector<uint8_t>& Out) const {
  Out.clear();
  uint64_t total = AssetDbHeaderSize;
  for (const TEntry& e : FEntries) total += AssetDbRecordHeaderSize + e.Stored.size();
  const uint64_t tableOffset = total;
  for (const TEntry& e : FEntries) total += 8 + e.Info.Key.size();
  if (total > std::numeric_limits<uint32_t>::max()) return false;
  Out.resize(static_cast<size_t>(total));
  TAssetDbHeader h = EmptyHeader();
  h.RecordCount = static_cast<uint32_t>(FEntries.size());
  h.TableOffset = static_cast<uint32_t>(tableOffset);
  EncodeHeader(h, Out.data());
  size_t pos = AssetDbHeaderSize;
  std::vector<uint32_t> offsets;
  for (const TEntry& e : FEntries) {
    offsets.push_back(static_cast<uint32_t>(pos));
    EncodeRecordHeader(e.Info, Out.data() + pos);
    pos += AssetDbRecordHeaderSize;
    if (!e.Stored.empty()) std::memcpy(Out.data() + pos, e.Stored.data(), e.Stored.size());
    pos += e.Stored.size();
  }
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const std::string& key = FEntries[i].Info.Key;
    PutLE32(Out.data() + pos, static_cast<uint32_t>(key.size()));
    pos += 4;
    if (!key.empty()) std::memcpy(Out.data() + pos, key.data(), key.size());
    pos += key.size();
    PutLE32(Out.data() + pos, offsets[i]);
    pos += 4;
  }
  return true;
}

bool TAssetDbWriter::WriteFile(const std::string& FileName, std::string* Error) const {
  std::vector<uint8_t> bytes;
  std::string error = FileName + ": the archive would exceed 4 GiB";
  const bool ok =
      Build(bytes) && ReplaceFile(FileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (Error) *Error = ok ? std::string() : error;
  return ok;
}

std::vector<uint8_t> TAssetDbWriter::EmptyArchive() {
  std::vector<uint8_t> bytes(AssetDbHeaderSize);
  EncodeHeader(EmptyHeader(), bytes.data());
  return bytes;
}
