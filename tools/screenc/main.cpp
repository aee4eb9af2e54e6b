// screenc: compiles readable screen sources into the game's screen file, and prints any screen
// file back as readable source through the game's own reader.
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ScreenCompiler.h"
#include "ToolFiles.h"
#include "gui/GuiTaskbar.h"

namespace {

// Returns 2, so a caller can tell a wrong command line from work that failed, which exits with 1.
int Usage() {
  std::cerr << "usage:\n"
               "  screenc compile [--archive <a.kxq>]... -o <out.kxq> <screen.json>...\n"
               "  screenc dump [--archive <a.kxq>]... <file.kxq>\n"
               "Archives are given in the game's load order; font and image names resolve against them.\n";
  return 2;
}

TScreenSource ReadSource(const std::string& FileName) { return ParseScreenSource(FileName, ReadSourceFile(FileName)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string Cmd = argv[1];
  TScreenNames Names;
  std::string Output;
  std::vector<std::string> Inputs;
  try {
    // Options and inputs may come in any order, but archives are read as they are met, so their
    // order on the command line fixes the font and image indexes. An option without its value,
    // such as a trailing -o, falls through to the '-' test and ends in the usage text.
    for (int I = 2; I < argc; ++I) {
      const std::string A = argv[I];
      if (A == "--archive" && I + 1 < argc)
        Names.AddArchive(argv[++I]);
      else if (A == "-o" && I + 1 < argc)
        Output = argv[++I];
      else if (!A.empty() && A[0] == '-')
        return Usage();
      else
        Inputs.push_back(A);
    }
    if (Cmd == "compile" && !Output.empty() && !Inputs.empty()) {
      std::vector<TScreenSource> Sources;
      for (const std::string& F : Inputs) Sources.push_back(ReadSource(F));
      // Every source is parsed and compiled before the write is called, so an error in the last
      // one throws while the output is still untouched.
      WriteOutputFile(Output, CompileScreenSources(Sources, Names));
      return 0;
    }
    if (Cmd == "dump" && Output.empty() && Inputs.size() == 1) {
      TGuiTaskbar Root;
      const bool Complete = Root.LoadFromFile(Inputs[0]);
      std::cout << DumpScreens(Root, Names).dump(2) << "\n";
      // The partial dump is already printed; the warning goes to stderr, keeping stdout pure JSON.
      if (!Complete) {
        std::cerr << "screenc: " << Inputs[0] << " does not load completely; shown is what the game reads of it\n";
        return 1;
      }
      return 0;
    }
  } catch (const std::exception& E) {
    std::cerr << "screenc: " << E.what() << "\n";
    return 1;
  }
  return Usage();
}
