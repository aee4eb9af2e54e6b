// The bot's trials and the difficulty table: each level from a new game's lives, and whole games
// from level 1, over seeds; the table of levels cleared, lives lost, time to clear and the levels
// whole games reach.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bot/LevelBot.h"

struct TTrialOptions {
  float Reaction = TLevelBot::HumanReaction;
  float FrameSeconds = 1.0f / 60;  // a 60 Hz display
  float LevelLimit = 600.0f;       // seconds before a level counts as not cleared
  bool LogHits = false;            // note every hit the farmer takes and what dealt it
  bool Trace = false;              // and with it every decision of the bot
  // Seconds of each power-up a level trial starts with, as when a bird's bonus runs on into it.
  float FireBoost = 0.0f, Speed = 0.0f, SlowEnemies = 0.0f;
};

struct TLevelTrial {
  int32_t Level = 0, Difficulty = 0;
  uint32_t Seed = 0;
  bool Cleared = false;
  int32_t LivesLost = 0;  // all of them when the game ended there
  float Seconds = 0.0f;   // to clear it, intro included
  std::vector<std::string> Hits;  // with LogHits: one line each, "hit ..."
};

struct TGameTrial {
  int32_t Difficulty = 0;
  uint32_t Seed = 0;
  int32_t Reached = 0;  // the last level played
  bool Finished = false;
  int32_t LivesLost = 0;
  float Seconds = 0.0f;
  std::vector<int32_t> LostOn;  // the level of every life lost, in order
  std::vector<std::string> Hits;  // with LogHits, as for a level
};

// Level N from a new game (three lives; bonus lives count), until cleared, game over or the limit.
TLevelTrial PlayLevelTrial(int32_t Level, int32_t Difficulty, uint32_t Seed, const TTrialOptions& Options = {});
// A whole game from level 1.
TGameTrial PlayGameTrial(int32_t Difficulty, uint32_t Seed, const TTrialOptions& Options = {});

// One trial as a line of text (its hits on lines after it) and back (the measuring tool runs
// them in worker processes).
std::string FormatTrial(const TLevelTrial& T);
std::string FormatTrial(const TGameTrial& T);
// Parses a trial line of either kind into the matching list; false for any other line.
bool ParseTrial(const std::string& Line, std::vector<TLevelTrial>& Levels, std::vector<TGameTrial>& Games);

// The difficulty table in Markdown.
std::string FormatCurveTable(const std::vector<TLevelTrial>& Levels, const std::vector<TGameTrial>& Games);
// The rules the levels must meet, one line each starting "ok" or "FAILS".
std::string CheckCurveRules(const std::vector<TLevelTrial>& Levels, const std::vector<TGameTrial>& Games);
