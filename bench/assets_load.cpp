// Loading an archive: the game's own start-up path (open, table, every image, font and particle
// template read as start-up reads them, texture pixels) against bare zlib inflation plus MD5 of
// the same file, and the cost of one record read as archives grow from 16 to 4096 records.
// The archives are the game's Data/data.kxq and gdata.kxq when the build made them, else one
// built here.
#include <benchmark/benchmark.h>
#include <md5.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CpuImages.h"
#include "Paired.h"
#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/ImageFormat.h"
#include "assets/RecordWriter.h"
#include "assets/Stream.h"
#include "world/ParticleManager.h"

namespace {

// Drawn-looking pixels: smooth shapes on transparent ground, a little noise.
std::vector<uint8_t> Art(int32_t W, int32_t H, int32_t Seed, bool AlphaOnly) {
  std::vector<uint8_t> rows;
  uint32_t noise = uint32_t(Seed) * 2654435761u;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int32_t dx = x % 64 - 32, dy = y % 64 - 32;
      const bool inside = dx * dx + dy * dy < 26 * 26;
      const uint8_t a = inside ? 255 : 0;
      if (AlphaOnly) {
        rows.push_back(a);
        continue;
      }
      const uint8_t r = uint8_t(x + Seed * 16), g = uint8_t(y * 2), b = uint8_t(((x ^ y) & 0xF0) + (noise >> 30));
      rows.insert(rows.end(), {inside ? b : uint8_t(0), inside ? g : uint8_t(0), inside ? r : uint8_t(0), a});
    }
  return rows;
}

// One archive file with each record's stored bytes read out once, for the bare baseline.
struct TCorpus {
  ~TCorpus() {
    if (Owned) std::filesystem::remove(File);
  }
  bool Owned = false;
  std::string File;
  TAssetDb Db;
  std::vector<std::vector<uint8_t>> Stored;  // per record, as in the file
  size_t Unpacked = 0;
};

// A stand-in for a game archive that the build did not make: images and fonts of the game's sizes.
void WriteStandIn(const std::string& File) {
  TAssetDbWriter w;
  for (int32_t i = 0; i < 16; ++i) {
    TImageRecordHeader h;
    h.PixelFormat = ifA8R8G8B8;
    h.PatternWidth = h.PatternHeight = h.VisibleWidth = h.VisibleHeight = 64;
    w.Add("image" + std::to_string(i), rtImage, BuildImageRecord(h, Art(256, 256, i, false)));
  }
  for (int32_t i = 0; i < 4; ++i) {
    TImageRecordHeader h;
    h.PixelFormat = ifA8;
    h.PatternWidth = h.PatternHeight = 32;
    h.VisibleWidth = h.VisibleHeight = 24;
    std::vector<TGlyphSize> glyphs(64, TGlyphSize{20, 24});
    w.Add("font" + std::to_string(i), rtFont, BuildFontRecord(32, 1, glyphs, BuildImageRecord(h, Art(256, 256, i, true))));
  }
  w.WriteFile(File);
}

std::string TempFile(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("veg_bench_" + std::to_string(getpid()) + "_" + Name)).string();
}

bool Fill(TCorpus& k, const std::string& GameName) {
  const std::string game = std::string(VEG_GAME_DIR) + "/Data/" + GameName;
  if (std::filesystem::exists(game)) {
    k.File = game;
  } else {
    k.Owned = true;
    k.File = TempFile(GameName);
    WriteStandIn(k.File);
  }
  k.Db.SetFileName(k.File);
  k.Db.SetOpenMode(TOpenModes::opReadOnly);
  k.Db.Update();
  TFileStream f;
  f.Open(k.File, TFileStream::TMode::fmRead);
  for (const TRecordInfo& r : k.Db.Records()) {
    std::vector<uint8_t> s(r.PhysSize);
    f.Seek(uint64_t(r.Offset) + AssetDbRecordHeaderSize);
    f.ReadExact(s.data(), s.size());
    k.Stored.push_back(std::move(s));
    k.Unpacked += r.OrigSize;
  }
  return !k.Stored.empty();
}

// 0: Data/data.kxq, 1: Data/gdata.kxq.
TCorpus& Corpus(int64_t Which = 0) {
  static TCorpus c[2];
  static const bool filled[2] = {Fill(c[0], "data.kxq"), Fill(c[1], "gdata.kxq")};
  (void)filled;
  return c[Which == 1 ? 1 : 0];
}

// The game's work on one record already in memory: inflate, digest, then the image or font load.
bool LoadRecord(const TRecordInfo& R, const std::vector<uint8_t>& Stored, TCpuFonts& Fonts) {
  std::vector<uint8_t> data;
  if (!TAssetDb::DecompressRecord(Stored.data(), Stored.size(), R.OrigSize, data)) return false;
  if (MD5Buffer(data.data(), data.size()) != R.Checksum) return false;
  TMemoryStream m(std::move(data));
  if (R.RecordType == rtImage) {
    TCpuImage image(CpuBenchDevice());
    return image.LoadFromStream(m);
  }
  if (R.RecordType == rtFont) {
    TGfxFont font(&Fonts);
    return font.LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull);
  }
  return true;
}

// Bare zlib inflation and MD5 of every record of stored bytes already at hand.
void InflateAndDigest(const TCorpus& C, const uint8_t* File, size_t FileSize) {
  for (const TRecordInfo& r : C.Db.Records()) {
    const uint64_t at = uint64_t(r.Offset) + AssetDbRecordHeaderSize;
    if (at + r.PhysSize > FileSize) continue;
    // A fresh output buffer per record, as any reader needs one.
    std::unique_ptr<uint8_t[]> out(new uint8_t[r.OrigSize]);
    uLongf n = r.OrigSize;
    uncompress(out.get(), &n, File + at, static_cast<uLong>(r.PhysSize));
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, out.get(), n);
    uint8_t digest[16];
    MD5Final(digest, &ctx);
    benchmark::DoNotOptimize(digest);
  }
}

// What the game's start-up makes of one archive: kept until it is freed outside the timing, as
// the game keeps it until it closes.
struct TLoaded {
  TAssetDb Db;
  TCpuImages Images{CpuBenchDevice()};
  TCpuFonts Fonts{CpuBenchDevice()};
  TXParticleManager Particles;
};

// The game's start-up on one archive, from the file: images, then fonts, then particle templates.
bool StartUpLoad(const std::string& File, TLoaded& L) {
  L.Db.SetFileName(File);
  L.Db.SetOpenMode(TOpenModes::opReadOnly);
  if (!L.Images.LoadFromAssetDb(L.Db) || !L.Fonts.LoadFromAssetDb(L.Db)) return false;
  L.Particles.LoadTemplates(L.Db);
  return true;
}

// Every record read from the file as the start-up loaders read it: a fresh archive, then for
// each record the look-up by key and the record read into an empty memory stream.
bool ReadAsStartUp(const std::string& File) {
  TAssetDb db;
  db.SetFileName(File);
  db.SetOpenMode(TOpenModes::opReadOnly);
  if (!db.Update()) return false;
  bool ok = true;
  for (int32_t i = 0; i < db.RecordCount(); ++i) {
    const std::string key = db.RecordKey(i);
    TMemoryStream m;
    ok = db.IndexOf(key) == i && db.ReadStream(key, m) && ok;
  }
  return ok;
}

// The bare work on the same file: reading it whole, then inflate and MD5 of every record.
void BareFromFile(const TCorpus& C) {
  TFileStream f;
  std::vector<uint8_t> bytes;
  if (f.Open(C.File, TFileStream::TMode::fmRead)) {
    bytes.resize(static_cast<size_t>(f.Size()));
    f.ReadExact(bytes.data(), bytes.size());
  }
  InflateAndDigest(C, bytes.data(), bytes.size());
}

// The archive's own path (table, record reads, decoding) against the bare work.
void BM_ArchiveRealPath(benchmark::State& State) {
  const TCorpus& c = Corpus(State.range(0));
  State.SetLabel(std::filesystem::path(c.File).filename().string());
  bool ok = true;
  RunPaired(State, {"load", 1.0, [&] { ok = ReadAsStartUp(c.File) && ok; }}, {"bare", 1.0, [&] { BareFromFile(c); }});
  if (!ok) State.SkipWithError("the archive did not load");
  State.counters["records"] = double(c.Db.RecordCount());
}
BENCHMARK(BM_ArchiveRealPath)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The whole start-up load, textures made and filled as well, against the same bare work.
void BM_StartUpLoad(benchmark::State& State) {
  const TCorpus& c = Corpus(State.range(0));
  State.SetLabel(std::filesystem::path(c.File).filename().string());
  bool ok = true;
  std::unique_ptr<TLoaded> loaded;
  RunPaired(State,
            {"load", 1.0,
             [&] {
               loaded = std::make_unique<TLoaded>();
               ok = StartUpLoad(c.File, *loaded) && ok;
             },
             [&] { loaded.reset(); }},
            {"bare", 1.0, [&] { BareFromFile(c); }});
  if (!ok) State.SkipWithError("the archive did not load");
}
BENCHMARK(BM_StartUpLoad)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The decoding alone, from bytes in memory: inflate, digest and texture pixels of every record
// against bare inflate and MD5 of the same records.
void BM_LoadAgainstBareInflateMd5(benchmark::State& State) {
  TCpuFonts fonts(CpuBenchDevice());
  const TCorpus& c = Corpus();
  bool ok = true;
  RunPaired(State, {"load", 1.0, [&] {
                      for (size_t i = 0; i < c.Stored.size(); ++i)
                        ok = LoadRecord(c.Db.Records()[i], c.Stored[i], fonts) && ok;
                    }},
            {"bare", 1.0, [&] {
               for (size_t i = 0; i < c.Stored.size(); ++i) {
                 const TRecordInfo& r = c.Db.Records()[i];
                 std::unique_ptr<uint8_t[]> out(new uint8_t[r.OrigSize]);
                 uLongf n = r.OrigSize;
                 uncompress(out.get(), &n, c.Stored[i].data(), static_cast<uLong>(c.Stored[i].size()));
                 benchmark::DoNotOptimize(MD5Buffer(out.get(), n));
               }
             }});
  if (!ok) State.SkipWithError("a record did not load");
  State.counters["records"] = double(c.Stored.size());
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.Unpacked));
}
BENCHMARK(BM_LoadAgainstBareInflateMd5)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// An archive of Count small records, each key read once in table order.
struct TScaledArchive {
  explicit TScaledArchive(int32_t Count) : File(TempFile("scaled_" + std::to_string(Count) + ".kxq")) {
    TAssetDbWriter w;
    std::vector<uint8_t> data(512);
    for (int32_t i = 0; i < Count; ++i) {
      for (size_t j = 0; j < data.size(); ++j) data[j] = uint8_t(i * 31 + j * 7 + (j >> 5));
      w.Add("record" + std::to_string(i) + ".bin", 7, data);
      Keys.push_back("record" + std::to_string(i) + ".bin");
    }
    w.WriteFile(File);
    Db.SetFileName(File);
    Db.SetOpenMode(TOpenModes::opReadOnly);
  }
  ~TScaledArchive() { std::filesystem::remove(File); }
  // Reads Reads records, spread evenly over the table, as start-up reads them.
  bool ReadSpread(int32_t Reads) {
    bool ok = Db.Update();
    for (int32_t i = 0; i < Reads; ++i) {
      TMemoryStream m;
      ok = Db.ReadStream(Keys[size_t(int64_t(i) * int64_t(Keys.size()) / Reads)], m) && ok;
    }
    return ok;
  }
  std::string File;
  std::vector<std::string> Keys;
  TAssetDb Db;
};

// Cost per record read, 4096 records against 16, the same number of reads from each.
void BM_RecordReadScaling(benchmark::State& State) {
  const int32_t Reads = int32_t(State.range(0));
  TScaledArchive small(16), large(4096);
  bool ok = true;
  RunPaired(State, {"large", double(Reads), [&] { ok = large.ReadSpread(Reads) && ok; }},
            {"small", double(Reads), [&] { ok = small.ReadSpread(Reads) && ok; }});
  if (!ok) State.SkipWithError("a record read failed");
}
BENCHMARK(BM_RecordReadScaling)->Arg(64)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// ReadRecord from the file for every key of the game's first archive.
void BM_ReadRecordEveryKey(benchmark::State& State) {
  TCorpus& c = Corpus();
  std::vector<std::string> keys;
  for (int32_t i = 0; i < c.Db.RecordCount(); ++i) keys.push_back(c.Db.RecordKey(i));
  for (auto _ : State)
    for (const std::string& k : keys) {
      std::vector<uint8_t> data;
      if (!c.Db.ReadRecord(k, data)) State.SkipWithError("ReadRecord failed");
      benchmark::DoNotOptimize(data.data());
    }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.Unpacked));
}
BENCHMARK(BM_ReadRecordEveryKey)->Unit(benchmark::kMillisecond);

// One table read of the game's first archive: opening the file and reading its table.
void BM_TableReread(benchmark::State& State) {
  TCorpus& c = Corpus();
  TAssetDb db;
  db.SetFileName(c.File);
  for (auto _ : State)
    if (!db.ReadTable(nullptr)) State.SkipWithError("table");
  State.counters["records"] = benchmark::Counter(double(c.Stored.size()));
}
BENCHMARK(BM_TableReread)->Unit(benchmark::kMicrosecond);

}  // namespace
