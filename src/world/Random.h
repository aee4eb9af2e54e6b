// The program's one uniform random generator (gameplay and front end), behind an interface so
// tests can script the draws. Seeded once from the clock at program entry.
#pragma once

#include <cstdint>

class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform integer in [0, N); 0 when N < 1.
  virtual int32_t Int(int32_t N) = 0;
  // Uniform value in [0, 1).
  virtual double Float() = 0;
};

// 32-bit linear congruential generator.
class TLcgRandom : public IRandom {
 public:
  explicit TLcgRandom(uint32_t Seed = 0) : FSeed(Seed) {}
  void SetSeed(uint32_t Seed) { FSeed = Seed; }
  uint32_t Seed() const { return FSeed; }
  int32_t Int(int32_t N) override;
  double Float() override;

 private:
  uint32_t Next();
  uint32_t FSeed;
};

// The generator every caller draws from: the built-in one unless a test installed its own.
IRandom& ProgramRandom();
// Installs Source (not owned; nullptr restores the built-in generator).
void SetProgramRandom(IRandom* Source);
// Seeds the built-in generator (program entry passes the clock).
void SeedProgramRandom(uint32_t Seed);
