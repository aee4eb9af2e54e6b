// Readable particle templates: one JSON object per template, its fields named as in the record.
// Angles (Direction, Spread, SpinStart, SpinMid, SpinEnd) are written in degrees, colours as
// "#RRGGBB" or "#RRGGBBAA", and BlendEffect as "alpha", "additive" or a number.
#pragma once

#include <stdexcept>
#include <string>

#include "world/ParticleSettings.h"

struct TPssError : std::runtime_error {
  explicit TPssError(const std::string& What, std::string AtField = {})
      : std::runtime_error(What), Field(std::move(AtField)) {}
  std::string Field;  // the template's field at fault; empty for the whole text
};

// Parses and checks one template; PatternCount (0 = unchecked) bounds the pattern fields.
// Throws TPssError naming the field at fault.
TParticleSettings ParsePssSource(const std::string& Text, int PatternCount);
