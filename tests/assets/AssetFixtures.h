// What the image and font tests share: one headless device for the whole program, images
// whose texture memory is a CPU buffer with a wider pitch (and a format or lock failure on
// request), and small archive builders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/RecordWriter.h"

class TGfxDevice;

// Initialised once (dummy video driver, software renderer); asserts when it cannot start.
TGfxDevice* TestDevice();

class TFakeTextureImage : public TGfxImage {
 public:
  explicit TFakeTextureImage(TGfxDevice* Device) : TGfxImage(Device) {}
  int32_t ExtraPitch = 12;       // bytes beyond each row, left untouched
  int32_t ForcedFormat = -1;     // texture format reported instead of the real one
  int32_t FailLockAt = -1;       // texture index whose lock fails
  std::vector<std::vector<uint8_t>> Memory;  // per texture, pitch x height bytes

  int32_t Pitch() const;
  // The stored bytes of pixel (X, Y) of texture T, as a little-endian value.
  uint32_t PixelAt(int32_t T, int32_t X, int32_t Y) const;

 protected:
  bool Prepare() override;
  bool LockTextureRows(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format) override;
  void UnlockTextureRows(int32_t) override {}
};

class TFakeImages : public TGfxImages {
 public:
  using TGfxImages::TGfxImages;

 protected:
  std::unique_ptr<TGfxImage> NewImage() override { return std::make_unique<TFakeTextureImage>(PublisherDevice()); }
};

// Rows of TextureCount x TH x TW pixels of Format, pixel value = Fill(t, x, y).
std::vector<uint8_t> MakeRows(const TImageRecordHeader& H, uint32_t (*Fill)(int32_t, int32_t, int32_t));

struct TTestRecord {
  std::string Key;
  int32_t Type;
  std::vector<uint8_t> Data;
};
// Writes the records as an archive and returns a read-only TAssetDb on it.
std::unique_ptr<TAssetDb> MakeArchive(const std::string& FileName, const std::vector<TTestRecord>& Records);
