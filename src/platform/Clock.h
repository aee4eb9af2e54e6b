// Millisecond clocks: SDL's tick count for the game, a hand-stepped one for tests.
#pragma once

#include <cstdint>

#include "platform/Services.h"

class SdlClock : public IClock {
 public:
  uint32_t Ticks() override;  // milliseconds since start; wraps after 49.7 days, as a 32-bit tick count does
  void Sleep(uint32_t Ms) override;
};

// Time moves only when told to; Sleep advances it, so loops that wait still make progress.
class ManualClock : public IClock {
 public:
  explicit ManualClock(uint32_t Start = 0) : FNow(Start) {}
  uint32_t Ticks() override { return FNow; }
  void Sleep(uint32_t Ms) override { FNow += Ms; }
  void Advance(uint32_t Ms) { FNow += Ms; }
  void Set(uint32_t Now) { FNow = Now; }

 private:
  uint32_t FNow;
};
