// Opens web links and files with the desktop's handler (xdg-open), with the target as a single
// argument and no shell in between. Internet-shortcut files (".url") open the link they hold.
#pragma once

#include <string>

#include "platform/Services.h"

// The URL= value of the [InternetShortcut] section; false when there is none.
bool ParseInternetShortcut(const std::string& Text, std::string& Url);

class XdgShellOpener : public IShellOpener {
 public:
  // Program is looked up on PATH. With Detach the child is reaped in the background;
  // otherwise Open waits for it (tests).
  explicit XdgShellOpener(std::string Program = "xdg-open", bool Detach = true);

  // Accepts an http(s) URL, a ".url" file holding one, or an existing local file. False when
  // the target is refused or the program cannot be started.
  bool Open(const std::string& Target) override;

  // What would be passed to the program for Target (empty when refused).
  std::string ArgumentFor(const std::string& Target) const;

 private:
  std::string FProgram;
  bool FDetach;
};
