// One particle step (age, forces, move, spin, size, colour) over N live particles, reported per
// particle, which should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "world/ParticleSystem.h"

namespace {

void ParticleUpdate(benchmark::State& State) {
  const int32_t N = static_cast<int32_t>(State.range(0));
  TParticleSettings S;
  S.LifeMin = S.LifeMax = 1e6f;  // nobody dies during the run
  S.MidFraction = 0.5f;
  S.Spread = 6.28f;
  S.SpeedMin = 20;
  S.SpeedMax = 80;
  S.GravityMin = S.GravityMax = 5;
  S.RadialMin = -2;
  S.RadialMax = 2;
  S.TangentialMin = 1;
  S.TangentialMax = 3;
  S.SizeStart = 1;
  S.SizeMid = 2;
  S.SizeEnd = 0.5f;
  S.ColorStart = 0xFFFFFFFFu;
  S.ColorMid = 0x80FF8040u;
  S.ColorEnd = 0x00000000u;
  ParticleRandom().Reset();
  TXParticleSystem Sys(N);
  Sys.SetSettings(S);
  Sys.MoveTo(Vec2(400, 300), false);
  for (int32_t i = 0; i < N; ++i) Sys.Emit(0, 0);
  for (auto _ : State) Sys.Advance(0.001f);
  benchmark::DoNotOptimize(Sys.Particle(0).X);
  State.SetItemsProcessed(State.iterations() * N);
  State.counters["per_particle"] =
      benchmark::Counter(N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(ParticleUpdate)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace
