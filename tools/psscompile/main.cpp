// psscompile: turns readable particle templates into the game's ".pss" records.
//   psscompile [--patterns N] <template.json> <out.pss>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "PssSource.h"

int main(int argc, char** argv) {
  int Patterns = 0;
  int At = 1;
  if (argc > 2 && std::string(argv[1]) == "--patterns") {
    const char* N = argv[2];
    const auto [End, Err] = std::from_chars(N, N + std::strlen(N), Patterns);
    if (Err != std::errc() || *End != '\0' || Patterns < 0) {
      std::fprintf(stderr, "psscompile: --patterns wants a count, not \"%s\"\n", N);
      return 2;
    }
    At = 3;
  }
  if (argc - At != 2) {
    std::fprintf(stderr, "usage: psscompile [--patterns N] <template.json> <out.pss>\n");
    return 2;
  }
  const std::string In = argv[At], Out = argv[At + 1];
  std::ifstream F(In, std::ios::binary);
  if (!F) {
    std::fprintf(stderr, "%s: cannot be read\n", In.c_str());
    return 1;
  }
  std::stringstream SS;
  SS << F.rdbuf();
  try {
    const auto Raw = EncodeParticleSettings(ParsePssSource(SS.str(), Patterns));
    std::ofstream O(Out, std::ios::binary | std::ios::trunc);
    O.write(reinterpret_cast<const char*>(Raw.data()), static_cast<std::streamsize>(Raw.size()));
    O.close();
    if (!O) {
      std::fprintf(stderr, "%s: cannot be written\n", Out.c_str());
      return 1;
    }
  } catch (const TPssError& E) {
    std::fprintf(stderr, "%s: %s\n", In.c_str(), E.what());
    return 1;
  }
  return 0;
}
