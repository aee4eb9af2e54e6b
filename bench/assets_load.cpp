// Loading every record of an archive (inflate, digest, conversion to texture pixels) against bare
// zlib inflation plus MD5 of the same records, and the cost of ReadRecord's table re-read on top.
// The archive is the game's Data/data.kxq when the build made one, else one built here.
#include <benchmark/benchmark.h>
#include <md5.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/ImageFormat.h"
#include "assets/RecordWriter.h"
#include "assets/Stream.h"
#include "platform/GfxDevice.h"

namespace {

// Texture memory in one CPU buffer that already exists, as a locked texture's does: the
// conversion is measured, not the renderer's upload.
class TCpuImage : public TGfxImage {
 public:
  using TGfxImage::TGfxImage;

 protected:
  bool LockTextureRows(int32_t, uint8_t*& Bits, int32_t& Pitch, int32_t& Format) override {
    static std::vector<uint8_t> memory;
    Pitch = TextureWidth() * FormatBytes[TextureFormat()];
    if (memory.size() < size_t(Pitch) * size_t(TextureHeight())) memory.resize(size_t(Pitch) * size_t(TextureHeight()));
    Bits = memory.data();
    Format = TextureFormat();
    return true;
  }
  void UnlockTextureRows(int32_t) override {}
};

class TCpuFonts : public TGfxFonts {
 public:
  using TGfxFonts::TGfxFonts;
  std::unique_ptr<TGfxImage> NewGlyphImage() override { return std::make_unique<TCpuImage>(PublisherDevice()); }
};

TGfxDevice* Device() {
  static std::unique_ptr<TGfxDevice> device = [] {
    { TDXMultiTexture warm(nullptr); }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    auto d = std::make_unique<TGfxDevice>();
    d->VSync = false;
    return d->Initialize() ? std::move(d) : nullptr;
  }();
  return device.get();
}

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

bool Fill(TCorpus& k) {
  {
    const std::string game = std::string(VEG_GAME_DIR) + "/Data/data.kxq";
    if (std::filesystem::exists(game)) {
      k.File = game;
    } else {
      k.Owned = true;
      k.File = (std::filesystem::temp_directory_path() / ("veg_bench_" + std::to_string(getpid()) + ".kxq")).string();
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
      w.WriteFile(k.File);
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
  }
  return !k.Stored.empty();
}

TCorpus& Corpus() {
  static TCorpus c;
  static const bool filled = Fill(c);
  (void)filled;
  return c;
}

// The game's work on one record already in memory: inflate, digest, then the image or font load.
bool LoadRecord(const TRecordInfo& R, const std::vector<uint8_t>& Stored, TCpuFonts& Fonts) {
  std::vector<uint8_t> data;
  if (!TAssetDb::DecompressRecord(Stored.data(), Stored.size(), R.OrigSize, data)) return false;
  if (MD5Buffer(data.data(), data.size()) != R.Checksum) return false;
  TMemoryStream m(std::move(data));
  if (R.RecordType == rtImage) {
    TCpuImage image(Device());
    return image.LoadFromStream(m);
  }
  if (R.RecordType == rtFont) {
    TGfxFont font(&Fonts);
    return font.LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull);
  }
  return true;
}

void LoadAll(benchmark::State& State, TCpuFonts& Fonts) {
  TCorpus& c = Corpus();
  for (size_t i = 0; i < c.Stored.size(); ++i)
    if (!LoadRecord(c.Db.Records()[i], c.Stored[i], Fonts)) State.SkipWithError("a record did not load");
}

void BareAll() {
  TCorpus& c = Corpus();
  for (size_t i = 0; i < c.Stored.size(); ++i) {
    const TRecordInfo& r = c.Db.Records()[i];
    // A fresh output buffer per record, as any reader needs one.
    std::unique_ptr<uint8_t[]> out(new uint8_t[r.OrigSize]);
    uLongf n = r.OrigSize;
    uncompress(out.get(), &n, c.Stored[i].data(), static_cast<uLong>(c.Stored[i].size()));
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, out.get(), n);
    uint8_t digest[16];
    MD5Final(digest, &ctx);
    benchmark::DoNotOptimize(digest);
  }
}

// Both in the same run: the ratio is the figure.
void BM_LoadAgainstBareInflateMd5(benchmark::State& State) {
  TCpuFonts fonts(Device());
  double load = 0, bare = 0;
  for (auto _ : State) {
    const auto t0 = std::chrono::steady_clock::now();
    LoadAll(State, fonts);
    const auto t1 = std::chrono::steady_clock::now();
    BareAll();
    const auto t2 = std::chrono::steady_clock::now();
    load += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  State.counters["load_ms"] = benchmark::Counter(load * 1e3 / double(State.iterations()));
  State.counters["bare_ms"] = benchmark::Counter(bare * 1e3 / double(State.iterations()));
  State.counters["ratio"] = benchmark::Counter(bare > 0 ? load / bare : 0);
  State.counters["records"] = benchmark::Counter(double(Corpus().Stored.size()));
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Corpus().Unpacked));
}
BENCHMARK(BM_LoadAgainstBareInflateMd5)->Unit(benchmark::kMillisecond);

// ReadRecord from the file for every key: opens the file and re-reads the whole table each time.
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

// The part of ReadRecord that is not decoding: opening the file and reading its table.
void BM_TableReread(benchmark::State& State) {
  TCorpus& c = Corpus();
  TAssetDb db;
  db.SetFileName(c.File);
  // One iteration is what one ReadRecord adds before decoding.
  for (auto _ : State)
    if (!db.ReadTable(nullptr)) State.SkipWithError("table");
  State.counters["records"] = benchmark::Counter(double(c.Stored.size()));
}
BENCHMARK(BM_TableReread)->Unit(benchmark::kMicrosecond);

}  // namespace
