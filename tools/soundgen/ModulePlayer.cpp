/*
 * Decodes a module from memory through libmodplug and measures the sound without keeping it. The
 * library's settings are global and partly take effect only at the next load, so they are set
 * before the module is loaded.
 */
#include "ModulePlayer.h"

#include <libmodplug/modplug.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
struct TFileFree {
  void operator()(ModPlugFile* F) const { ModPlug_Unload(F); }
};
}  // namespace

TModuleRender RenderModule(const std::vector<uint8_t>& Module, int32_t Passes, int32_t MasterVolume) {
  ModPlug_Settings S;
  ModPlug_GetSettings(&S);
  S.mFlags = MODPLUG_ENABLE_OVERSAMPLING;
  S.mChannels = 2;
  S.mBits = 16;
  S.mFrequency = 44100;
  S.mResamplingMode = MODPLUG_RESAMPLE_FIR;
  S.mReverbDepth = 0;
  S.mBassAmount = 0;
  S.mSurroundDepth = 0;
  // No repeats: each pass must come to an end, or the read loop below would never see 0.
  S.mLoopCount = 0;
  ModPlug_SetSettings(&S);

  TModuleRender R;
  std::unique_ptr<ModPlugFile, TFileFree> File(
      ModPlug_Load(Module.data(), static_cast<int>(Module.size())));
  if (!File) return R;
  R.Loaded = true;
  ModPlug_SetMasterVolume(File.get(), static_cast<unsigned int>(MasterVolume));
  std::vector<int16_t> Buf(8192);
  int64_t Frames = 0;
  int32_t Peak = 0;
  for (int32_t Pass = 0; Pass < std::max(Passes, 1); ++Pass) {
    ModPlug_Seek(File.get(), 0);  // as the mixer loops a song: from the top again
    for (int Got; (Got = ModPlug_Read(File.get(), Buf.data(), static_cast<int>(Buf.size() * 2))) > 0;) {
      // Got counts bytes: a full read of 16384 is 8192 samples, or 4096 stereo frames.
      const size_t Count = static_cast<size_t>(Got) / 2;
      for (size_t I = 0; I < Count; ++I) {
        // Widened because -32768 has no positive 16-bit counterpart; it gives a Peak of exactly
        // 1.0.
        const int32_t V = std::abs(int32_t(Buf[I]));
        Peak = std::max(Peak, V);
        if (V >= 32767) ++R.Clipped;
      }
      Frames += static_cast<int64_t>(Count / 2);
    }
  }
  R.Peak = Peak / 32768.0;
  R.Seconds = static_cast<double>(Frames) / 44100.0;
  return R;
}
