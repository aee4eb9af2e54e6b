// Level maps from arbitrary bytes: the loader and the level's whole-map check must refuse
// anything malformed without crashing or allocating beyond the input.
#include <cstddef>
#include <cstdint>

#include "world/MapLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMapLoader map;
  if (map.LoadFromBytes(data, size)) map.CheckLevel();
  return 0;
}
