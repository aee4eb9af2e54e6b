// A measure and its baseline run in turns inside one benchmark (A B, then B A, ...), so both see
// the same load on a shared, noisy machine. Each side's time is divided by its own unit count
// (records, controls, sprites) and reported as "<name>_us" per unit; "ratio" is the median of
// the per-round ratios measure / baseline, the figure scripts/bench checks.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TPairSide {
  std::string Name;
  double Units = 1.0;  // what the time is divided by
  std::function<void()> Run;
  std::function<void()> After = {};  // untimed, after each run (freeing what the run made)
};

inline double MedianOf(std::vector<double> V) {
  if (V.empty()) return 0.0;
  std::sort(V.begin(), V.end());
  const size_t n = V.size();
  return n % 2 ? V[n / 2] : 0.5 * (V[n / 2 - 1] + V[n / 2]);
}

inline void RunPaired(benchmark::State& State, const TPairSide& Measure, const TPairSide& Baseline) {
  auto timed = [](const TPairSide& Side) {
    const auto t0 = std::chrono::steady_clock::now();
    Side.Run();
    const auto t1 = std::chrono::steady_clock::now();
    if (Side.After) Side.After();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / Side.Units;
  };
  std::vector<double> a, b, ratios;
  bool measureFirst = true;
  for (auto _ : State) {
    double ta = 0, tb = 0;
    if (measureFirst) {
      ta = timed(Measure);
      tb = timed(Baseline);
    } else {
      tb = timed(Baseline);
      ta = timed(Measure);
    }
    measureFirst = !measureFirst;
    a.push_back(ta);
    b.push_back(tb);
    if (tb > 0) ratios.push_back(ta / tb);
  }
  State.counters[Measure.Name + "_us"] = MedianOf(a);
  State.counters[Baseline.Name + "_us"] = MedianOf(b);
  State.counters["ratio"] = MedianOf(ratios);
  State.counters["rounds"] = static_cast<double>(a.size());
}
