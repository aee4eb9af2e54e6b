/*
 * Logs the sound calls a test wants to check and answers HTTP requests from a queue. Loading
 * stores the file name under a new handle. Play calls look the handle up and copy the name into
 * the event, so the log stays readable after the handle is freed. Loading yields 0 until Init has
 * succeeded, and playing an unknown handle leaves no event.
 */
#include "support/RecordingServices.h"

#include <filesystem>
#include <system_error>

#include "platform/GamePath.h"

bool RecordingSound::Init(int32_t Rate, int32_t Channels) {
  Events.push_back({TEventKind::Init, {}, Channels, Rate});
  Opened = InitResult;
  return InitResult;
}

void RecordingSound::Close() {
  // The file table and the handle counter survive a close, so old handles still resolve in FileOf
  // and their numbers are not used again.
  Events.push_back({TEventKind::Close, {}, -1, 0});
  Opened = false;
  CurrentSong = 0;
}

ISoundSystem::Handle RecordingSound::Load(const std::string& FileName) {
  if (!Opened) return 0;
  if (RequireFiles) {
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it simply counts as no file.
    if (!std::filesystem::is_regular_file(ResolveGamePath(FileName), ec)) return 0;
  }
  // Counting starts at 1, which leaves 0 to mean "no handle". Loading one name twice gives two
  // handles, such as 1 and 2.
  const Handle h = FNext++;
  FFiles[h] = FileName;
  return h;
}

ISoundSystem::Handle RecordingSound::LoadEffect(const std::string& FileName) { return Load(FileName); }
ISoundSystem::Handle RecordingSound::LoadSong(const std::string& FileName) { return Load(FileName); }

void RecordingSound::FreeEffect(Handle H) { FFiles.erase(H); }

void RecordingSound::FreeSong(Handle H) {
  // No StopSong event is logged here, and a later StopSong for this handle records nothing.
  if (H == CurrentSong) CurrentSong = 0;
  FFiles.erase(H);
}

void RecordingSound::PlayEffect(Handle H, int32_t Channel, int32_t Volume) {
  if (!FFiles.count(H)) return;
  Events.push_back({TEventKind::PlayEffect, FileOf(H), Channel, Volume});
}

void RecordingSound::StopChannel(int32_t Channel) { Events.push_back({TEventKind::StopChannel, {}, Channel, 0}); }

void RecordingSound::PlaySong(Handle H) {
  if (!FFiles.count(H)) return;
  CurrentSong = H;
  Events.push_back({TEventKind::PlaySong, FileOf(H), -1, SongVolume});
}

void RecordingSound::StopSong(Handle H) {
  if (H == 0 || H != CurrentSong) return;
  Events.push_back({TEventKind::StopSong, FileOf(H), -1, 0});
  CurrentSong = 0;
}

void RecordingSound::SetSongVolume(Handle H, int32_t Volume) {
  SongVolume = Volume;
  Events.push_back({TEventKind::SongVolume, FileOf(H), -1, Volume});
}

std::string RecordingSound::FileOf(Handle H) const {
  auto it = FFiles.find(H);
  return it == FFiles.end() ? std::string() : it->second;
}

std::vector<std::string> RecordingSound::EffectsPlayed() const {
  std::vector<std::string> out;
  for (const TEvent& e : Events)
    if (e.Kind == TEventKind::PlayEffect) out.push_back(e.File);
  return out;
}

std::vector<RecordingSound::TEvent> RecordingSound::EventsOf(TEventKind Kind) const {
  std::vector<TEvent> out;
  for (const TEvent& e : Events)
    if (e.Kind == Kind) out.push_back(e);
  return out;
}

bool ScriptedHttp::Get(const std::string& Url, std::string& Body) {
  Requests.push_back(Url);
  // Cleared first, so a failed request never leaves an earlier answer's text in Body.
  Body.clear();
  if (Answers.empty()) return false;
  TAnswer a = std::move(Answers.front());
  Answers.pop_front();
  if (a.Ok) Body = std::move(a.Body);
  return a.Ok;
}
