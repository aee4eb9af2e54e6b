#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/GamePath.h"
#include "platform/RegularFile.h"

namespace {

// The mixer is handed only regular files: a folder or a FIFO in a sound's place crashes or
// blocks it. The stream belongs to the returned SDL_RWops.
SDL_RWops* OpenSoundFile(const std::string& FileName) {
  uint64_t size = 0;
  FILE* f = OpenRegularFile(ResolveGamePath(FileName), size);
  if (!f) return nullptr;
  SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
  if (!rw) std::fclose(f);
  return rw;
}

// Songs are modules; like the mixer's own loader the type goes by the extension, then by the
// file's first bytes.
Mix_MusicType SongType(const std::string& FileName) {
  std::string ext = std::filesystem::path(FileName).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".xm" || ext == ".mod" || ext == ".s3m" || ext == ".it" ? MUS_MOD : MUS_NONE;
}

}  // namespace

int32_t MixEffectVolume(int32_t Volume) { return std::clamp(Volume, 0, 250) * MIX_MAX_VOLUME / 255; }

int32_t MixSongVolume(int32_t Volume) { return std::clamp(Volume, 0, 256) * MIX_MAX_VOLUME / 256; }

SdlSound::~SdlSound() { Close(); }

bool SdlSound::Init(int32_t Rate, int32_t Channels) {
  if (FOpen) return true;
  // Audio is started here and ended in Close, so a later start picks its driver afresh.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Sound is off: %s\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MOD);  // songs are modules; without the decoder they simply do not load
  if (Mix_OpenAudio(Rate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "Sound is off: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  FChannels = Mix_AllocateChannels(std::max(Channels, 1));
  FOpen = true;
  Mix_VolumeMusic(FSongVolume);
  return true;
}

void SdlSound::Close() {
  if (!FOpen) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [h, chunk] : FEffects) Mix_FreeChunk(chunk);
  for (auto& [h, music] : FSongs) Mix_FreeMusic(music);
  FEffects.clear();
  FSongs.clear();
  FCurrentSong = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  FOpen = false;
  FChannels = 0;
}

ISoundSystem::Handle SdlSound::LoadEffect(const std::string& FileName) {
  if (!FOpen) return 0;
  SDL_RWops* rw = OpenSoundFile(FileName);
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) return 0;
  const Handle h = FNext++;
  FEffects[h] = chunk;
  return h;
}

void SdlSound::FreeEffect(Handle H) {
  auto it = FEffects.find(H);
  if (it == FEffects.end()) return;
  Mix_FreeChunk(it->second);  // halts it wherever it plays
  FEffects.erase(it);
}

void SdlSound::PlayEffect(Handle H, int32_t Channel, int32_t Volume) {
  auto it = FEffects.find(H);
  // A negative channel would mean "all channels" to the mixer: never pass one on.
  if (it == FEffects.end() || !ValidChannel(Channel)) return;
  Mix_Volume(Channel, MixEffectVolume(Volume));
  Mix_PlayChannel(Channel, it->second, 0);  // restarts the effect if it still plays there
}

void SdlSound::StopChannel(int32_t Channel) {
  if (ValidChannel(Channel)) Mix_HaltChannel(Channel);
}

ISoundSystem::Handle SdlSound::LoadSong(const std::string& FileName) {
  if (!FOpen) return 0;
  SDL_RWops* rw = OpenSoundFile(FileName);
  Mix_Music* music = rw ? Mix_LoadMUSType_RW(rw, SongType(FileName), 1) : nullptr;
  if (!music) return 0;
  const Handle h = FNext++;
  FSongs[h] = music;
  return h;
}

void SdlSound::FreeSong(Handle H) {
  auto it = FSongs.find(H);
  if (it == FSongs.end()) return;
  if (H == FCurrentSong) {
    Mix_HaltMusic();
    FCurrentSong = 0;
  }
  Mix_FreeMusic(it->second);
  FSongs.erase(it);
}

void SdlSound::PlaySong(Handle H) {
  auto it = FSongs.find(H);
  if (it == FSongs.end()) return;
  if (Mix_PlayMusic(it->second, -1) != 0) {
    FCurrentSong = 0;
    return;
  }
  FCurrentSong = H;
  Mix_VolumeMusic(FSongVolume);
}

void SdlSound::StopSong(Handle H) {
  // Only the song that plays: stopping another must not cut the current one.
  if (!FOpen || H == 0 || H != FCurrentSong) return;
  Mix_HaltMusic();
  FCurrentSong = 0;
}

void SdlSound::SetSongVolume(Handle, int32_t Volume) {
  // The mixer has one music volume; the game gives all its songs the same one.
  FSongVolume = MixSongVolume(Volume);
  if (FOpen) Mix_VolumeMusic(FSongVolume);
}
