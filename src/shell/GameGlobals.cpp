/*
 * These are the definitions of the shared globals and the routine that puts them back to their
 * starting values. Each starting value stands twice, in its initialiser and in ResetGameGlobals,
 * so a change to one has to be made in the other.
 */
#include "shell/GameGlobals.h"

TGameState GameState = gsExitToMenu;
std::string PlayerName;
std::string Country;
int32_t LevelNumber = 0;
TDifficulty Difficulty = dfEasy;
uint8_t ScoreTab = 0;
int32_t MenuSong = 0;
int32_t GameSong = 0;
int32_t FinalSong = 0;
int32_t MusicVolume = 250;
int32_t SoundVolume = 250;
int32_t ProfileCount = 0;
int32_t ProfileIndex = 0;
int32_t KeyCount = 4;
TGameKeys GameKeys{};
TGameKeys DefaultKeys{};
bool FullScreenOn = false;
bool AntialiasOn = true;
int32_t StoryPage = 0;
uint32_t LastTick = 0;
bool HasLastTick = false;

void ResetGameGlobals() {
  GameState = gsExitToMenu;
  PlayerName.clear();
  Country.clear();
  LevelNumber = 0;
  Difficulty = dfEasy;
  ScoreTab = 0;
  MenuSong = GameSong = FinalSong = 0;
  MusicVolume = 250;
  SoundVolume = 250;
  ProfileCount = 0;
  ProfileIndex = 0;
  KeyCount = 4;
  GameKeys.fill(0);
  DefaultKeys.fill(0);
  FullScreenOn = false;
  AntialiasOn = true;
  StoryPage = 0;
  LastTick = 0;
  // While this is false the next measured frame takes 0 s, whatever LastTick holds.
  HasLastTick = false;
}
