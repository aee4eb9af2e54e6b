// The frame timer run from the main loop's idle time, and the coarse window timer (100 ms) that
// keeps running while the frame timer is off. Both run on the main thread, driven by a clock.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Services.h"

class TGfxTimer {
 public:
  bool Enabled = false;
  int32_t MaxFPS = 200;
  double Speed = 100.0;  // no visible contract here
  std::function<void()> OnTimer;

  // Fires OnTimer when at least 1000 / MaxFPS ms have passed since the last fire (the first
  // enabled call fires at once). When it does not fire it sleeps a little: 5 ms while disabled,
  // 1 ms while waiting, so the loop around it does not spin. Returns whether it fired.
  bool IdleTick(IClock& Clock);
  // The pacing interval in milliseconds.
  uint32_t Interval() const { return MaxFPS > 0 ? static_cast<uint32_t>(1000 / MaxFPS) : 0u; }

 private:
  bool FHasLast = false;
  uint32_t FLast = 0;
};

// Fires once each time Interval ms have passed; missed periods are not caught up. Counting
// starts at the first check while enabled, and starts again after a pause.
class TWindowTimer {
 public:
  uint32_t Interval = 100;
  bool Enabled = true;
  std::function<void()> OnTimer;

  bool Check(IClock& Clock);

 private:
  bool FStarted = false;
  uint32_t FStart = 0;
};
