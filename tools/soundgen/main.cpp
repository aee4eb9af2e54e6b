// soundgen: writes the game's sound effects and music into a folder (the game's Sounds/).
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Effects.h"
#include "Songs.h"
#include "ToolFiles.h"
#include "Wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: soundgen <Sounds folder>\n";
    return 2;
  }
  std::filesystem::path Dir = argv[1];
  std::error_code Ec;
  std::filesystem::create_directories(Dir, Ec);
  // Each file is replaced whole: a failed run leaves the old file or none.
  try {
    for (const TEffect& E : MakeEffects()) WriteOutputFile(Dir / E.FileName, EncodeWav(E.Samples));
    for (const TSong& S : MakeSongs()) WriteOutputFile(Dir / S.FileName, EncodeXm(S.Module));
  } catch (const TToolFileError& E) {
    std::cerr << "soundgen: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
