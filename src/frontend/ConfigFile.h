// "Config.cfg": everything that outlives one run (options, volumes, country and name, the three
// high-score tables, the profiles and the game keys), one coded value per CR LF line.
//
// Every line is the text coding of its value padded with "%" (numbers and profile names to a
// multiple of ten characters, other texts to five; the flags "true"/"false" unpadded), so a text
// that itself ends in "%" comes back without it. Reading trusts nothing: every count, index and
// number is checked against its slots and range and a damaged line keeps its default. Writing
// goes to a temporary file that replaces the old one only once it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/HighScoreTable.h"
#include "platform/FileReplace.h"
#include "shell/GameGlobals.h"

constexpr int32_t MaxProfiles = 10;
using TProfileNames = std::array<std::string, MaxProfiles>;

inline constexpr const char* ConfigFileName = "Config.cfg";
constexpr int32_t MaxVolume = 250;
// Left, right, up, space.
inline constexpr TGameKeys DefaultGameKeys{37, 39, 38, 32};

// The values the file holds, with the defaults of a first run.
struct TConfigValues {
  TConfigValues() { DefaultHighScores(HighScores); }

  bool FullScreenOn = false;
  bool AntialiasOn = true;
  int32_t MusicVolume = MaxVolume;
  int32_t SoundVolume = MaxVolume;
  std::string Country;
  std::string PlayerName;
  THighScoreTable HighScores;  // the place column is neither written nor read
  int32_t ProfileCount = 0;
  int32_t ProfileIndex = 0;
  TProfileNames ProfileNames;
  int32_t KeyCount = 4;
  TGameKeys GameKeys = DefaultGameKeys;

  bool operator==(const TConfigValues&) const = default;
};

// The whole file as written (CR LF after every line).
std::string ConfigFileText(const TConfigValues& Values);
// Reads the lines of Text into Values; what is missing or damaged keeps the value Values held.
void ReadConfigText(std::string_view Text, TConfigValues& Values);

// Replaces Path as a whole (see platform/FileReplace.h): a reader, a crash or a second copy of
// the game saving at the same time never leaves a torn or empty file, the last save wins and an
// existing file keeps its mode. On failure the old file stays and the reason goes to stderr;
// never throws. Hook lets tests stop a save half way.
bool SaveConfigFile(const std::filesystem::path& Path, const TConfigValues& Values, const TReplaceHook& Hook = {});
// False when the file is missing or cannot be read (Values untouched); never throws.
bool LoadConfigFile(const std::filesystem::path& Path, TConfigValues& Values);

// The game's own: the global values plus the main window's tables and profiles, and
// "Config.cfg" in the game folder. The caller refreshes FullScreenOn and AntialiasOn from the
// window and the canvas before saving.
TConfigValues GatherConfig(const THighScoreTable& HighScores, const TProfileNames& ProfileNames);
void ApplyConfig(const TConfigValues& Values, THighScoreTable& HighScores, TProfileNames& ProfileNames);
void LoadConfig(THighScoreTable& HighScores, TProfileNames& ProfileNames);
bool SaveConfig(const THighScoreTable& HighScores, const TProfileNames& ProfileNames);
