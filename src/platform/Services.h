// The outside services the game uses, each behind a small interface so that tests can replace
// or record it. TPlatformServices bundles one of each; MakeDefaultServices gives the real ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Millisecond tick count with 32-bit wrap-around.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual uint32_t Ticks() = 0;
  virtual void Sleep(uint32_t Ms) = 0;
};

// Effects on fixed channels, one song at a time. Volumes are the game's 0..250 scale.
class ISoundSystem {
 public:
  using Handle = int32_t;  // 0 = none
  virtual ~ISoundSystem() = default;
  virtual bool Init(int32_t Rate, int32_t Channels) = 0;
  virtual void Close() = 0;
  virtual Handle LoadEffect(const std::string& FileName) = 0;
  virtual void FreeEffect(Handle H) = 0;
  // Plays effect H on its own channel Channel, restarting it when it still plays.
  virtual void PlayEffect(Handle H, int32_t Channel, int32_t Volume) = 0;
  virtual void StopChannel(int32_t Channel) = 0;
  virtual Handle LoadSong(const std::string& FileName) = 0;
  virtual void FreeSong(Handle H) = 0;
  virtual void PlaySong(Handle H) = 0;  // looping
  virtual void StopSong(Handle H) = 0;  // only when H is the current song
  virtual void SetSongVolume(Handle H, int32_t Volume) = 0;
};

// One blocking GET with timeouts; false on any failure (transport, timeout, any status outside 2xx).
// Get may run on a worker thread, one request at a time.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  virtual bool Get(const std::string& Url, std::string& Body) = 0;
  // From another thread: a running Get gives up soon and fails, and so does every later one (the
  // game is closing).
  virtual void Abandon() {}
};

// Opens a file or an http(s) URL with the desktop's handler, never through a shell.
class IShellOpener {
 public:
  virtual ~IShellOpener() = default;
  virtual bool Open(const std::string& Target) = 0;
};

enum class TMessageKind : uint8_t { mkError, mkInformation };

class TGfxDevice;

// A modal box with an OK button.
class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // True once the box was shown and answered; false when none could be shown.
  virtual bool Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) = 0;
  // Boxes shown from now on stand over Device's window while it has one.
  virtual void SetOwner(TGfxDevice*) {}
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual std::string GetText() = 0;
};

struct TPlatformServices {
  std::unique_ptr<IClock> Clock;
  std::unique_ptr<ISoundSystem> Sound;
  std::unique_ptr<IHttpClient> Http;
  std::unique_ptr<IShellOpener> Shell;
  std::unique_ptr<IMessageBox> Messages;
  std::unique_ptr<IClipboard> Clipboard;
};

TPlatformServices MakeDefaultServices();
