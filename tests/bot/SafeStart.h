// Checks that a level's start is safe: a farmer who stands still is not hurt in the first 5 s of
// the level or after a respawn, and no enemy is caught bouncing on a spring.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TEnemy;
class TSpriteEngine;

// How long each enemy has been bouncing over one spring without a break (in the air, its feet
// over the spring), and the longest such time seen.
class TSpringWatch {
 public:
  void Update(TSpriteEngine& Engine, float Seconds);
  float Longest() const { return FLongest; }
  // The enemy kind and place of the longest bounce, for messages.
  const std::string& Where() const { return FWhere; }

 private:
  std::map<const TEnemy*, float> FTimes;
  float FLongest = 0.0f;
  std::string FWhere;
};

inline constexpr float SafeStartSeconds = 5.0f;
inline constexpr float LongestSpringBounce = 10.0f;

// The level played by the bot for up to Seconds with lives to spare: first standing still from
// the start, then at every quarter minute of play the farmer is killed, respawned and left
// standing; springs are watched all along. Returns what went wrong, one line each.
std::vector<std::string> CheckSafeStarts(int32_t Level, int32_t Difficulty, uint32_t Seed, float Seconds = 120.0f);
