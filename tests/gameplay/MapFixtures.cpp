/*
 * Turns level text into map bytes, or builds them by chained appends to one vector, and writes the
 * result below a test's temporary folder.
 */
#include "MapFixtures.h"


std::vector<uint8_t> CompileMap(const std::string& Source) {
  return WriteMapBytes(ParseLevelSource(Source, "fixture"));
}

TMapBytes& TMapBytes::Int(int32_t V) {
  uint32_t u = static_cast<uint32_t>(V);
  for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  return *this;
}

TMapBytes& TMapBytes::Byte(uint8_t V) {
  Bytes.push_back(V);
  return *this;
}

TMapBytes& TMapBytes::Str(const std::string& S) {
  // One byte holds the length, so S may have at most 255 bytes; 256 would be stored as 0.
  Bytes.push_back(static_cast<uint8_t>(S.size()));
  Bytes.insert(Bytes.end(), S.begin(), S.end());
  return *this;
}

std::filesystem::path WriteBytes(const TempDir& Dir, const std::string& Rel, const std::vector<uint8_t>& Bytes) {
  Dir.WriteFile(Rel, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
  return Dir / Rel;
}
