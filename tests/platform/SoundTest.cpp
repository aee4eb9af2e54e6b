/*
 * Checks the SDL sound layer by playing a generated WAV and then asking SDL_mixer itself for
 * volumes and playing state, so the result does not rest on the wrapper's own word. The fixture
 * writes the WAV into a temporary folder, enters it and opens the device, in that order, because
 * the tests load by paths relative to that folder. Effects are tied to a channel number, while
 * songs share the one music stream. The last test makes opening fail and expects loads to give 0
 * and the other calls to pass quietly.
 */
#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/TempDir.h"

namespace {

// A short mono 16-bit WAV of a square wave.
std::string TinyWav() {
  const uint32_t rate = 22050, samples = 2205;
  std::string d;
  // WAV numbers are stored low byte first; shifting by 8 * i writes them so on any host. 22050 is
  // 0x5622 and goes out as 22 56 00 00.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  d += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus 4410 bytes of samples.
  u32(36 + samples * 2);
  d += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  d += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 0x2000 : 0xE000);
  return d;
}

TEST(SoundVolumes, ClampedAndScaled) {
  // Both volumes are half the input and at least 0, but effects stop at 125 and songs at 128. 255
  // tells them apart: 125 against 255 / 2 = 127.
  const struct {
    int32_t In, Effect, Song;
  } cases[] = {
      {-100, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {128, 64, 64}, {250, 125, 125}, {255, 125, 127}, {256, 125, 128},
      {1000, 125, 128},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MixEffectVolume(c.In), c.Effect) << c.In;
    EXPECT_EQ(MixSongVolume(c.In), c.Song) << c.In;
  }
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir.WriteFile("Sounds/Beep.wav", TinyWav());
    Dir.Enter();
    ASSERT_TRUE(Sound.Init(44100, 64));
  }
  TempDir Dir;
  SdlSound Sound;
};

TEST_F(SoundTest, EffectsLoadByGamePathAndPlayOnTheirChannel) {
  EXPECT_EQ(Sound.Channels(), 64);
  EXPECT_EQ(Sound.LoadEffect("Sounds/missing.wav"), 0);
  // The file was written as Sounds/Beep.wav, so this load works only if the backslash and the
  // letter case are both resolved.
  const auto h = Sound.LoadEffect("sounds\\BEEP.wav");
  ASSERT_NE(h, 0);
  Sound.PlayEffect(h, 3, 250);
  EXPECT_EQ(Mix_Volume(3, -1), 125);
  EXPECT_EQ(Mix_Playing(3), 1);
  Sound.PlayEffect(h, 3, 0);  // the same effect again restarts it, at the new volume
  EXPECT_EQ(Mix_Volume(3, -1), 0);
  EXPECT_EQ(Mix_Playing(3), 1);
  // Channels out of range (-1 would be every channel) change nothing.
  Sound.PlayEffect(h, -1, 10);
  Sound.PlayEffect(h, 64, 10);
  Sound.StopChannel(-1);
  // Channel 0 is unused and still at full volume. Had the -1 reached the mixer, it would now be at
  // 10 / 2 = 5.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Playing(3), 1);
  Sound.StopChannel(3);
  EXPECT_EQ(Mix_Playing(3), 0);
  Sound.PlayEffect(0, 2, 250);  // no handle: silent
  EXPECT_EQ(Mix_Playing(2), 0);
  Sound.FreeEffect(h);
  Sound.PlayEffect(h, 3, 250);
  EXPECT_EQ(Mix_Playing(3), 0);
}

TEST_F(SoundTest, OneSongAtATime) {
  EXPECT_EQ(Sound.LoadSong("Sounds/1.xm"), 0);
  Sound.StopSong(0);
  const auto a = Sound.LoadSong("Sounds/Beep.wav");
  const auto b = Sound.LoadSong("SOUNDS/beep.wav");
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  Sound.SetSongVolume(a, 250);
  EXPECT_EQ(Mix_VolumeMusic(-1), 125);
  Sound.SetSongVolume(b, -3);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  Sound.SetSongVolume(b, 256);
  Sound.PlaySong(a);
  EXPECT_EQ(Sound.CurrentSong(), a);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Volume belongs to the music stream, not to a song: a was given 250, yet it plays at the 256
  // set last through b.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  Sound.StopSong(b);  // not the current song: keeps playing
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Sound.PlaySong(b);
  EXPECT_EQ(Sound.CurrentSong(), b);
  Sound.StopSong(a);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Sound.StopSong(b);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Sound.CurrentSong(), 0);
  Sound.PlaySong(a);
  Sound.FreeSong(a);  // freeing the current song stops it
  EXPECT_EQ(Sound.CurrentSong(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SoundOff, FailedStartLeavesEverythingSilent) {
  const char* old = getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old only tells
  // whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    TempDir dir;
    dir.WriteFile("Sounds/Beep.wav", TinyWav());
    dir.Enter();
    SdlSound sound;
    EXPECT_FALSE(sound.Init(44100, 64));
    EXPECT_FALSE(sound.Opened());
    EXPECT_EQ(sound.LoadEffect("Sounds/Beep.wav"), 0);
    EXPECT_EQ(sound.LoadSong("Sounds/Beep.wav"), 0);
    sound.PlayEffect(1, 0, 250);
    sound.PlaySong(1);
    sound.StopSong(1);
    sound.SetSongVolume(1, 100);
    sound.Close();
  }
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
