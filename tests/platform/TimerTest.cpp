/*
 * Runs the frame timer and the window timer on a hand-driven clock, so elapsed times are exact and
 * no real time passes. When the frame timer is not due, IdleTick sleeps on that clock and so moves
 * it forward itself. The window timer's Check only looks at the clock, and its first call starts
 * the count instead of firing.
 */
#include "platform/GfxTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"

namespace {

TEST(FrameTimer, FiresEveryFiveMillisecondsAtMost) {
  ManualClock clock(1000);
  TGfxTimer timer;
  std::vector<uint32_t> fired;
  timer.OnTimer = [&] { fired.push_back(clock.Ticks()); };
  EXPECT_EQ(timer.Interval(), 5u);

  EXPECT_FALSE(timer.IdleTick(clock));  // disabled: sleeps 5 ms
  EXPECT_EQ(clock.Ticks(), 1005u);
  timer.Enabled = true;
  EXPECT_TRUE(timer.IdleTick(clock));  // the first enabled tick fires at once
  // The clock stands at 1009 after this, so the next call sleeps only the missing 1 ms and not a
  // whole interval.
  clock.Advance(4);
  EXPECT_FALSE(timer.IdleTick(clock));  // 4 ms: waits one more
  EXPECT_EQ(clock.Ticks(), 1010u);
  EXPECT_TRUE(timer.IdleTick(clock));  // 5 ms
  clock.Advance(30);
  EXPECT_TRUE(timer.IdleTick(clock));  // a long gap fires once, no catching up
  EXPECT_FALSE(timer.IdleTick(clock));
  EXPECT_EQ(fired, (std::vector<uint32_t>{1005, 1010, 1040}));
}

TEST(FrameTimer, WrapAroundCountsAsElapsedTime) {
  ManualClock clock(0xFFFFFFFEu);
  TGfxTimer timer;
  timer.Enabled = true;
  int n = 0;
  timer.OnTimer = [&] { ++n; };
  EXPECT_TRUE(timer.IdleTick(clock));
  // The unsigned difference 3 - 0xFFFFFFFE is 5, exactly one interval, so the timer is due. A
  // plain comparison of the two ticks would see time running backwards.
  clock.Advance(5);  // 3 after the wrap
  EXPECT_EQ(clock.Ticks(), 3u);
  EXPECT_TRUE(timer.IdleTick(clock));
  EXPECT_EQ(n, 2);
}

TEST(FrameTimer, MaxFpsSetsTheInterval) {
  TGfxTimer timer;
  // The interval is 1000 / MaxFPS with the fraction dropped, so 60 gives 16. Zero and negative
  // rates give 0.
  const struct {
    int32_t Fps;
    uint32_t Ms;
  } cases[] = {{200, 5}, {60, 16}, {1000, 1}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) {
    timer.MaxFPS = c.Fps;
    EXPECT_EQ(timer.Interval(), c.Ms) << c.Fps;
  }
}

TEST(WindowTimer, FiresOncePerIntervalWithoutCatchingUp) {
  ManualClock clock(50);
  TWindowTimer timer;
  int n = 0;
  timer.OnTimer = [&] { ++n; };
  EXPECT_FALSE(timer.Check(clock));  // counting starts here
  clock.Advance(99);
  EXPECT_FALSE(timer.Check(clock));
  clock.Advance(1);
  EXPECT_TRUE(timer.Check(clock));
  clock.Advance(1000);  // ten periods missed: one fire
  EXPECT_TRUE(timer.Check(clock));
  EXPECT_FALSE(timer.Check(clock));
  clock.Advance(99);
  EXPECT_FALSE(timer.Check(clock));
  EXPECT_EQ(n, 2);
}

TEST(WindowTimer, PauseRestartsTheCount) {
  ManualClock clock(0xFFFFFFF0u);
  TWindowTimer timer;
  int n = 0;
  timer.OnTimer = [&] { ++n; };
  timer.Check(clock);
  timer.Enabled = false;
  // Five periods pass while disabled and the clock wraps to 484. They are not counted: the next
  // enabled Check starts from 484 and the fire comes at 584.
  clock.Advance(500);
  EXPECT_FALSE(timer.Check(clock));
  timer.Enabled = true;
  EXPECT_FALSE(timer.Check(clock));  // counts from here, across the wrap
  clock.Advance(100);
  EXPECT_TRUE(timer.Check(clock));
  EXPECT_EQ(n, 1);
}

}  // namespace
