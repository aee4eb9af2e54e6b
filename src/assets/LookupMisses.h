// Names the game looked up and did not find: images, fonts, particle templates, effects, songs
// and screen controls. A miss still degrades quietly (nothing is drawn or played); the count
// lets the game's own flows prove that the data set holds everything they ask for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TLookupKind : uint8_t { lkImage, lkFont, lkParticle, lkSound, lkSong, lkControl };

// Counts one miss and names it on stderr.
void CountLookupMiss(TLookupKind Kind, std::string_view Name);
int32_t LookupMisses();
// "image bg", "screen control scr_help", ...: each name once, in the order first missed (the
// first few hundred).
const std::vector<std::string>& LookupMissNames();
void ResetLookupMisses();
