// Effects and songs over SDL_mixer: each effect on its own fixed channel, one song at a time.
#pragma once

#include <cstdint>
#include <map>

#include "platform/Services.h"

struct Mix_Chunk;
struct _Mix_Music;

// The game's effect volume (0..250 of a 0..255 scale) as a mixer channel volume (0..128).
int32_t MixEffectVolume(int32_t Volume);
// The game's song volume (0..256 scale) as the mixer's music volume (0..128).
int32_t MixSongVolume(int32_t Volume);

class SdlSound : public ISoundSystem {
 public:
  SdlSound() = default;
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // A failure leaves every later call silent; the game goes on.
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

  bool Opened() const { return FOpen; }
  int32_t Channels() const { return FChannels; }
  Handle CurrentSong() const { return FCurrentSong; }

 private:
  bool ValidChannel(int32_t Channel) const { return FOpen && Channel >= 0 && Channel < FChannels; }

  bool FOpen = false;
  int32_t FChannels = 0;
  Handle FNext = 1;
  Handle FCurrentSong = 0;
  int32_t FSongVolume = 128;
  std::map<Handle, Mix_Chunk*> FEffects;
  std::map<Handle, _Mix_Music*> FSongs;
};
