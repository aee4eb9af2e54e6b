/*
 * Parses a level map from raw bytes into the loader's records. A reader walks the buffer with one
 * cursor and keeps the first error; after that its reads return zero or empty text without moving,
 * so the parsing code can test for failure late. LoadFromFile fetches the bytes for LoadFromBytes,
 * which fills local variables and moves them into the members once the whole stream has been read.
 * CheckLevel is a separate step, to be run on records already loaded.
 */
#include "world/MapLoader.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "platform/RegularFile.h"

namespace {

// Smallest size of one entry of each section, used to refuse counts the file cannot hold
// before anything is allocated.
constexpr size_t MinParamBytes = 1;
// Four 4-byte integers and the length byte of an image name that may be empty: 4 * 4 + 1.
constexpr size_t MinBlockBytes = 17;
constexpr size_t FruitBytes = 20;
// Five integers and the waypoint count byte, with no waypoints: 5 * 4 + 1.
constexpr size_t MinEnemyBytes = 21;

class TMapReader {
 public:
  TMapReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  bool Failed() const { return !FError.empty(); }
  const std::string& Error() const { return FError; }
  size_t Left() const { return FSize - FPos; }

  int32_t Int32(const char* What) {
    if (!Need(4, What)) return 0;
    // Built byte by byte, so the host's byte order and alignment do not matter; the bytes 20 03 00
    // 00 (hex) give 800. Unsigned, because a shift into the sign bit is best kept out of signed
    // arithmetic.
    uint32_t v = static_cast<uint32_t>(FData[FPos]) | static_cast<uint32_t>(FData[FPos + 1]) << 8 |
                 static_cast<uint32_t>(FData[FPos + 2]) << 16 | static_cast<uint32_t>(FData[FPos + 3]) << 24;
    FPos += 4;
    return static_cast<int32_t>(v);
  }

  uint8_t Byte(const char* What) {
    if (!Need(1, What)) return 0;
    return FData[FPos++];
  }

  // Length byte, then that many bytes; the text ends at the first NUL among them.
  std::string MapString(const char* What) {
    uint8_t len = Byte(What);
    if (Failed() || len == 0) return {};
    if (!Need(len, What)) return {};
    const char* p = reinterpret_cast<const char*>(FData + FPos);
    size_t n = strnlen(p, len);
    // Moves by the stored length, not by n: bytes after a NUL are skipped, and the next field
    // starts in the right place.
    FPos += len;
    return std::string(p, n);
  }

  // A count that is negative or would need more bytes than are left fails the load.
  size_t Count(const char* What, size_t MinEntry) {
    int32_t n = Int32(What);
    if (Failed()) return 0;
    if (n < 0) {
      Fail(std::string("negative ") + What + " count");
      return 0;
    }
    // Multiplied in 64 bits so that a huge count cannot wrap round. With 100 bytes left, 5 blocks
    // (85 bytes) pass and 6 (102 bytes) fail.
    if (static_cast<uint64_t>(n) * MinEntry > Left()) {
      Fail(std::string(What) + " count " + std::to_string(n) + " beyond the end of the file");
      return 0;
    }
    return static_cast<size_t>(n);
  }

  void Fail(std::string Why) {
    if (FError.empty()) FError = std::move(Why);
  }

 private:
  bool Need(size_t n, const char* What) {
    if (Failed()) return false;
    if (Left() < n) {
      Fail(std::string("file ends inside ") + What);
      return false;
    }
    return true;
  }
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
  std::string FError;
};

}  // namespace

void TMapLoader::Clear() {
  Info = TMapInfo{};
  Blocks.clear();
  Fruits.clear();
  Enemies.clear();
}

bool TMapLoader::LoadFromFile(const std::string& FileName) {
  // A level is a few kilobytes; a file far larger is refused before it is read.
  constexpr uint64_t MaxMapBytes = 16u << 20;
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(FileName, MaxMapBytes, bytes)) {
    Clear();
    LastError = "cannot read " + FileName + " (missing, not a regular file, unreadable or too large)";
    return false;
  }
  return LoadFromBytes(bytes.data(), bytes.size());
}

bool TMapLoader::LoadFromBytes(const uint8_t* Data, size_t Size) {
  static const uint8_t Empty = 0;
  // Null data is read as an empty buffer whatever Size says, so it fails at the title like an
  // empty file.
  TMapReader r(Data ? Data : &Empty, Data ? Size : 0);
  TMapInfo info;
  info.Title = r.MapString("the title");
  info.Width = r.Int32("the width");
  info.Height = r.Int32("the height");
  size_t np = r.Count("parameter", MinParamBytes);
  info.Params.resize(np);
  for (size_t i = 0; i < np && !r.Failed(); ++i) info.Params[i] = r.MapString("a parameter");
  info.Background = r.MapString("the background name");

  std::vector<TBlockInfo> blocks(r.Count("block", MinBlockBytes));
  // Filled from the back: of three blocks, the first in the file lands in blocks[2].
  for (size_t n = blocks.size(); n > 0 && !r.Failed();) {
    TBlockInfo& b = blocks[--n];
    b.X = r.Int32("a block");
    b.Y = r.Int32("a block");
    b.Z = r.Int32("a block");
    b.Kind = r.Int32("a block");
    b.Image = r.MapString("a block's image name");
  }

  std::vector<TFruitInfo> fruits(r.Count("fruit", FruitBytes));
  for (size_t n = fruits.size(); n > 0 && !r.Failed();) {
    TFruitInfo& f = fruits[--n];
    f.X = r.Int32("a fruit");
    f.Y = r.Int32("a fruit");
    f.Z = r.Int32("a fruit");
    f.Kind = r.Int32("a fruit");
    f.Reserved = r.Int32("a fruit");
  }

  std::vector<TEnemyInfo> enemies(r.Count("enemy", MinEnemyBytes));
  for (size_t n = enemies.size(); n > 0 && !r.Failed();) {
    TEnemyInfo& e = enemies[--n];
    e.X = r.Int32("an enemy");
    e.Y = r.Int32("an enemy");
    e.Z = r.Int32("an enemy");
    e.Kind = r.Int32("an enemy");
    e.Param = r.Int32("an enemy");
    uint8_t k = r.Byte("an enemy's waypoint count");
    if (r.Failed()) break;
    // Checked before the resize; each waypoint takes two 4-byte integers.
    if (static_cast<size_t>(k) * 8 > r.Left()) {
      r.Fail("file ends inside an enemy's waypoints");
      break;
    }
    e.Path.resize(k);
    for (size_t j = k; j > 0;) {
      TPoint& p = e.Path[--j];
      p.X = r.Int32("an enemy's waypoints");
      p.Y = r.Int32("an enemy's waypoints");
    }
  }

  if (r.Failed()) {
    Clear();
    LastError = r.Error();
    return false;
  }
  Info = std::move(info);
  Blocks = std::move(blocks);
  Fruits = std::move(fruits);
  Enemies = std::move(enemies);
  LastError.clear();
  return true;
}

bool ParseMapDecimal(const std::string& Text, int32_t& Value) {
  const char* first = Text.data();
  const char* last = first + Text.size();
  if (first != last && *first == '+') {
    ++first;
    // from_chars takes a leading "-" but no "+", so the plus is skipped by hand. Without this test
    // "+-5" would be read as -5.
    if (first != last && *first == '-') return false;
  }
  if (first == last) return false;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(first, last, v, 10);
  // Trailing characters, as in "12a", and numbers outside Int32 are refused, and Value keeps what
  // it had.
  if (ec != std::errc() || end != last) return false;
  Value = v;
  return true;
}

bool TMapLoader::CheckLevel() {
  if (Info.Params.size() < 3) {
    LastError = "fewer than 3 level parameters";
    return false;
  }
  int32_t maxActive = 0;
  if (!ParseMapDecimal(Info.Params[0], maxActive)) {
    LastError = "the first level parameter \"" + Info.Params[0] + "\" is not a decimal number";
    return false;
  }
  for (const TEnemyInfo& e : Enemies) {
    // Has to come before the mask: -1 & 15 is 15, which the range test would refuse.
    if (e.Kind == MapPlayerStartKind) continue;
    // Drops the flag bits: 0x23 is kind 3 and passes, while 0x20 is kind 0 and fails.
    int32_t kind = e.Kind & 15;
    if (kind < 1 || kind > 8) {
      LastError = "enemy type " + std::to_string(e.Kind) + " has no kind 1..8";
      return false;
    }
  }
  LastError.clear();
  return true;
}
