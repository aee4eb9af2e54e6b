// The game's sound effects, each a short synthesised sound named after what it marks.
#pragma once

#include <string>
#include <vector>

struct TEffect {
  std::string FileName;  // in Sounds/
  std::vector<double> Samples;
};

std::vector<TEffect> MakeEffects();
