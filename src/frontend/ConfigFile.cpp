#include "frontend/ConfigFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "assets/TextCode.h"
#include "platform/FileReplace.h"
#include "platform/GamePath.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// A file the game wrote is a few kilobytes; anything far beyond that is not one of ours.
constexpr size_t MaxConfigBytes = 1024 * 1024;
constexpr size_t MaxLineBytes = 64 * 1024;

std::string Padded(std::string_view Text, size_t Multiple) {
  std::string s(Text);
  while (s.size() % Multiple != 0) s.push_back('%');
  return s;
}

std::string NumberLine(int64_t Value) { return TextCodeEncode(Padded(std::to_string(Value), 10)); }
std::string TextLine(std::string_view Text) { return TextCodeEncode(Padded(Text, 5)); }
std::string NameLine(std::string_view Text) { return TextCodeEncode(Padded(Text, 10)); }
std::string FlagLine(bool On) { return TextCodeEncode(On ? "true" : "false"); }

// The file's lines in order; a line over the limit reads as damaged.
class TLineReader {
 public:
  explicit TLineReader(std::string_view Text) : FText(Text) {}

  // False at the end of the file. Damaged is set for an over-long line.
  bool Next(std::string& Decoded, bool& Damaged) {
    if (FPos >= FText.size()) return false;
    size_t end = FText.find('\n', FPos);
    if (end == std::string_view::npos) end = FText.size();
    const std::string_view line = FText.substr(FPos, end - FPos);
    FPos = end + 1;
    Damaged = line.size() > MaxLineBytes;
    Decoded = Damaged ? std::string() : TextCodeDecode(line);
    return true;
  }

 private:
  std::string_view FText;
  size_t FPos = 0;
};

std::string_view StripPadding(std::string_view S) {
  while (!S.empty() && S.back() == '%') S.remove_suffix(1);
  return S;
}

bool ParseInt(std::string_view S, int32_t& Value) {
  if (S.empty()) return false;
  int32_t v = 0;
  const auto [p, ec] = std::from_chars(S.data(), S.data() + S.size(), v);
  if (ec != std::errc() || p != S.data() + S.size()) return false;
  Value = v;
  return true;
}

class TConfigReader {
 public:
  explicit TConfigReader(std::string_view Text) : FLines(Text) {}

  bool AtEnd() const { return FEnded; }

  // The value text of the next line (padding removed); false when the file has ended or the
  // line is damaged.
  bool Text(std::string& Value) {
    std::string decoded;
    bool damaged = false;
    if (FEnded || !FLines.Next(decoded, damaged)) {
      FEnded = true;
      return false;
    }
    if (damaged) return false;
    Value = std::string(StripPadding(decoded));
    return true;
  }
  bool Number(int32_t& Value) {
    std::string text;
    return Text(text) && ParseInt(text, Value);
  }
  // Off only for exactly "false"; the coded "true" reads back with a leading zero byte.
  void Flag(bool& Value) {
    std::string decoded;
    bool damaged = false;
    if (FEnded || !FLines.Next(decoded, damaged)) {
      FEnded = true;
      return;
    }
    if (!damaged) Value = decoded != "false";
  }
  void Skip() {
    std::string ignored;
    Text(ignored);
  }

 private:
  TLineReader FLines;
  bool FEnded = false;
};

}  // namespace

std::string ConfigFileText(const TConfigValues& V) {
  std::vector<std::string> lines;
  lines.push_back(FlagLine(V.FullScreenOn));
  lines.push_back(FlagLine(V.AntialiasOn));
  lines.push_back(NumberLine(V.MusicVolume));
  lines.push_back(NumberLine(V.SoundVolume));
  lines.push_back(TextLine(V.Country));
  lines.push_back(TextLine(V.PlayerName));
  for (int32_t d = 1; d <= HighScoreDifficulties; ++d)
    for (int32_t r = 1; r <= HighScoreRanks; ++r) {
      lines.push_back(TextLine(V.HighScores.At(r, hcName, d)));
      lines.push_back(TextLine(V.HighScores.At(r, hcScore, d)));
    }
  // Only what the slots can hold, so the file always reads back aligned.
  const int32_t profiles = std::clamp(V.ProfileCount, 0, MaxProfiles);
  lines.push_back(NumberLine(profiles));
  lines.push_back(NumberLine(V.ProfileIndex));
  for (int32_t i = 0; i < profiles; ++i) lines.push_back(NameLine(V.ProfileNames[static_cast<size_t>(i)]));
  const int32_t keys = std::clamp(V.KeyCount, 0, MaxGameKeys);
  lines.push_back(NumberLine(keys));
  for (int32_t i = 0; i < keys; ++i) lines.push_back(NumberLine(V.GameKeys[static_cast<size_t>(i)]));

  std::string text;
  for (const std::string& l : lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

void ReadConfigText(std::string_view Text, TConfigValues& V) {
  TConfigReader in(Text);
  in.Flag(V.FullScreenOn);
  in.Flag(V.AntialiasOn);
  for (int32_t* volume : {&V.MusicVolume, &V.SoundVolume}) {
    int32_t v = 0;
    if (in.Number(v) && v >= 0 && v <= MaxVolume) *volume = v;
  }
  in.Text(V.Country);
  in.Text(V.PlayerName);

  for (int32_t d = 1; d <= HighScoreDifficulties; ++d)
    for (int32_t r = 1; r <= HighScoreRanks; ++r) {
      std::string name, score;
      const bool hasName = in.Text(name) && !name.empty();
      const bool hasScore = in.Text(score) && !score.empty();
      int32_t value = 0;
      // A score that is not a number would break every later comparison: keep the whole entry.
      if (hasScore && !ParseInt(score, value)) continue;
      if (hasName) V.HighScores.At(r, hcName, d) = name;
      if (hasScore) V.HighScores.At(r, hcScore, d) = score;
    }

  int32_t declared = 0;
  const bool hasCount = in.Number(declared);
  // A file that ends before the profiles leaves them (and the keys) as they were.
  if (in.AtEnd()) return;
  declared = hasCount ? std::max(declared, 0) : 0;
  V.ProfileCount = std::min(declared, MaxProfiles);
  int32_t index = 0;
  in.Number(index);
  V.ProfileIndex = (index >= 0 && index < V.ProfileCount) ? index : 0;
  V.ProfileNames.fill(std::string());
  // Every declared line is consumed, so the keys after an oversized list still line up.
  for (int32_t i = 0; i < declared && !in.AtEnd(); ++i) {
    std::string name;
    const bool ok = in.Text(name);
    if (i < MaxProfiles && ok) V.ProfileNames[static_cast<size_t>(i)] = name;
  }
  int32_t keys = 0;
  if (in.Number(keys)) {
    keys = std::max(keys, 0);
    for (int32_t i = 0; i < keys && !in.AtEnd(); ++i) {
      int32_t key = 0;
      const bool ok = in.Number(key) && key >= 0 && key <= 255;
      if (i < MaxGameKeys && ok) V.GameKeys[static_cast<size_t>(i)] = key;
    }
  }
  // The game plays with four keys; fewer would leave keys in the free sets that are in use. The
  // slots above them are never written, so they are cleared rather than left as read.
  V.KeyCount = 4;
  std::fill(V.GameKeys.begin() + V.KeyCount, V.GameKeys.end(), 0);
  // One key driving two actions, or an action without a key (code 0), cannot be played with:
  // all four go back to the default keys.
  const auto used = V.GameKeys.begin() + V.KeyCount;
  for (auto k = V.GameKeys.begin(); k != used; ++k)
    if (*k == 0 || std::find(k + 1, used, *k) != used) {
      V.GameKeys = DefaultGameKeys;
      break;
    }
}

bool SaveConfigFile(const fs::path& Path, const TConfigValues& Values, const TReplaceHook& Hook) {
  std::string error;
  try {
    if (ReplaceFile(Path, ConfigFileText(Values), error, Hook)) return true;
  } catch (const std::exception& E) {
    error = Path.string() + ": " + E.what();
  }
  std::fprintf(stderr, "Settings not saved: %s\n", error.c_str());
  return false;
}

bool LoadConfigFile(const fs::path& Path, TConfigValues& Values) {
  try {
    // Not a regular file, unreadable or far too large to be ours: as if it were missing.
    std::string text;
    if (!ReadRegularFile(Path.string(), MaxConfigBytes, text)) return false;
    ReadConfigText(text, Values);
    return true;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "Settings not read (%s): %s\n", Path.c_str(), E.what());
    return false;
  }
}

TConfigValues GatherConfig(const THighScoreTable& HighScores, const TProfileNames& ProfileNames) {
  TConfigValues v;
  v.FullScreenOn = FullScreenOn;
  v.AntialiasOn = AntialiasOn;
  v.MusicVolume = MusicVolume;
  v.SoundVolume = SoundVolume;
  v.Country = Country;
  v.PlayerName = PlayerName;
  v.HighScores = HighScores;
  v.ProfileCount = ProfileCount;
  v.ProfileIndex = ProfileIndex;
  v.ProfileNames = ProfileNames;
  v.KeyCount = KeyCount;
  v.GameKeys = GameKeys;
  return v;
}

void ApplyConfig(const TConfigValues& V, THighScoreTable& HighScores, TProfileNames& ProfileNames) {
  FullScreenOn = V.FullScreenOn;
  AntialiasOn = V.AntialiasOn;
  MusicVolume = V.MusicVolume;
  SoundVolume = V.SoundVolume;
  Country = V.Country;
  PlayerName = V.PlayerName;
  HighScores = V.HighScores;
  ProfileCount = V.ProfileCount;
  ProfileIndex = V.ProfileIndex;
  ProfileNames = V.ProfileNames;
  KeyCount = V.KeyCount;
  GameKeys = V.GameKeys;
}

void LoadConfig(THighScoreTable& HighScores, TProfileNames& ProfileNames) {
  TConfigValues v = GatherConfig(HighScores, ProfileNames);
  if (LoadConfigFile(ResolveGamePath(ConfigFileName), v)) ApplyConfig(v, HighScores, ProfileNames);
}

bool SaveConfig(const THighScoreTable& HighScores, const TProfileNames& ProfileNames) {
  return SaveConfigFile(ResolveGamePath(ConfigFileName, true), GatherConfig(HighScores, ProfileNames));
}
