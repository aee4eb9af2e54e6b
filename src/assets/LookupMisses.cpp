/*
 * Counts every failed lookup but reports each pairing of kind and name once. A set decides whether
 * a text is new, and a list keeps the first ones in order; both live until ResetLookupMisses,
 * after which a name is reported again.
 */
#include "assets/LookupMisses.h"

#include <cstdio>
#include <set>

namespace {
constexpr size_t kKeptNames = 256;
int32_t GCount = 0;
// Built on first use, so a miss during static initialisation finds it ready.
std::vector<std::string>& Names() {
  static std::vector<std::string> N;
  return N;
}
std::set<std::string>& Told() {
  static std::set<std::string> T;
  return T;
}

const char* KindName(TLookupKind Kind) {
  switch (Kind) {
    case TLookupKind::lkImage:
      return "image";
    case TLookupKind::lkFont:
      return "font";
    case TLookupKind::lkParticle:
      return "particle template";
    case TLookupKind::lkSound:
      return "sound";
    case TLookupKind::lkSong:
      return "song";
    case TLookupKind::lkControl:
      return "screen control";
  }
  return "name";
}
}  // namespace

void CountLookupMiss(TLookupKind Kind, std::string_view Name) {
  ++GCount;
  const std::string Text = std::string(KindName(Kind)) + " " + std::string(Name);
  // Each name once: a picture missing from every frame would flood the log otherwise.
  if (!Told().insert(Text).second) return;
  // Past the limit a new name is still counted and printed, just not kept.
  if (Names().size() < kKeptNames) Names().push_back(Text);
  std::fprintf(stderr, "Veglantis: no %s\n", Text.c_str());
}

int32_t LookupMisses() { return GCount; }
const std::vector<std::string>& LookupMissNames() { return Names(); }

void ResetLookupMisses() {
  GCount = 0;
  Names().clear();
  Told().clear();
}
