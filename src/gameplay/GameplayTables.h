// The block of data every game object reads: tile kinds and the kind sets the collision rules
// are phrased in, the tables by enemy kind, tuning values (some rewritten by the level build and
// the power-ups), enemy bookkeeping, HUD places and the birds' bonus table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/geometry/Geometry.h"

class IRandom;
class TEnemy;

enum TTileKind : int32_t {
  tkDecor = 0,
  tkPlatform = 1,
  tkSpring = 2,
  tkBrick = 3,
  tkBlock = 4,
  tkWall = 5,
  tkHalfRampUp = 6,
  tkHalfRampDown = 7,
  tkRampUp = 8,
  tkRampDown = 9,
};

// A set over the kinds 0..7; any other kind is in no set.
class TTileKindSet {
 public:
  constexpr explicit TTileKindSet(uint8_t Bits) : FBits(Bits) {}
  constexpr bool Contains(int32_t Kind) const { return Kind >= 0 && Kind <= 7 && ((FBits >> Kind) & 1u) != 0; }

 private:
  uint8_t FBits;
};

constexpr TTileKindSet LandTiles{(1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7)};
constexpr TTileKindSet ClimbTiles{(1u << 1) | (1u << 4) | (1u << 6) | (1u << 7)};
constexpr TTileKindSet SolidTiles{(1u << 3) | (1u << 4) | (1u << 5)};
constexpr TTileKindSet HalfRampUpTiles{1u << 6};
constexpr TTileKindSet HalfRampDownTiles{1u << 7};

// A table by enemy kind 1..8; a kind outside that range reads the default value, since kinds
// come from level files.
template <class T>
class TKindTable {
 public:
  constexpr TKindTable(std::array<T, 8> Values, T Outside = T{}) : FValues(Values), FOutside(Outside) {}
  constexpr T operator[](int32_t Kind) const { return Kind >= 1 && Kind <= 8 ? FValues[Kind - 1] : FOutside; }

 private:
  std::array<T, 8> FValues;
  T FOutside;
};

inline constexpr TKindTable<int32_t> EnemyAnimSpeed{{10, 9, 5, 4, 6, 9, 5, 6}};
inline constexpr TKindTable<float> EnemyRange{{10000, 10000, 200, 74, 290, 130, 10000, 10000}};
inline constexpr TKindTable<int32_t> EnemyWalkSpeed{{70, 160, 90, 90, 90, 120, 64, 70}};
inline constexpr TKindTable<int32_t> EnemyJumpFrame{{2, 2, 2, 4, 2, 2, 2, 2}};
inline constexpr TKindTable<int32_t> EnemyJumpEndFrame{{3, 4, 4, 6, 3, 3, 4, 4}};
inline constexpr TKindTable<float> EnemyHealth{{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};

inline constexpr int32_t FlameBoxWidth = 140;
inline constexpr int32_t FlameBoxHeight = 40;
inline constexpr float ContactDamage = 1.01f;
inline constexpr float FlameDamage = 0.6f;

// Written by the level build, the power-ups and the resets.
extern float StunTime;
extern float ShotLife;
extern float ShotCooldown;
extern int32_t BirdDelayRange;
extern int32_t MaxActiveEnemies;
extern int32_t ActiveEnemies;
extern std::vector<TEnemy*> ReserveEnemies;  // not owned: the engine owns every sprite
extern float EnemySpeedFactor;
extern float ActorSpeedFactor;

// Back to the values the program starts with.
void ResetGameplayTables();

inline constexpr TVec2 HudLevelPos{120, 570};
inline constexpr TVec2 HudScorePos{310, 570};
inline constexpr TVec2 HudLivesPos{510, 570};
inline constexpr TVec2 HudHeartsPos{20, 20};

// Bonus kinds a new bird carries, by difficulty, drawn at a uniform column.
inline constexpr int32_t BirdDropColumns = 21;
inline constexpr std::array<std::array<int32_t, BirdDropColumns>, 3> BirdDropTable = {{
    {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 6, 6, 6, 11, 11, 11, 12, 12, 13, 13, 13},
    {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 6, 6, 1, 1, 11, 11, 12, 13, 13, 14, 14},
    {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 6, 6, 6, 1, 11, 12, 13, 14, 14, 14},
}};

// Seconds until the next bonus bird: 15 + Random(BirdDelayRange).
int32_t NextBirdDelay(IRandom& Random);
// Points for an enemy of that kind.
constexpr int32_t EnemyScoreValue(int32_t Kind) { return Kind * 100; }
// Keys, damage, attacks and health changes happen only while playing or in the level intro.
bool InPlay(uint8_t GameState);
