// The thirteen effects: their names (as the game asks for them, letter case included), their
// files, and one slot each for the loaded stream. Each effect owns a channel of its own (its
// number), so playing it again restarts it and never cuts another effect short.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Services.h"

struct TSoundSlot {
  ISoundSystem::Handle Stream = 0;  // 0: the file did not load, the effect is silent
  int32_t Channel = -1;             // where it last played; -1 after a stop
  bool Playing = false;
};

struct TEffectFile {
  std::string_view Name;
  std::string_view File;
};

constexpr int32_t EffectCount = 13;

inline constexpr std::array<TEffectFile, EffectCount> EffectFiles = {{
    {"check", "Sounds/check.wav"},
    {"lostlife", "Sounds/lostlife.wav"},
    {"startlevel", "Sounds/startlevel.wav"},
    {"gameover", "Sounds/gameover.wav"},
    {"stagecomplete", "Sounds/stagecomplete.wav"},
    {"caw", "Sounds/caw.wav"},
    {"monster_dead", "Sounds/die.wav"},
    {"shot", "Sounds/shot.wav"},
    {"fire4", "Sounds/e4_fire.wav"},
    {"pop", "Sounds/pop.wav"},
    {"jump", "Sounds/jump.wav"},
    {"dead", "Sounds/dead.wav"},
    {"bonus", "Sounds/bonus.wav"},
}};

// The effect number of Name (exact match), or -1.
int32_t EffectNumber(std::string_view Name);

// The songs: menus, play, the end of a game.
inline constexpr std::string_view MenuSongFile = "Sounds/1.xm";
inline constexpr std::string_view GameSongFile = "Sounds/2.xm";
inline constexpr std::string_view FinalSongFile = "Sounds/3.xm";

// Volumes come from the settings file: anything outside 0..250 is taken as the nearest end.
int32_t ClampVolume(int32_t Volume);
