// The lives and the score live in memory only as coded text: the decimal number padded with "%"
// to a multiple of ten characters (so the coding comes back exactly), then text-coded.
#pragma once

#include <cstdint>
#include <string>

std::string CodeNumber(int32_t N);
// The number a coded text holds; 0 for an empty or unreadable text (the lives before any game).
int32_t DecodeNumber(const std::string& Code);
