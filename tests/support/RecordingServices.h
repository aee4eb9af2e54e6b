// Stand-ins for the outside services that record what the game asked of them, so that tests
// can check sounds, songs, message boxes, opened links and HTTP requests without any device.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Services.h"

// Every handle is a file name that "loaded"; with RequireFiles only existing game files load.
class RecordingSound : public ISoundSystem {
 public:
  enum class TEventKind : uint8_t { Init, Close, PlayEffect, StopChannel, PlaySong, StopSong, SongVolume };
  struct TEvent {
    TEventKind Kind;
    std::string File;     // the effect's or song's file (empty for none)
    int32_t Channel = -1;
    int32_t Volume = 0;
  };

  bool RequireFiles = false;
  bool InitResult = true;

  std::vector<TEvent> Events;
  bool Opened = false;
  Handle CurrentSong = 0;  // the song playing now, 0 when none
  int32_t SongVolume = -1;

  bool Init(int32_t Rate, int32_t Channels) override;
  void Close() override;
  Handle LoadEffect(const std::string& FileName) override;
  void FreeEffect(Handle H) override;
  void PlayEffect(Handle H, int32_t Channel, int32_t Volume) override;
  void StopChannel(int32_t Channel) override;
  Handle LoadSong(const std::string& FileName) override;
  void FreeSong(Handle H) override;
  void PlaySong(Handle H) override;
  void StopSong(Handle H) override;
  void SetSongVolume(Handle H, int32_t Volume) override;

  // The file of a handle ("" when unknown or freed).
  std::string FileOf(Handle H) const;
  std::string CurrentSongFile() const { return FileOf(CurrentSong); }
  // The files of the effects played, in order.
  std::vector<std::string> EffectsPlayed() const;
  std::vector<TEvent> EventsOf(TEventKind Kind) const;
  void ClearEvents() { Events.clear(); }

 private:
  Handle Load(const std::string& FileName);
  Handle FNext = 1;
  std::map<Handle, std::string> FFiles;
};

class RecordingMessages : public IMessageBox {
 public:
  struct TShown {
    TMessageKind Kind;
    std::string Caption;
    std::string Text;
  };
  std::vector<TShown> Shown;
  bool Result = true;  // false: as if the desktop could show no box
  bool Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) override {
    Shown.push_back({Kind, Caption, Text});
    return Result;
  }
};

class RecordingShell : public IShellOpener {
 public:
  std::vector<std::string> Opened;
  bool Result = true;
  bool Open(const std::string& Target) override {
    Opened.push_back(Target);
    return Result;
  }
};

// Answers GETs from a script: each queued answer is used once, in order; with none left every
// request fails (as an unreachable server would).
class ScriptedHttp : public IHttpClient {
 public:
  struct TAnswer {
    bool Ok;
    std::string Body;
  };
  std::deque<TAnswer> Answers;
  std::vector<std::string> Requests;

  void Answer(bool Ok, std::string Body = {}) { Answers.push_back({Ok, std::move(Body)}); }
  bool Get(const std::string& Url, std::string& Body) override;
};

class RecordingClipboard : public IClipboard {
 public:
  std::string Text;
  int Reads = 0;
  std::string GetText() override {
    ++Reads;
    return Text;
  }
};
