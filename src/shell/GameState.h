// The game state: everything the program shows is one value of it. The values are fixed (the
// settings and traces speak in them); 2 is a passing value with no procedures, 10, 15 and 20
// are unused, and nothing is defined above 32.
#pragma once

#include <cstdint>

enum TGameState : uint8_t {
  gsExitToMenu = 0,
  gsEnterName = 1,
  gsLeftMenu = 2,
  gsLogo = 3,
  gsMainMenu = 4,
  gsHelp = 5,
  gsOptions = 6,
  gsHighScores = 7,
  gsClearScores = 8,
  gsExitGame = 9,
  gsPlaying = 11,
  gsGameOver = 12,
  gsChooseDifficulty = 13,
  gsStageComplete = 14,
  gsPause = 16,
  gsCreateProfile = 17,
  gsChangeProfile = 18,
  gsDeleteProfile = 19,
  gsYourScore = 21,
  gsSendScore = 22,
  gsLostLife = 23,
  gsSound = 24,
  gsGraphics = 25,
  gsControls = 26,
  gsLevelStart = 27,
  gsEndGame = 28,
  gsYourCountry = 29,
  gsQuit = 30,
  gsStory = 31,
  gsHowToPlay = 32,
};

constexpr uint8_t gsLast = gsHowToPlay;

// The enumerator's name ("gsLogo"), or "" for a value that has none (10, 15, 20, above 32).
const char* GameStateName(uint8_t State);

// True for the values that have enter, frame and leave procedures.
bool HasStateProcedures(uint8_t State);
