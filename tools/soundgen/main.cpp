// soundgen: writes the game's sound effects and music into a folder (the game's Sounds/).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Effects.h"
#include "Songs.h"
#include "Wav.h"

namespace {

bool WriteFile(const std::filesystem::path& P, const std::vector<uint8_t>& Bytes) {
  std::filesystem::path Tmp = P;
  Tmp += ".tmp";
  {
    std::ofstream Out(Tmp, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    if (!Out) return false;
  }
  std::error_code Ec;
  std::filesystem::rename(Tmp, P, Ec);
  return !Ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: soundgen <Sounds folder>\n";
    return 2;
  }
  std::filesystem::path Dir = argv[1];
  std::error_code Ec;
  std::filesystem::create_directories(Dir, Ec);
  for (const TEffect& E : MakeEffects())
    if (!WriteFile(Dir / E.FileName, EncodeWav(E.Samples))) {
      std::cerr << "soundgen: cannot write " << (Dir / E.FileName).string() << "\n";
      return 1;
    }
  for (const TSong& S : MakeSongs())
    if (!WriteFile(Dir / S.FileName, EncodeXm(S.Module))) {
      std::cerr << "soundgen: cannot write " << (Dir / S.FileName).string() << "\n";
      return 1;
    }
  return 0;
}
