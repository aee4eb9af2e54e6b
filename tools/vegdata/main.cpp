// vegdata: builds the game's archives from their manifests, and lists or extracts what it built.
#include <cstring>
#include <iostream>
#include <string>

#include "DataBuilder.h"
#include "DataError.h"

namespace {

// Returns 2 so that scripts can tell a wrong command line from a failed run, which gives 1.
int Usage() {
  std::cerr << "usage:\n"
               "  vegdata build <manifest.json> <out.kxq> [--gen <dir>] [--fonts <dir>] [--depfile <file>]\n"
               "  vegdata list <archive>\n"
               "  vegdata extract <archive> <key> <out>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string Cmd = argv[1];
  try {
    if (Cmd == "build" && argc >= 4) {
      TBuildOptions O;
      O.Manifest = argv[2];
      O.Output = argv[3];
      // Options come as name and value pairs, so the step is two and a name without a value ends
      // in the usage text. A repeated option overrides the earlier one.
      for (int I = 4; I < argc; I += 2) {
        if (I + 1 >= argc) return Usage();
        std::string Opt = argv[I];
        if (Opt == "--gen") O.GenDir = argv[I + 1];
        else if (Opt == "--fonts") O.FontDir = argv[I + 1];
        else if (Opt == "--depfile") O.DepFile = argv[I + 1];
        else return Usage();
      }
      BuildArchive(O);
      return 0;
    }
    // A false result gives exit code 1 without a message from here.
    if (Cmd == "list" && argc == 3) return ListArchive(argv[2], std::cout) ? 0 : 1;
    if (Cmd == "extract" && argc == 5) {
      ExtractRecord(argv[2], argv[3], argv[4]);
      return 0;
    }
  } catch (const TDataError& E) {
    std::cerr << "vegdata: " << E.what() << "\n";
    return 1;
  } catch (const std::exception& E) {
    std::cerr << "vegdata: " << E.what() << "\n";
    return 1;
  }
  // Reached by an unknown command, or a known one with the wrong number of arguments.
  return Usage();
}
