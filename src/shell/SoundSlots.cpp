/*
 * Turns effect names into numbers and drives the sound service with them: one number picks the
 * file in EffectFiles, the slot in Sounds and the channel to play on. LoadSounds fills the slots
 * that PlaySound later reads, so it has to run first. LoadSongs also starts the menu song, and
 * FreeSongs gives the three handles back.
 */
#include "shell/SoundSlots.h"

#include <algorithm>
#include <string>

#include "assets/LookupMisses.h"
#include "shell/Form1.h"

int32_t EffectNumber(std::string_view Name) {
  for (int32_t I = 0; I < EffectCount; ++I)
    if (EffectFiles[static_cast<size_t>(I)].Name == Name) return I;
  return -1;
}

int32_t ClampVolume(int32_t Volume) { return std::clamp(Volume, 0, 250); }

void TForm1::LoadSongs() {
  ISoundSystem& Sound = *Services.Sound;
  MenuSong = Sound.LoadSong(std::string(MenuSongFile));
  GameSong = Sound.LoadSong(std::string(GameSongFile));
  FinalSong = Sound.LoadSong(std::string(FinalSongFile));
  // A handle of 0 means the song did not load; that is counted as a miss and loading goes on.
  if (MenuSong == 0) CountLookupMiss(TLookupKind::lkSong, MenuSongFile);
  if (GameSong == 0) CountLookupMiss(TLookupKind::lkSong, GameSongFile);
  if (FinalSong == 0) CountLookupMiss(TLookupKind::lkSong, FinalSongFile);
  // Songs loop on their own (the sound system plays every song looping).
  for (int32_t Song : {MenuSong, GameSong, FinalSong}) Sound.SetSongVolume(Song, ClampVolume(MusicVolume));
  Sound.PlaySong(MenuSong);
}

void TForm1::FreeSongs() {
  ISoundSystem& Sound = *Services.Sound;
  // Pointers, so that the members themselves are zeroed and keep no freed handle.
  for (int32_t* Song : {&MenuSong, &GameSong, &FinalSong}) {
    Sound.FreeSong(*Song);
    *Song = 0;
  }
}

void TForm1::LoadSounds() {
  for (int32_t I = 0; I < EffectCount; ++I) {
    TSoundSlot& Slot = Sounds[static_cast<size_t>(I)];
    Slot.Stream = Services.Sound->LoadEffect(std::string(EffectFiles[static_cast<size_t>(I)].File));
    if (Slot.Stream == 0) CountLookupMiss(TLookupKind::lkSound, EffectFiles[static_cast<size_t>(I)].File);
    Slot.Channel = -1;
    Slot.Playing = false;
  }
}

// One voice per effect: a replay stops the effect on its own channel and starts it again there,
// at the effects volume of this moment.
void TForm1::PlaySound(const std::string& Name) {
  const int32_t Number = EffectNumber(Name);
  if (Number < 0) {
    CountLookupMiss(TLookupKind::lkSound, Name);
    return;
  }
  TSoundSlot& Slot = Sounds[static_cast<size_t>(Number)];
  if (Slot.Playing) {
    Services.Sound->StopChannel(Number);
    Slot.Channel = -1;
    Slot.Playing = false;
  }
  // Not counted as a miss here: LoadSounds already did that when the file failed to load.
  if (Slot.Stream == 0) return;
  Services.Sound->PlayEffect(Slot.Stream, Number, ClampVolume(SoundVolume));
  Slot.Channel = Number;
  Slot.Playing = true;
}
