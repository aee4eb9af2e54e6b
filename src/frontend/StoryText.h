// The back story told before a new game: four pages of three lines each, page p showing lines
// 3p, 3p + 1 and 3p + 2.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t StoryPages = 4;
inline constexpr std::array<const char*, 12> StoryText = {
    "One summer night a glowing rock fell from the sky",
    "and crashed into the fields behind the old farm.",
    "By morning its green dust had settled on every row.",
    "The carrots, the beans and the pumpkins began to stir.",
    "They grew teeth and legs, and they grew very hungry.",
    "Soon whole gardens were marching out into the valley.",
    "Only one farmer stayed behind to defend his land.",
    "Armed with a seed shooter and a pair of sturdy boots,",
    "he sets out across twenty fields to drive them back.",
    "Stomp on the monsters or stun them with your seeds,",
    "gather the fruit they leave, and watch out for birds.",
    "Good luck, farmer: the harvest depends on you!",
};
