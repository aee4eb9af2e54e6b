/*
 * Turns a 32-bit multiply-and-add state into scaled integers and fractions, and sends
 * ProgramRandom callers to the installed source or else the built-in one.
 */
#include "world/Random.h"

uint32_t TLcgRandom::Next() {
  FSeed = FSeed * 134775813u + 1u;
  return FSeed;
}

// With N = 10 and a state of 0x80000000 the product's high word is 5.
int32_t TLcgRandom::Int(int32_t N) {
  if (N < 1) return 0;
  // The high bits of the state are the well-mixed ones.
  return static_cast<int32_t>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(N)) >> 32);
}

double TLcgRandom::Float() { return Next() * (1.0 / 4294967296.0); }

namespace {
TLcgRandom& BuiltIn() {
  static TLcgRandom R;
  return R;
}
IRandom* Installed = nullptr;
}  // namespace

IRandom& ProgramRandom() { return Installed ? *Installed : BuiltIn(); }
void SetProgramRandom(IRandom* Source) { Installed = Source; }
void SeedProgramRandom(uint32_t Seed) { BuiltIn().SetSeed(Seed); }
