/*
 * Tests the asset archive reader on files made by its writer, both sound ones and ones with chosen
 * bytes changed. A typical case builds an archive in a temporary folder, opens it and compares the
 * result with the bytes put in; the file is first touched by Update, Refresh or a record read.
 * Patched offsets rely on the layout: a 12-byte archive header with the record count at 4 and the
 * table offset at 8, 44-byte record headers each followed by the stored bytes, and table entries
 * of key length, key and record offset.
 */
#include "assets/AssetDb.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "assets/AllocProbe.h"
#include "assets/Stream.h"
#include "support/TempDir.h"

namespace {

// The bytes depend on n and seed alone, so a test can call this again with the same arguments to
// get the expected data instead of keeping it. A longer run begins with the shorter run of the
// same seed.
std::vector<uint8_t> Bytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    v[i] = static_cast<uint8_t>((seed >> 16) % 7);  // compressible, not trivial
  }
  return v;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// compressBound gives the largest size zlib can need; compress2 then sets n to the size really
// used, and the buffer is cut to it. Without the cut, spare zeros would count as stored bytes.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  uLongf n = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(n);
  EXPECT_EQ(compress2(out.data(), &n, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
  out.resize(n);
  return out;
}

// Size and checksum describe the plain data, the physical size the packed bytes. AddStored gets
// header and bytes separately, so a test can make the two disagree.
TRecordInfo InfoFor(const std::string& key, int32_t type, const std::vector<uint8_t>& data,
                    const std::vector<uint8_t>& stored) {
  TRecordInfo r;
  r.Key = key;
  r.RecordType = type;
  r.OrigSize = static_cast<uint32_t>(data.size());
  r.PhysSize = static_cast<uint32_t>(stored.size());
  r.Checksum = MD5Buffer(data.data(), data.size());
  return r;
}

class AssetDbTest : public ::testing::Test {
 protected:
  TempDir Dir;
  std::string File(const char* name = "a.kxq") const { return (Dir / name).string(); }

  TAssetDb Open(const std::string& file, TOpenModes mode = TOpenModes::opReadOnly) {
    TAssetDb db;
    db.SetFileName(file);
    db.SetOpenMode(mode);
    return db;
  }
};

TEST(Md5Test, Rfc1321Vectors) {
  const struct {
    const char* In;
    const char* Hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    const auto d = MD5Buffer(c.In, std::strlen(c.In));
    char hex[33];
    // Each call writes two digits and a terminator that the next call overwrites. The last one
    // starts at 30 and ends in hex[32], hence 33 characters.
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[static_cast<size_t>(i)]);
    EXPECT_STREQ(hex, c.Hex) << c.In;
  }
}

TEST_F(AssetDbTest, UpdateModeCreatesTheEmptyArchiveWhenMissing) {
  TAssetDb db = Open(File(), TOpenModes::opUpdate);
  EXPECT_FALSE(db.Loaded());
  ASSERT_TRUE(db.Update());
  EXPECT_TRUE(db.Loaded());
  EXPECT_EQ(db.RecordCount(), 0);
  // Signature, record count 0 and table offset 12: with no records the table would start right
  // behind the 12-byte header.
  const std::vector<uint8_t> expected = {'A', 'S', 'D', 'b', 0, 0, 0, 0, 12, 0, 0, 0};
  EXPECT_EQ(ReadAll(File()), expected);
  EXPECT_EQ(TAssetDbWriter::EmptyArchive(), expected);
  // A later refresh reads what is there rather than writing again.
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("x", rtImage, Bytes(10, 1)));
  ASSERT_TRUE(w.WriteFile(File()));
  ASSERT_TRUE(db.Refresh());
  EXPECT_EQ(db.RecordCount(), 1);
}

TEST_F(AssetDbTest, UpdateModeDoesNotOverwriteWhatItCannotRead) {
  // A directory under the archive's name exists but cannot be read as a file, which separates a
  // read failure from a missing file. Only a missing file may lead to a new archive in update
  // mode.
  std::filesystem::create_directory(File());
  TAssetDb db = Open(File(), TOpenModes::opUpdate);
  EXPECT_FALSE(db.Refresh());
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("x", rtImage, Bytes(10, 1)));
  ASSERT_TRUE(w.WriteFile(File("b.kxq")));
  std::vector<uint8_t> cut = ReadAll(File("b.kxq"));
  cut.resize(6);
  WriteAll(File("b.kxq"), cut);
  TAssetDb broken = Open(File("b.kxq"), TOpenModes::opUpdate);
  EXPECT_FALSE(broken.Refresh());
  EXPECT_EQ(ReadAll(File("b.kxq")).size(), 6u) << "a short archive is reported, not replaced";
}

TEST_F(AssetDbTest, OverwriteModeAlwaysEmptiesTheFile) {
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("x", rtImage, Bytes(10, 1)));
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File(), TOpenModes::opOverwrite);
  ASSERT_TRUE(db.Refresh());
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_EQ(ReadAll(File()), TAssetDbWriter::EmptyArchive());
}

TEST_F(AssetDbTest, ReadOnlyModeFailsOnAMissingFileAndReadsAnExistingOne) {
  TAssetDb db = Open(File());
  EXPECT_FALSE(db.Update());
  EXPECT_FALSE(db.Loaded());
  EXPECT_FALSE(std::filesystem::exists(File()));
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("x", rtFont, Bytes(10, 1)));
  ASSERT_TRUE(w.WriteFile(File()));
  EXPECT_TRUE(db.Update());  // a failed refresh leaves it unloaded, so this tries again
  EXPECT_EQ(db.RecordCount(), 1);
}

TEST_F(AssetDbTest, FileNameForcesARereadOpenModeDoesNot) {
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("x", rtImage, Bytes(10, 1)));
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File());
  ASSERT_TRUE(db.Update());
  std::filesystem::remove(File());
  db.SetOpenMode(TOpenModes::opReadOnly);
  EXPECT_TRUE(db.Update());  // still loaded: no file access
  // The name is the same as before, yet setting it drops the loaded state, so the next Update
  // needs the removed file and fails.
  db.SetFileName(File());
  EXPECT_FALSE(db.Loaded());
  EXPECT_FALSE(db.Update());
}

TEST_F(AssetDbTest, CreateEmptyIntoAMissingFolderFails) {
  TAssetDb db = Open((Dir / "no/such/dir/a.kxq").string(), TOpenModes::opUpdate);
  EXPECT_FALSE(db.Refresh());
  EXPECT_EQ(db.Header().TableOffset, 12u);  // set before the file is touched
  EXPECT_EQ(std::string(db.Header().Signature.data(), 4), "ASDb");
}

TEST_F(AssetDbTest, RecordsRoundTripThroughTheWriter) {
  struct Rec {
    std::string Key;
    int32_t Type;
    std::vector<uint8_t> Data;
  };
  const std::vector<Rec> recs = {
      {"Logo", rtImage, Bytes(5000, 1)}, {"menufont3", rtFont, Bytes(1, 2)}, {"fire.pss", 7, Bytes(70000, 3)}};
  TAssetDbWriter w;
  for (const Rec& r : recs) ASSERT_TRUE(w.Add(r.Key, r.Type, r.Data, 2.5));
  EXPECT_FALSE(w.Add("LOGO", rtImage, Bytes(3, 4))) << "keys are unique ignoring case";
  EXPECT_FALSE(w.Add("empty", rtImage, std::vector<uint8_t>{}));
  ASSERT_TRUE(w.WriteFile(File()));
  std::vector<uint8_t> again;
  ASSERT_TRUE(w.Build(again));
  EXPECT_EQ(again, ReadAll(File())) << "the same records give the same bytes";

  TAssetDb db = Open(File());
  ASSERT_TRUE(db.Update());
  ASSERT_EQ(db.RecordCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const Rec& r = recs[static_cast<size_t>(i)];
    EXPECT_EQ(db.RecordKey(i), r.Key);
    EXPECT_EQ(db.RecordType(i), r.Type);
    EXPECT_EQ(db.Records()[static_cast<size_t>(i)].OrigSize, r.Data.size());
    EXPECT_EQ(db.Records()[static_cast<size_t>(i)].DateTime, 2.5);
    std::vector<uint8_t> data;
    ASSERT_TRUE(db.ReadRecord(r.Key, data)) << r.Key;
    EXPECT_EQ(data, r.Data);
    TMemoryStream m;
    ASSERT_TRUE(db.ReadStream(LowerAscii(r.Key), m));
    EXPECT_EQ(m.Data(), r.Data);
  }
  std::vector<uint8_t> none;
  EXPECT_FALSE(db.ReadRecord("missing", none));
  EXPECT_TRUE(none.empty());
  // A memory stream that already holds bytes gets the record at its position.
  TMemoryStream held(std::vector<uint8_t>{7, 8, 9});
  held.Seek(1);
  ASSERT_TRUE(db.ReadStream("menufont3", held));
  // The one-byte record replaces the 8 at position 1 and nothing else; the position moves from 1
  // to 2.
  EXPECT_EQ(held.Data(), (std::vector<uint8_t>{7, recs[1].Data[0], 9}));
  EXPECT_EQ(held.Position(), 2u);
  TMemoryStream fresh;
  ASSERT_TRUE(db.ReadStream("fire.pss", fresh));
  EXPECT_EQ(fresh.Position(), recs[2].Data.size()) << "positioned after the data, as after a write";
}

TEST_F(AssetDbTest, LookupsAndOutOfRangeIndexes) {
  const auto data = Bytes(100, 9);
  const auto stored = Deflate(data);
  TAssetDbWriter w;
  w.AddStored(InfoFor("Cursor", rtImage, data, stored), stored);
  // AddStored takes a key that differs only in case, which Add refuses. Both entries stay in the
  // table, and lookups return the first one, index 0.
  w.AddStored(InfoFor("cURSOR", rtFont, data, stored), stored);
  w.AddStored(InfoFor("\xC4rger", rtImage, data, stored), stored);
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File());
  ASSERT_TRUE(db.Update());
  EXPECT_EQ(db.IndexOf("CURSOR"), 0);
  EXPECT_EQ(db.IndexOf("cursor"), 0);
  EXPECT_EQ(db.IndexOf("\xC4RGER"), 2);
  EXPECT_EQ(db.IndexOf("\xE4rger"), -1) << "only A-Z are lowered";
  EXPECT_EQ(db.IndexOf("nothing"), -1);
  for (int32_t bad : {-1, 3}) {
    EXPECT_EQ(db.RecordKey(bad), "[invalid-record-#]");
    EXPECT_EQ(db.RecordType(bad), 0);
  }
}

TEST_F(AssetDbTest, SignatureIsNotCheckedAndEmptyOrNegativeKeyLengthsGiveEmptyKeys) {
  const auto data = Bytes(50, 5);
  const auto stored = Deflate(data);
  TAssetDbWriter w;
  w.AddStored(InfoFor("", rtImage, data, stored), stored);
  w.AddStored(InfoFor("", rtImage, data, stored), stored);
  std::vector<uint8_t> b;
  ASSERT_TRUE(w.Build(b));
  std::memcpy(b.data(), "XXXX", 4);
  const uint32_t table = GetLE32(b.data() + 8);
  // An empty key makes an entry 4 + 0 + 4 = 8 bytes long, so the second entry's length lies at
  // table + 8. A longer first key would move it.
  PutLE32(b.data() + table + 8, static_cast<uint32_t>(-5));  // second entry's key length
  WriteAll(File(), b);
  TAssetDb db = Open(File());
  ASSERT_TRUE(db.Update());
  ASSERT_EQ(db.RecordCount(), 2);
  EXPECT_EQ(db.RecordKey(1), "");
  // With a negative length the reader must skip no key bytes and take the record offset from the
  // next four; a wrong step would give another offset here.
  EXPECT_EQ(db.Records()[1].Offset, db.Records()[0].Offset + AssetDbRecordHeaderSize + stored.size());
}

TEST_F(AssetDbTest, ZeroRecordsReadsWithoutTouchingTheTable) {
  std::vector<uint8_t> b = TAssetDbWriter::EmptyArchive();
  // The table offset points far past the end of the file, so the read succeeds only if a count of
  // 0 keeps the reader from following it.
  PutLE32(b.data() + 8, 0xFFFFFF00u);
  WriteAll(File(), b);
  TAssetDb db = Open(File());
  EXPECT_TRUE(db.Update());
  EXPECT_EQ(db.RecordCount(), 0);
}

TEST_F(AssetDbTest, ShortRecordHeaderFailsTheTableButKeepsEveryEntry) {
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("a", rtImage, Bytes(40, 1)));
  ASSERT_TRUE(w.Add("b", rtImage, Bytes(40, 2)));
  std::vector<uint8_t> b;
  ASSERT_TRUE(w.Build(b));
  const uint32_t table = GetLE32(b.data() + 8);
  // The second entry's header starts 30 bytes before the end: its checksum runs past it.
  PutLE32(b.data() + table + 4 + 1 + 4 + 4 + 1, static_cast<uint32_t>(b.size() - 30));
  WriteAll(File(), b);
  TAssetDb db = Open(File());
  EXPECT_FALSE(db.Update());
  ASSERT_EQ(db.RecordCount(), 2);
  EXPECT_EQ(db.RecordKey(1), "b");
  EXPECT_EQ(db.RecordType(0), rtImage);
  // Of the 30 bytes left, the digest would take 18 to 33, so 12 of its 16 bytes are still in the
  // file. The reader leaves the whole field zero instead of keeping a part.
  EXPECT_EQ(db.Records()[1].Checksum, (std::array<uint8_t, 16>{})) << "fields past the end stay zero";
}

TEST_F(AssetDbTest, RecordHeadersAreTakenInTableOrderWhereverTheyLie) {
  TAssetDbWriter w;
  for (const char* k : {"a", "b", "c"}) ASSERT_TRUE(w.Add(k, rtImage, Bytes(40, uint32_t(k[0]))));
  std::vector<uint8_t> b;
  ASSERT_TRUE(w.Build(b));
  const uint32_t table = GetLE32(b.data() + 8);
  const size_t entry = 4 + 1 + 4;  // length, one key byte, offset
  // The table listed backwards: c, b, a. The headers lie in the file the other way round.
  std::vector<uint8_t> reversed(b.begin() + table, b.end());
  // The keys all have one byte, so the entries are equally long and can be swapped whole: i = 0
  // takes entry 2, which is c. Each entry keeps its own offset, so key and header still belong
  // together.
  for (size_t i = 0; i < 3; ++i)
    std::memcpy(b.data() + table + i * entry, reversed.data() + (2 - i) * entry, entry);
  WriteAll(File(), b);
  TAssetDb db = Open(File());
  ASSERT_TRUE(db.Update());
  ASSERT_EQ(db.RecordCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const std::string key(1, static_cast<char>('c' - i));
    EXPECT_EQ(db.RecordKey(i), key);
    EXPECT_EQ(db.Records()[size_t(i)].OrigSize, 40u) << key;
    std::vector<uint8_t> data;
    ASSERT_TRUE(db.ReadRecord(key, data));
    EXPECT_EQ(data, Bytes(40, uint32_t(key[0])));
  }
  // The first entry's header now starts 30 bytes before the end: the pass stops there, and the
  // two entries after it keep zeros although their headers, earlier in the file, are whole.
  PutLE32(b.data() + table + 5, static_cast<uint32_t>(b.size() - 30));
  WriteAll(File("cut.kxq"), b);
  TAssetDb cut = Open(File("cut.kxq"));
  EXPECT_FALSE(cut.Update());
  ASSERT_EQ(cut.RecordCount(), 3);
  EXPECT_NE(cut.Records()[0].OrigSize, 0u) << "the fields within the file are read";
  EXPECT_EQ(cut.Records()[0].Checksum, (std::array<uint8_t, 16>{}));
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(cut.Records()[i].OrigSize, 0u) << i;
    EXPECT_EQ(cut.Records()[i].RecordType, 0) << i;
  }
  std::vector<uint8_t> none;
  EXPECT_FALSE(cut.ReadRecord("b", none)) << "every record read fails while the file stays so";
  EXPECT_FALSE(cut.ReadRecord("b", none));
}

// Another writer changes the archive between two record reads; however it does so, the second
// read sees the new file.
TEST_F(AssetDbTest, ARecordReadSeesAnotherWritersChange) {
  // The keys old and new are equally long and hold the same data, so without Extra both archives
  // have the same size. The size alone cannot reveal the change then.
  auto archive = [](const std::string& Key, bool Extra) {
    TAssetDbWriter w;
    EXPECT_TRUE(w.Add(Key, rtImage, Bytes(300, 1)));
    if (Extra) {
      EXPECT_TRUE(w.Add("extra", rtFont, Bytes(20, 2)));
    }
    std::vector<uint8_t> b;
    EXPECT_TRUE(w.Build(b));
    return b;
  };
  const struct {
    const char* Name;
    bool Extra;  // the new file is larger
    std::function<void(const std::filesystem::path&, const std::vector<uint8_t>&)> Change;
  } cases[] = {
      {"rewritten in place, larger", true, [](const auto& f, const auto& b) { WriteAll(f, b); }},
      {"replaced by a rename, same size", false,
       [](const auto& f, const auto& b) {
         WriteAll(f.string() + ".new", b);
         std::filesystem::rename(f.string() + ".new", f);
       }},
      {"rewritten in place, same size, later time", false,
       [](const auto& f, const auto& b) {
         const auto before = std::filesystem::last_write_time(f);
         WriteAll(f, b);
         // Both writes can fall within one tick of the file clock; moving the time on by a second
         // makes sure that it differs.
         std::filesystem::last_write_time(f, before + std::chrono::seconds(1));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAll(File(), archive("old", false));
    TAssetDb db = Open(File());
    std::vector<uint8_t> data;
    ASSERT_TRUE(db.ReadRecord("old", data));
    ASSERT_EQ(db.RecordCount(), 1);
    c.Change(File(), archive("new", c.Extra));
    // No Refresh is called here: ReadRecord itself must notice the change and read the table
    // again, so the old key is gone and the index accessors below already show the new table.
    EXPECT_FALSE(db.ReadRecord("old", data));
    EXPECT_EQ(db.RecordKey(0), "new");
    EXPECT_TRUE(db.ReadRecord("new", data));
    EXPECT_EQ(data, Bytes(300, 1));
    EXPECT_EQ(db.RecordCount(), c.Extra ? 2 : 1);
  }
}

TEST_F(AssetDbTest, SecureFlagAndTrailingBytesDoNotStopAPlainStream) {
  const auto data = Bytes(300, 7);
  auto stored = Deflate(data);
  TRecordInfo info = InfoFor("s", rtImage, data, stored);
  // The flag and vector are set while the bytes stay ordinary zlib data, so a reader that
  // decrypted on the flag alone would fail here.
  info.Secure = true;
  info.InitVector = {1, 2, 3, 4, 5, 6, 7, 8};
  stored.insert(stored.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  // The four extra bytes must count as stored, or the reader would not meet them behind the end of
  // the zlib stream.
  info.PhysSize = static_cast<uint32_t>(stored.size());
  TAssetDbWriter w;
  w.AddStored(info, stored);
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File());
  std::vector<uint8_t> out;
  ASSERT_TRUE(db.ReadRecord("s", out));
  EXPECT_EQ(out, data);
  EXPECT_TRUE(db.Records()[0].Secure);
  EXPECT_EQ(db.Records()[0].InitVector[7], 8);
}

// A stream that takes only so many bytes.
class TShortStream : public TMemoryStream {
 public:
  explicit TShortStream(size_t Limit) : FLimit(Limit) {}
  size_t Write(const void* Buffer, size_t Count) override {
    // The room left is the limit minus the bytes held. The inner min stops the subtraction at 0,
    // since size_t would wrap to a huge value if the stream held more than the limit. With limit
    // 99, a write of 100 bytes takes 99 and the next one takes 0.
    return TMemoryStream::Write(Buffer, std::min(Count, FLimit - std::min<size_t>(FLimit, Data().size())));
  }

 private:
  size_t FLimit;
};

TEST_F(AssetDbTest, ReadStreamReportsAStreamThatTakesTooLittle) {
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("r", rtImage, Bytes(100, 1)));
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File());
  TShortStream s(99);
  EXPECT_FALSE(db.ReadStream("r", s));
  TShortStream t(100);
  EXPECT_TRUE(db.ReadStream("r", t));
}

// Crafted faults: a sound one-record archive ("rec", 4000 bytes) with one thing broken. Nothing
// may be allocated from an untrusted size before the bytes are known to be there.
struct TFault {
  const char* Name;
  bool TableReads;  // the table still reads; the record read fails
  std::function<void(std::vector<uint8_t>&)> Break;
};

constexpr size_t RecHeader = 12;              // the writer puts the record header right after the archive header
constexpr size_t RecData = RecHeader + 44;    // then the stored bytes
size_t TableAt(const std::vector<uint8_t>& b) { return GetLE32(b.data() + 8); }

// In the table entry the key length is at 0, the key rec at 4 and the record offset at 7. In the
// record header the inflated size is at 2, the stored size at 6 and the 16-byte digest at 18. The
// stored bytes start with the two-byte zlib header, so deflate data begins at RecData + 2. A
// change in the writer's layout would make these edits hit other fields.
const TFault Faults[] = {
    {"ShortHeader", false, [](auto& b) { b.resize(8); }},
    {"TableBeyondTheEnd", false, [](auto& b) { PutLE32(b.data() + 8, static_cast<uint32_t>(b.size() + 100)); }},
    {"RecordCountHuge", false, [](auto& b) { PutLE32(b.data() + 4, 0xFFFFFFFFu); }},
    {"KeyLengthHuge", false, [](auto& b) { PutLE32(b.data() + TableAt(b), 0x7FFFFFFFu); }},
    {"TableCutInsideTheKey", false, [](auto& b) { b.resize(TableAt(b) + 5); }},
    {"RecordOffsetBeyondTheEnd", false, [](auto& b) { PutLE32(b.data() + TableAt(b) + 7, 0xFFFFFF00u); }},
    {"StoredSizeBeyondTheEnd", true, [](auto& b) { PutLE32(b.data() + RecHeader + 6, 0xFFFFFFF0u); }},
    {"StoredSizeShort", true, [](auto& b) { PutLE32(b.data() + RecHeader + 6, GetLE32(b.data() + RecHeader + 6) / 2); }},
    {"InflatedSizeOneMore", true, [](auto& b) { PutLE32(b.data() + RecHeader + 2, 4001); }},
    {"InflatedSizeOneLess", true, [](auto& b) { PutLE32(b.data() + RecHeader + 2, 3999); }},
    {"InflatedSizeHuge", true, [](auto& b) { PutLE32(b.data() + RecHeader + 2, 0xFFFFFFFFu); }},
    {"InflatedSizeZero", true, [](auto& b) { PutLE32(b.data() + RecHeader + 2, 0); }},
    {"BadDigest", true, [](auto& b) { b[RecHeader + 18 + 15] ^= 1; }},
    {"BadZlibHeader", true, [](auto& b) { b[RecData] ^= 0xFF; }},
    {"BadDeflateData", true, [](auto& b) { b[RecData + 2] ^= 0xFF; }},
    {"BadAdler", true, [](auto& b) {
       // A zlib stream ends with a four-byte Adler-32 sum of the plain data, so the last stored
       // byte belongs to that sum. The data inflates in full and only the final check fails.
       const size_t end = RecData + GetLE32(b.data() + RecHeader + 6);
       b[end - 1] ^= 1;
     }},
};

class AssetDbFaultTest : public AssetDbTest, public ::testing::WithParamInterface<TFault> {};

TEST_P(AssetDbFaultTest, IsRefusedWithinBoundedMemory) {
  TAssetDbWriter w;
  ASSERT_TRUE(w.Add("rec", rtImage, Bytes(4000, 11)));
  std::vector<uint8_t> b;
  ASSERT_TRUE(w.Build(b));
  GetParam().Break(b);
  WriteAll(File(), b);
  TAssetDb db = Open(File());
  // Building and writing the archive allocate too; the reset comes after them so that the probe
  // sees only the reads.
  AllocProbe::Reset();
  EXPECT_EQ(db.Refresh(), GetParam().TableReads);
  std::vector<uint8_t> out;
  EXPECT_FALSE(db.ReadRecord("rec", out));
  EXPECT_TRUE(out.empty());
  EXPECT_LE(AllocProbe::Largest(), 64u * 1024) << "an untrusted size was allocated";
}

// gtest puts the Name of each fault into the test name, where spaces and duplicates are not
// accepted.
INSTANTIATE_TEST_SUITE_P(Crafted, AssetDbFaultTest, ::testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AssetDbTest, DecompressionBombIsRefusedWithoutInflatingIt) {
  // 16 MiB of zeros packs into a few KiB; the header claims 1000 bytes.
  const std::vector<uint8_t> huge(16u << 20, 0);
  const auto stored = Deflate(huge);
  // Size and digest are right for the first 1000 zeros, so neither gives the bomb away; only the
  // stream that goes on after byte 1000 does.
  std::vector<uint8_t> first(huge.begin(), huge.begin() + 1000);
  TRecordInfo info = InfoFor("bomb", rtImage, first, stored);
  TAssetDbWriter w;
  w.AddStored(info, stored);
  ASSERT_TRUE(w.WriteFile(File()));
  TAssetDb db = Open(File());
  AllocProbe::Reset();
  std::vector<uint8_t> out;
  EXPECT_FALSE(db.ReadRecord("bomb", out));
  EXPECT_LE(AllocProbe::Largest(), 64u * 1024);
  // Directly: exactly full, more would follow.
  std::vector<uint8_t> buf(1000);
  // The result is one more than the room, 1000 + 1, when output is left over, so a full buffer and
  // an overflow can be told apart.
  EXPECT_EQ(DecompressToBuffer(stored.data(), buf.data(), stored.size(), buf.size()), 1001u);
}

TEST(DecompressTest, ExactSizesAndBrokenStreams) {
  const auto data = Bytes(2048, 3);
  const auto stored = Deflate(data);
  std::vector<uint8_t> out;
  EXPECT_TRUE(TAssetDb::DecompressRecord(stored.data(), stored.size(), 2048, out));
  EXPECT_EQ(out, data);
  // One byte too few is refused although the stream itself is sound. The failure also empties out,
  // which still holds the 2048 bytes of the good call.
  EXPECT_FALSE(TAssetDb::DecompressRecord(stored.data(), stored.size(), 2047, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(TAssetDb::DecompressRecord(stored.data(), stored.size(), 2049, out));
  // Dropping the last byte cuts only the Adler-32 sum: all 2048 bytes can be inflated, but the
  // stream never reaches its end.
  EXPECT_FALSE(TAssetDb::DecompressRecord(stored.data(), stored.size() - 1, 2048, out)) << "no end marker";
  const auto nothing = Deflate({});
  EXPECT_FALSE(TAssetDb::DecompressRecord(nothing.data(), nothing.size(), 0, out)) << "zero size is never read";
  std::vector<uint8_t> big(4096);
  EXPECT_EQ(DecompressToBuffer(stored.data(), big.data(), stored.size(), big.size()), 2048u)
      << "a larger buffer gets the whole stream";
}

}  // namespace
