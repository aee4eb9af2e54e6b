// Stand-ins for the platform services under fuzzing: they do nothing outside the process (no
// sound, no browser, no network, no dialog) and remember what the game asked of them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Services.h"

class TSilentSound : public ISoundSystem {
 public:
  bool Init(int32_t, int32_t) override { return true; }
  void Close() override {}
  // A handle for every name, so the game reports no missing sound.
  Handle LoadEffect(const std::string&) override { return 1; }
  void FreeEffect(Handle) override {}
  void PlayEffect(Handle, int32_t, int32_t) override {}
  void StopChannel(int32_t) override {}
  Handle LoadSong(const std::string&) override { return 1; }
  void FreeSong(Handle) override {}
  void PlaySong(Handle) override {}
  void StopSong(Handle) override {}
  void SetSongVolume(Handle, int32_t) override {}
};

class TNoHttp : public IHttpClient {
 public:
  bool Get(const std::string&, std::string&) override { return false; }
};

// Never starts a program: a fuzzed link must not open anything.
class TNoShell : public IShellOpener {
 public:
  bool Open(const std::string&) override { return false; }
};

class TEmptyClipboard : public IClipboard {
 public:
  std::string GetText() override { return {}; }
};

class TQuietMessages : public IMessageBox {
 public:
  int Shown = 0;
  std::string Last;  // the text of the last box
  bool Show(TMessageKind, const std::string&, const std::string& Text) override {
    ++Shown;
    Last = Text;
    return true;
  }
};
