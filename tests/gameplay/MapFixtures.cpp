#include "MapFixtures.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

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
  Bytes.push_back(static_cast<uint8_t>(S.size()));
  Bytes.insert(Bytes.end(), S.begin(), S.end());
  return *this;
}

TTempDir::TTempDir() {
  static std::atomic<int> counter{0};
  FPath = std::filesystem::temp_directory_path() /
          ("veg-gameplay-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(FPath);
}

TTempDir::~TTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

std::filesystem::path TTempDir::Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const {
  std::filesystem::path p = FPath / Name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  return p;
}
