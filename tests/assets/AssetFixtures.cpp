/*
 * Backs test images with plain memory and builds small archives for the loaders. Locking a texture
 * allocates its buffer and hands out the row pointer, the loader writes its rows there, and
 * PixelAt reads them back in the same low-byte-first order in which MakeRows packs its pixels. A
 * texture must therefore have been locked before its pixels are read.
 */
#include "assets/AssetFixtures.h"

#include <gtest/gtest.h>

#include "assets/ImageFormat.h"
#include "platform/GfxDevice.h"

// The static is set up at the first call only, so a failed start is not tried again and every call
// reports it.
TGfxDevice* TestDevice() {
  static std::unique_ptr<TGfxDevice> device = [] {
    { TDXMultiTexture warm(nullptr); }  // the texture registry must outlive the device
    auto d = std::make_unique<TGfxDevice>();
    d->VSync = false;
    return d->Initialize() ? std::move(d) : nullptr;
  }();
  EXPECT_NE(device, nullptr) << "no headless device";
  return device.get();
}

int32_t TFakeTextureImage::Pitch() const {
  return TextureWidth() * FormatBytes[TextureFormat()] + ExtraPitch;
}

uint32_t TFakeTextureImage::PixelAt(int32_t T, int32_t X, int32_t Y) const {
  const int32_t bytes = FormatBytes[TextureFormat()];
  const uint8_t* p = Memory.at(size_t(T)).data() + size_t(Y) * Pitch() + size_t(X) * bytes;
  uint32_t v = 0;
  for (int32_t i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

bool TFakeTextureImage::Prepare() {
  if (!TGfxImage::Prepare()) return false;
  if (ForcedFormat >= 0) SetTextureFormat(ForcedFormat);
  return true;
}

bool TFakeTextureImage::LockTextureRows(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format) {
  if (Index == FailLockAt || Index < 0 || Index >= TextureCount()) return false;
  Memory.resize(size_t(TextureCount()));
  // Each lock starts from a fresh 0xCD fill, so bytes the loader did not write, such as the extra
  // pitch, can be recognised.
  Memory[size_t(Index)].assign(size_t(this->Pitch()) * size_t(TextureHeight()), 0xCD);
  Bits = Memory[size_t(Index)].data();
  Pitch = this->Pitch();
  Format = TextureFormat();
  return true;
}

std::vector<uint8_t> MakeRows(const TImageRecordHeader& H, uint32_t (*Fill)(int32_t, int32_t, int32_t)) {
  std::vector<uint8_t> rows;
  const int32_t bytes = FormatBytes[H.PixelFormat];
  for (int32_t t = 0; t < H.TextureCount; ++t)
    for (int32_t y = 0; y < H.TextureHeight; ++y)
      for (int32_t x = 0; x < H.TextureWidth; ++x) {
        const uint32_t v = Fill(t, x, y);
        for (int32_t i = 0; i < bytes; ++i) rows.push_back(static_cast<uint8_t>(v >> (8 * i)));
      }
  return rows;
}

std::unique_ptr<TAssetDb> MakeArchive(const std::string& FileName, const std::vector<TTestRecord>& Records) {
  TAssetDbWriter w;
  for (const TTestRecord& r : Records) {
    // Duplicates ignoring case go in as they are, to test what the loaders do with them.
    if (!w.Add(r.Key, r.Type, r.Data)) {
      TAssetDbWriter one;
      EXPECT_TRUE(one.Add("x", r.Type, r.Data));
      TRecordInfo info = one.Entry(0);
      info.Key = r.Key;
      std::vector<uint8_t> bytes;
      one.Build(bytes);
      // The packed bytes come from a one-record archive: they start after both headers, at 12 + 44
      // = 56, and run for PhysSize bytes.
      w.AddStored(info, std::vector<uint8_t>(bytes.begin() + 12 + 44, bytes.begin() + 12 + 44 + info.PhysSize));
    }
  }
  EXPECT_TRUE(w.WriteFile(FileName));
  auto db = std::make_unique<TAssetDb>();
  db->SetFileName(FileName);
  db->SetOpenMode(TOpenModes::opReadOnly);
  return db;
}
