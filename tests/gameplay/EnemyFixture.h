// The game's stand-in with running effects, the enemy, bird and bonus images at the data set's
// sizes, and levels loaded from compiled fixture sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "MapFixtures.h"
#include "gameplay/Enemy.h"
#include "support/TempDir.h"
#include "world/ParticleManager.h"

class TEffectsContext : public TFakeContext {
 public:
  // Long-running templates for the held effects, short ones for the bursts.
  TEffectsContext();
  TXParticleManager* Particles() override { return WithParticles ? &Manager : nullptr; }

  TXParticleManager Manager;
  bool WithParticles = true;
};

// e1..e8 looks (4 patterns; the jumps as many as the take-off and fall need), the wider lunge,
// the shots, the bird 64 x 48 and the bonuses 40 x 40 carried, 32 x 32 dropped.
void AddEnemyImages(TFakeContext& C);

// A test with a folder to put maps in and the images of the player, enemies, tiles and birds.
class TLevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { Dir.Leave(); }
  // Compiles Source to Data/levelN.map and loads it.
  TGameLevel& Load(const std::string& Source, int N = 1);
  // Frames of the play loop, effects included.
  void Step(int Frames, float Seconds = 1.0f / 64);
  // Enemies in list order (reserve ones too).
  std::vector<TEnemy*> Enemies();
  TEnemy* EnemyOfKind(int32_t Kind);

  TEffectsContext C;
  TempDir Dir;
  TGameLevel* Level = nullptr;
};

// The floor of the fixtures: a block floor at y 500 (walkers' feet at 502) with walls at both
// sides; the player's start at (PlayerX, 400) facing right.
std::string FixtureField(int32_t MaxActive, int32_t PlayerX = 100);
