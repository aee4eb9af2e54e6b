// levelc: compiles a level's readable source into the game's ".map" file, and prints a ".map"
// file back as source through the game's own loader.
//
//   levelc build SOURCE OUTPUT [--images MANIFEST-OR-FOLDER]...
//   levelc dump MAP
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "ToolFiles.h"

namespace {

int Usage() {
  std::cerr << "usage: levelc build SOURCE OUTPUT [--images MANIFEST-OR-FOLDER]...\n"
               "       levelc dump MAP\n";
  return 2;
}

// Options may stand anywhere; of the other arguments the first is the source, the second the
// output, and a third is a usage error.
int Build(const std::vector<std::string>& Args) {
  std::string source, output;
  std::vector<std::string> imageSources;
  for (size_t i = 0; i < Args.size(); ++i) {
    if (Args[i] == "--images" && i + 1 < Args.size()) {
      imageSources.push_back(Args[++i]);
    } else if (source.empty()) {
      source = Args[i];
    } else if (output.empty()) {
      output = Args[i];
    } else {
      return Usage();
    }
  }
  if (source.empty() || output.empty()) return Usage();
  const std::string text = ReadSourceFile(source);
  std::set<std::string> images = LoadImageNames(imageSources);
  // An empty set turns the name checks of CheckOwnLevel off. Manifests that were given but yield
  // no name must therefore stop the build here, or it would go through with every image name
  // unchecked.
  if (!imageSources.empty() && images.empty()) {
    std::cerr << "levelc:";
    for (const std::string& s : imageSources) std::cerr << " " << s;
    std::cerr << ": these image manifests name no image\n";
    return 1;
  }
  TLevelSource level = ParseLevelSource(text, source);
  CheckOwnLevel(level, images, source);
  // The output is opened only once parsing, the rules and the encoding have all succeeded, so a
  // level that fails any of them leaves an existing file as it was.
  WriteOutputFile(output, WriteMapBytes(level));
  return 0;
}

int Dump(const std::vector<std::string>& Args) {
  if (Args.size() != 1) return Usage();
  TMapLoader map;
  if (!map.LoadFromFile(Args[0])) {
    std::cerr << Args[0] << ": " << map.LastError << "\n";
    return 1;
  }
  std::cout << FormatLevelSource(SourceFromMap(map));
  // The source is printed first and the status stays 0, so a level the game refuses can still be
  // dumped; the complaint goes to stderr, apart from the text.
  if (!map.CheckLevel()) std::cerr << Args[0] << ": the game refuses this level: " << map.LastError << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (cmd == "build") return Build(args);
    if (cmd == "dump") return Dump(args);
  } catch (const TLevelError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const TToolFileError& e) {
    std::cerr << "levelc: " << e.what() << "\n";
    return 1;
  }
  // Reached only by an unknown command: status 2 means wrong usage, 1 means bad input.
  return Usage();
}
