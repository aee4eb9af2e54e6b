// Game-wide values shared by every subsystem, outside the main window. ResetGameGlobals gives
// them the values they have when the program starts, before the settings file is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/GameState.h"

enum TDifficulty : uint8_t { dfEasy = 0, dfMedium = 1, dfHard = 2 };

constexpr int32_t MaxGameKeys = 21;
using TGameKeys = std::array<int32_t, MaxGameKeys>;

// Held as a byte: a state without procedures (2, 10, 15, 20, or above 32) is a valid value here.
extern TGameState GameState;
extern std::string PlayerName;
extern std::string Country;
extern int32_t LevelNumber;
extern TDifficulty Difficulty;
extern uint8_t ScoreTab;  // high-score tab shown: 0 easy, 1 medium, 2 hard
extern int32_t MenuSong;  // song handles of the sound system, 0 = none
extern int32_t GameSong;
extern int32_t FinalSong;
extern int32_t MusicVolume;  // 0..250
extern int32_t SoundVolume;  // 0..250
extern int32_t ProfileCount;
extern int32_t ProfileIndex;
extern int32_t KeyCount;
extern TGameKeys GameKeys;  // virtual-key codes: left, right, jump, fire, ...
extern TGameKeys DefaultKeys;
extern bool FullScreenOn;
extern bool AntialiasOn;
extern int32_t StoryPage;
// Tick of the previous rendered frame. HasLastTick tells whether there was one: a real tick
// can be 0 (a test clock, or after the 49-day wrap).
extern uint32_t LastTick;
extern bool HasLastTick;

constexpr std::array<int32_t, 3> StartLives = {3, 3, 3};

void ResetGameGlobals();
