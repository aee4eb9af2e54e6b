// "Config.cfg" from arbitrary bytes: reading must keep every count, index and number inside its
// slots and range, whatever the file holds, and what it read must write out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TConfigValues v;
  ReadConfigText(std::string_view(reinterpret_cast<const char*>(data), size), v);
  const bool sound = v.ProfileCount >= 0 && v.ProfileCount <= MaxProfiles &&
                     (v.ProfileIndex == 0 || (v.ProfileIndex > 0 && v.ProfileIndex < v.ProfileCount)) &&
                     v.KeyCount == 4 && v.MusicVolume >= 0 && v.MusicVolume <= MaxVolume && v.SoundVolume >= 0 &&
                     v.SoundVolume <= MaxVolume;
  if (!sound) std::abort();
  for (int32_t k : v.GameKeys)
    if (k < 0 || k > 255) std::abort();
  TConfigValues again;
  ReadConfigText(ConfigFileText(v), again);
  if (again.ProfileCount != v.ProfileCount || again.GameKeys != v.GameKeys) std::abort();
  return 0;
}
