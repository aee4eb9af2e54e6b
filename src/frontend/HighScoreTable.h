// The three local high-score tables: ten ranks of place, name and score texts per difficulty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum THighScoreColumn : uint8_t { hcPlace = 1, hcName = 2, hcScore = 3 };

constexpr int32_t HighScoreRanks = 10;
constexpr int32_t HighScoreDifficulties = 3;

struct THighScoreTable {
  // Indexed from 1 as the game speaks of them: rank 1..10, column, difficulty 1..3.
  std::string& At(int32_t Rank, THighScoreColumn Column, int32_t Difficulty) {
    return Cells[static_cast<size_t>(Rank - 1)][static_cast<size_t>(Column - 1)][static_cast<size_t>(Difficulty - 1)];
  }
  const std::string& At(int32_t Rank, THighScoreColumn Column, int32_t Difficulty) const {
    return Cells[static_cast<size_t>(Rank - 1)][static_cast<size_t>(Column - 1)][static_cast<size_t>(Difficulty - 1)];
  }
  bool operator==(const THighScoreTable&) const = default;

  std::array<std::array<std::array<std::string, HighScoreDifficulties>, 3>, HighScoreRanks> Cells;
};

// Every table: place r, "Anonymous", 1100 - 100 r (1000 down to 100).
inline void DefaultHighScores(THighScoreTable& Table) {
  for (int32_t d = 1; d <= HighScoreDifficulties; ++d)
    for (int32_t r = 1; r <= HighScoreRanks; ++r) {
      Table.At(r, hcPlace, d) = std::to_string(r);
      Table.At(r, hcName, d) = "Anonymous";
      Table.At(r, hcScore, d) = std::to_string(1100 - 100 * r);
    }
}
