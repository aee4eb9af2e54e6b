/*
 * Paces two callbacks by polling a clock, each timer comparing the current tick with the last one
 * it kept.
 */
#include "platform/GfxTimer.h"

bool TGfxTimer::IdleTick(IClock& Clock) {
  if (!Enabled) {
    Clock.Sleep(5);
    return false;
  }
  const uint32_t now = Clock.Ticks();
  // Unsigned difference: right across the 32-bit wrap of the tick count.
  if (FHasLast && now - FLast < Interval()) {
    Clock.Sleep(1);
    return false;
  }
  FHasLast = true;
  FLast = now;
  if (OnTimer) OnTimer();
  return true;
}

bool TWindowTimer::Check(IClock& Clock) {
  if (!Enabled) {
    FStarted = false;
    return false;
  }
  const uint32_t now = Clock.Ticks();
  if (!FStarted) {
    FStarted = true;
    FStart = now;
    return false;
  }
  if (now - FStart < Interval) return false;
  // Counted from now, not from the missed deadline: a check after 350 ms fires once.
  FStart = now;
  if (OnTimer) OnTimer();
  return true;
}
