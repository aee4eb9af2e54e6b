// A web shortcut (".url") from arbitrary bytes, opened as the quit screen's links and the main
// menu's logo open theirs: whatever the file holds, the desktop's handler is only ever handed
// one http or https address, the one the shortcut's URL= line names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/ShareScreen.h"
#include "platform/HttpClient.h"
#include "platform/ShellOpener.h"
#include "support/FuzzFile.h"

namespace {

class TRecordingShell : public IShellOpener {
 public:
  std::vector<std::string> Opened;
  bool Open(const std::string& Target) override {
    Opened.push_back(Target);
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string file = WriteFuzzFile("link.url", Data, Size);
  TRecordingShell shell;
  const bool opened = ShellOpenFile(file, shell);
  if (opened != (shell.Opened.size() == 1) || shell.Opened.size() > 1) std::abort();
  if (opened && !IsWebUrl(shell.Opened[0])) std::abort();

  // What the desktop handler itself would be given for the file.
  const std::string argument = XdgShellOpener("true", false).ArgumentFor(file);
  if (!argument.empty() && !IsWebUrl(argument)) std::abort();

  std::string url;
  if (ParseInternetShortcut(std::string(reinterpret_cast<const char*>(Data), Size), url) && url.empty()) std::abort();
  return 0;
}
