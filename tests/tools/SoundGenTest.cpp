// The synthesised sounds: effects are short, audible 16-bit mono WAVs, the tunes well-formed
// modules, the same on every run, and the game's sound service loads what the build wrote; and
// what the build wrote leaves the mix headroom: a song at full volume with the two loudest
// effects on top never reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Effects.h"
#include "ModulePlayer.h"
#include "Songs.h"
#include "Wav.h"
#include "Xm.h"
#include "platform/Services.h"

namespace {

uint32_t Le16(const std::vector<uint8_t>& B, size_t At) { return uint32_t(B.at(At)) | uint32_t(B.at(At + 1)) << 8; }
uint32_t Le32(const std::vector<uint8_t>& B, size_t At) { return Le16(B, At) | Le16(B, At + 2) << 16; }

// The loudest sample of a 16-bit WAV's data, full scale 1.0.
double WavPeak(const std::vector<uint8_t>& W) {
  int32_t Peak = 0;
  for (size_t At = 44; At + 1 < W.size(); At += 2) Peak = std::max(Peak, std::abs(int32_t(int16_t(Le16(W, At)))));
  return Peak / 32768.0;
}

double FromDb(double Db) { return std::pow(10.0, Db / 20.0); }

std::vector<uint8_t> ReadBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

const char* const kEffectFiles[] = {"check.wav", "lostlife.wav", "startlevel.wav", "gameover.wav", "stagecomplete.wav",
                                    "caw.wav",   "die.wav",      "shot.wav",       "e4_fire.wav",  "pop.wav",
                                    "jump.wav",  "dead.wav",     "bonus.wav"};

TEST(SoundGen, EffectsAreShortAudibleMonoWavs) {
  const std::vector<TEffect> Effects = MakeEffects();
  const auto& Names = kEffectFiles;
  ASSERT_EQ(Effects.size(), std::size(Names));
  for (size_t I = 0; I < Effects.size(); ++I) {
    SCOPED_TRACE(Names[I]);
    EXPECT_EQ(Effects[I].FileName, Names[I]);
    std::vector<uint8_t> W = EncodeWav(Effects[I].Samples);
    ASSERT_GE(W.size(), 44u);
    EXPECT_EQ(std::string(W.begin(), W.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(W, 4), W.size() - 8);
    EXPECT_EQ(std::string(W.begin() + 8, W.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le16(W, 20), 1u);  // PCM
    EXPECT_EQ(Le16(W, 22), 1u);  // mono
    EXPECT_EQ(Le32(W, 24), 44100u);  // the game's mixing rate: played sample for sample
    EXPECT_EQ(Le16(W, 34), 16u);
    EXPECT_EQ(Le32(W, 40), W.size() - 44);
    double Seconds = double(Le32(W, 40)) / 2 / 44100;
    EXPECT_GT(Seconds, 0.05);
    EXPECT_LT(Seconds, 3.0);
    // Loud enough to hear, with headroom (below).
    EXPECT_GT(WavPeak(W), FromDb(-12));
  }
}

// Reads a module back by its layout and checks every part lies where its sizes say.
void CheckModule(const std::vector<uint8_t>& B, const TXmModule& M) {
  ASSERT_GT(B.size(), 336u);
  EXPECT_EQ(std::string(B.begin(), B.begin() + 17), "Extended Module: ");
  EXPECT_EQ(B[37], 0x1A);
  EXPECT_EQ(Le16(B, 58), 0x0104u);
  const uint32_t HeaderSize = Le32(B, 60);
  const uint32_t Orders = Le16(B, 64), Channels = Le16(B, 68), Patterns = Le16(B, 70), Instruments = Le16(B, 72);
  EXPECT_EQ(Channels, uint32_t(M.Channels));
  ASSERT_GE(Orders, 1u);
  for (uint32_t O = 0; O < Orders; ++O) EXPECT_LT(B[80 + O], Patterns);
  EXPECT_EQ(Le16(B, 76), M.Speed);
  EXPECT_EQ(Le16(B, 78), M.Bpm);

  size_t At = 60 + HeaderSize;
  for (uint32_t P = 0; P < Patterns; ++P) {
    SCOPED_TRACE("pattern " + std::to_string(P));
    const uint32_t Rows = Le16(B, At + 5), Size = Le16(B, At + 7);
    At += Le32(B, At);
    const size_t End = At + Size;
    ASSERT_LE(End, B.size());
    uint32_t Cells = 0;
    while (At < End) {
      uint8_t Flags = B[At];
      if (Flags & 0x80) {
        At += 1;
        for (int Bit = 0; Bit < 5; ++Bit) At += (Flags >> Bit) & 1;
      } else {
        At += 5;
      }
      ++Cells;
    }
    EXPECT_EQ(At, End);
    EXPECT_EQ(Cells, Rows * Channels);
  }
  for (uint32_t I = 0; I < Instruments; ++I) {
    SCOPED_TRACE("instrument " + std::to_string(I));
    const size_t Start = At;
    const uint32_t Size = Le32(B, At), Samples = Le16(B, At + 27);
    ASSERT_EQ(Samples, 1u);
    const uint32_t SampleHeader = Le32(B, At + 29);
    EXPECT_EQ(SampleHeader, 40u);
    At = Start + Size;
    const uint32_t Length = Le32(B, At), LoopStart = Le32(B, At + 4), LoopLength = Le32(B, At + 8);
    EXPECT_GT(Length, 0u);
    EXPECT_LE(uint64_t(LoopStart) + LoopLength, Length);
    EXPECT_LE(B[At + 12], 64);  // volume
    At += SampleHeader + Length;
    ASSERT_LE(At, B.size());
  }
  EXPECT_EQ(At, B.size());
}

TEST(SoundGen, TunesAreWellFormedModules) {
  const std::vector<TSong> Songs = MakeSongs();
  ASSERT_EQ(Songs.size(), 3u);
  const char* Names[] = {"1.xm", "2.xm", "3.xm"};
  for (size_t I = 0; I < Songs.size(); ++I) {
    SCOPED_TRACE(Names[I]);
    EXPECT_EQ(Songs[I].FileName, Names[I]);
    CheckModule(EncodeXm(Songs[I].Module), Songs[I].Module);
  }
}

TEST(SoundGen, SameOnEveryRun) {
  std::vector<TEffect> A = MakeEffects(), B = MakeEffects();
  for (size_t I = 0; I < A.size(); ++I) EXPECT_EQ(EncodeWav(A[I].Samples), EncodeWav(B[I].Samples));
  std::vector<TSong> C = MakeSongs(), D = MakeSongs();
  for (size_t I = 0; I < C.size(); ++I) EXPECT_EQ(EncodeXm(C[I].Module), EncodeXm(D[I].Module));
}

// What the game plays, measured: every effect the build wrote peaks at or below -6 dBFS; every
// song, played as the mixer plays it at full music volume (twice through, over its loop), peaks
// below -3 dBFS without a clipped sample; and the song's peak with the two loudest effects'
// peaks added, the worst they can line up to, stays below full scale.
TEST(SoundGen, TheBuiltSoundsLeaveHeadroomInTheMix) {
  const std::string Dir = std::string(VEG_GAME_DIR) + "/Sounds/";
  std::vector<double> Effects;
  for (const char* Name : kEffectFiles) {
    const std::vector<uint8_t> W = ReadBytes(Dir + Name);
    ASSERT_GT(W.size(), 44u) << Name;
    Effects.push_back(WavPeak(W));
    EXPECT_LE(Effects.back(), FromDb(-6)) << Name;
  }
  std::sort(Effects.begin(), Effects.end(), std::greater<>());
  const double TwoLoudest = Effects[0] + Effects[1];
  for (const char* Name : {"1.xm", "2.xm", "3.xm"}) {
    SCOPED_TRACE(Name);
    const TModuleRender R = RenderModule(ReadBytes(Dir + Name));
    ASSERT_TRUE(R.Loaded);
    EXPECT_GT(R.Seconds, 20.0) << "two plays of a looping tune";
    EXPECT_EQ(R.Clipped, 0);
    EXPECT_LT(R.Peak, FromDb(-3));
    EXPECT_GT(R.Peak, FromDb(-20)) << "still heard";
    EXPECT_LT(R.Peak + TwoLoudest, 1.0) << "a song with the two loudest effects clips";
  }
}

// The player measures what it plays: a module of one loud looped square note clips at the
// player's full master volume and halves its peak at half of it, while a broken module does not
// load.
TEST(SoundGen, TheModulePlayerMeasuresPeaksAndClipping) {
  TXmModule M;
  M.Name = "probe";
  M.Channels = 4;
  M.Orders = {0};
  TXmPattern P;
  P.Rows = 16;
  P.Cells.resize(16 * 4);
  for (int32_t C = 0; C < 4; ++C) P.Cells[size_t(C)] = {49, 1, 0x50, 0, 0};  // C-4, full volume
  M.Patterns = {P};
  TXmInstrument I;
  I.Name = "square";
  for (int32_t S = 0; S < 32; ++S) I.Sample.push_back(S < 16 ? 127 : -127);
  I.Loop = true;
  I.LoopLength = 32;
  M.Instruments = {I};
  const std::vector<uint8_t> Bytes = EncodeXm(M);
  const TModuleRender Full = RenderModule(Bytes, 1, 512), Half = RenderModule(Bytes, 1, 128);
  ASSERT_TRUE(Full.Loaded);
  ASSERT_TRUE(Half.Loaded);
  EXPECT_GT(Full.Clipped, 0);
  EXPECT_GE(Full.Peak, 32767 / 32768.0);
  EXPECT_EQ(Half.Clipped, 0);
  EXPECT_LT(Half.Peak, Full.Peak);
  EXPECT_GT(Half.Seconds, 0.5);
  EXPECT_FALSE(RenderModule({'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd'}).Loaded);
}

// What the build wrote into the game folder loads through the game's own sound service.
TEST(SoundGen, TheSoundServiceLoadsTheBuiltSounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless, whatever the runner passed on
  TPlatformServices Services = MakeDefaultServices();
  ASSERT_TRUE(Services.Sound->Init(22050, 16));
  const std::string Dir = std::string(VEG_GAME_DIR) + "/Sounds/";
  for (const TEffect& E : MakeEffects()) {
    ISoundSystem::Handle H = Services.Sound->LoadEffect(Dir + E.FileName);
    EXPECT_NE(H, 0) << E.FileName;
    Services.Sound->FreeEffect(H);
  }
  for (const TSong& S : MakeSongs()) {
    ISoundSystem::Handle H = Services.Sound->LoadSong(Dir + S.FileName);
    EXPECT_NE(H, 0) << S.FileName;
    Services.Sound->FreeSong(H);
  }
  Services.Sound->Close();
}

}  // namespace
