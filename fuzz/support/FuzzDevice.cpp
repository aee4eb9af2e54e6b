/*
 * A static local runs the setup on the first call and keeps a failed start as well, so later calls
 * return null without retrying.
 */
#include "support/FuzzDevice.h"

#include <stdlib.h>

#include <memory>

#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"

TGfxDevice* FuzzDevice() {
  static std::unique_ptr<TGfxDevice> device = [] {
    { TDXMultiTexture warm(nullptr); }  // the texture registry must outlive the device
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto d = std::make_unique<TGfxDevice>();
    d->VSync = false;
    return d->Initialize() ? std::move(d) : nullptr;
  }();
  return device.get();
}
