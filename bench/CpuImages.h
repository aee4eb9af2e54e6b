// What the asset and sprite benches share: a headless device, and images and fonts whose texture
// memory is one CPU buffer that already exists, as a locked texture's does, so that loading
// measures the conversion, not the renderer's upload.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/ImageFormat.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"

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

class TCpuImages : public TGfxImages {
 public:
  using TGfxImages::TGfxImages;

 protected:
  std::unique_ptr<TGfxImage> NewImage() override { return std::make_unique<TCpuImage>(PublisherDevice()); }
};

// The software renderer on the dummy video driver, made once.
inline TGfxDevice* CpuBenchDevice() {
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
