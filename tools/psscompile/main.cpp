// psscompile: turns readable particle templates into the game's ".pss" records.
//   psscompile [--patterns N] <template.json> <out.pss>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "JsonLines.h"
#include "PssSource.h"
#include "ToolFiles.h"

int main(int argc, char** argv) {
  // Zero means that the pattern fields are not checked against an image.
  int Patterns = 0;
  int At = 1;
  if (argc > 2 && std::string(argv[1]) == "--patterns") {
    const char* N = argv[2];
    const auto [End, Err] = std::from_chars(N, N + std::strlen(N), Patterns);
    // The end check refuses trailing text such as "12x", of which from_chars would accept the 12.
    if (Err != std::errc() || *End != '\0' || Patterns < 0) {
      std::fprintf(stderr, "psscompile: --patterns wants a count, not \"%s\"\n", N);
      return 2;
    }
    At = 3;
  }
  // At is the index of the first path, 1 or 3, and exactly two paths must remain from there.
  if (argc - At != 2) {
    std::fprintf(stderr, "usage: psscompile [--patterns N] <template.json> <out.pss>\n");
    return 2;
  }
  const std::string In = argv[At], Out = argv[At + 1];
  // Declared outside the try block because the handler needs the text again to find the line of
  // the field at fault.
  std::string Text;
  try {
    Text = ReadSourceFile(In);
    WriteOutputFile(Out, EncodeParticleSettings(ParsePssSource(Text, Patterns)));
  } catch (const TPssError& E) {
    const std::string Where = E.Field.empty() ? In + ": " : JsonWhere(In, TJsonLines(Text), JsonMember("", E.Field));
    std::fprintf(stderr, "psscompile: %s%s\n", Where.c_str(), E.what());
    return 1;
  } catch (const TToolFileError& E) {
    std::fprintf(stderr, "psscompile: %s\n", E.what());
    return 1;
  }
  return 0;
}
