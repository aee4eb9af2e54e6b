// A headless device with a canvas on it, started fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "platform/Platform.h"
#include "support/Pixels.h"

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlatformInit());
    Device = std::make_unique<TGfxDevice>();
    Device->VSync = false;
    Configure(*Device);
    ASSERT_TRUE(Device->Initialize());
    Canvas = std::make_unique<TGfxCanvas>(Device.get());
  }
  void TearDown() override {
    Canvas.reset();
    Device.reset();
    PlatformQuit();
  }
  // Settings of the device before it starts.
  virtual void Configure(TGfxDevice&) {}
  // Renders one frame whose drawing is Draw, and reads it back.
  template <class F>
  TFrame Frame(F Draw) {
    Device->OnRender = [&](TGfxDevice*) { Draw(*Canvas); };
    Device->Render(0, true);
    Device->OnRender = nullptr;
    return ReadFrame(*Device);
  }

  std::unique_ptr<TGfxDevice> Device;
  std::unique_ptr<TGfxCanvas> Canvas;
};

constexpr TColorWord kBlack = 0xFF000000u;
constexpr TColorWord kWhite = 0xFFFFFFFFu;
constexpr TColorWord kRed = 0xFF0000FFu;
constexpr TColorWord kGreen = 0xFF00FF00u;
constexpr TColorWord kBlue = 0xFFFF0000u;
