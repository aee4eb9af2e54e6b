#include "Songs.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Headroom.h"
#include "ModulePlayer.h"
#include "Synth.h"

namespace {

const double Pi = 3.14159265358979323846;
// One cycle of a looped instrument; 32 samples make C-4 sound at middle C.
const int32_t Cycle = 32;

int8_t ToS8(double V) { return int8_t(std::lrint(std::fmax(-1.0, std::fmin(1.0, V)) * 120.0)); }

TXmInstrument Looped(const std::string& Name, double (*Wave)(double), std::vector<std::pair<uint16_t, uint16_t>> Env,
                     uint16_t Fadeout) {
  TXmInstrument I;
  I.Name = Name;
  for (int32_t S = 0; S < Cycle; ++S) I.Sample.push_back(ToS8(Wave(double(S) / Cycle)));
  I.Loop = true;
  I.LoopStart = 0;
  I.LoopLength = Cycle;
  I.VolumeEnvelope = std::move(Env);
  I.Fadeout = Fadeout;
  return I;
}

// Percussion is a one-shot sample played at C-4 (8363 samples a second).
TXmInstrument Drum(const std::string& Name, double Seconds, double (*Shape)(double, TNoise&)) {
  TXmInstrument I;
  I.Name = Name;
  TNoise N(0x5EED);
  const int32_t Count = int32_t(Seconds * 8363);
  for (int32_t S = 0; S < Count; ++S) I.Sample.push_back(ToS8(Shape(double(S) / 8363, N)));
  return I;
}

double LeadWave(double P) { return 0.6 * std::sin(2 * Pi * P) + 0.3 * (P < 0.5 ? 1 : -1) + 0.1 * std::sin(6 * Pi * P); }
double BassWave(double P) { return P < 0.5 ? 4 * P - 1 : 3 - 4 * P; }
double ChimeWave(double P) { return 0.8 * std::sin(2 * Pi * P) + 0.2 * std::sin(4 * Pi * P); }
double Kick(double T, TNoise&) {
  double Phase = 2 * Pi * (140 * T - 180 * T * T);  // falling from 140 Hz
  return std::sin(Phase) * std::exp(-T * 14);
}
double Snare(double T, TNoise& N) { return (0.8 * N.Next() + 0.3 * std::sin(2 * Pi * 190 * T)) * std::exp(-T * 18); }
double Hat(double T, TNoise& N) { return N.Next() * std::exp(-T * 60) * 0.6; }

enum : uint8_t { inLead = 1, inBass, inChime, inKick, inSnare, inHat };

std::vector<TXmInstrument> Instruments() {
  return {
      Looped("lead", LeadWave, {{0, 64}, {4, 52}, {16, 40}, {40, 24}, {80, 0}}, 1024),
      Looped("bass", BassWave, {{0, 64}, {10, 52}, {40, 36}, {90, 0}}, 1024),
      Looped("chime", ChimeWave, {{0, 60}, {6, 30}, {24, 10}, {40, 0}}, 2048),
      Drum("kick", 0.3, Kick),
      Drum("snare", 0.25, Snare),
      Drum("hat", 0.08, Hat),
  };
}

// "C5", "F#4": the MIDI octave convention (C4 = 60); XM's C-4 (49) is the same pitch.
uint8_t XmNote(const std::string& T) {
  static const int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (T.size() < 2 || T[0] < 'A' || T[0] > 'G') throw std::logic_error("note " + T);
  int Semis = Steps[T[0] - 'A'];
  size_t At = 1;
  if (T[At] == '#') {
    ++Semis;
    ++At;
  }
  int Octave = T[At] - '0';
  int Midi = 12 * (Octave + 1) + Semis;
  return uint8_t(Midi - 11);
}

// One channel of a pattern: a token every Step rows. "." holds, "^" releases, "k", "s", "h" are
// the drums; anything else is a note for Instrument.
void Fill(TXmPattern& P, int32_t Channels, int32_t Channel, uint8_t Instrument, uint8_t Volume, int32_t Step,
          const std::string& Tokens) {
  std::istringstream In(Tokens);
  std::string T;
  int32_t Row = 0;
  while (In >> T) {
    if (Row >= P.Rows) throw std::logic_error("too many tokens: " + Tokens);
    TXmCell& C = P.Cells[size_t(Row) * size_t(Channels) + size_t(Channel)];
    if (T == "^") {
      C.Note = 97;
    } else if (T == "k" || T == "s" || T == "h") {
      C.Note = 49;
      C.Instrument = T == "k" ? inKick : T == "s" ? inSnare : inHat;
      C.Volume = uint8_t(0x10 + (T == "h" ? Volume / 2 : Volume));
    } else if (T != ".") {
      C.Note = XmNote(T);
      C.Instrument = Instrument;
      C.Volume = uint8_t(0x10 + Volume);
    }
    Row += Step;
  }
}

struct TPart {
  int32_t Step;
  std::string Tokens;
};

TXmPattern Pattern(const TPart& Lead, const TPart& Chime, const TPart& Bass, const TPart& Drums) {
  TXmPattern P;
  P.Rows = 32;
  P.Cells.resize(32 * 4);
  Fill(P, 4, 0, inLead, 44, Lead.Step, Lead.Tokens);
  Fill(P, 4, 1, inChime, 26, Chime.Step, Chime.Tokens);
  Fill(P, 4, 2, inBass, 56, Bass.Step, Bass.Tokens);
  Fill(P, 4, 3, 0, 44, Drums.Step, Drums.Tokens);
  return P;
}

TXmModule Module(const std::string& Name, uint16_t Bpm, std::vector<TXmPattern> Patterns, std::vector<uint8_t> Order) {
  TXmModule M;
  M.Name = Name;
  M.Channels = 4;
  M.Speed = 6;
  M.Bpm = Bpm;
  M.Orders = std::move(Order);
  M.Patterns = std::move(Patterns);
  M.Instruments = Instruments();
  return M;
}

// The menu: an easy-going tune over C, Am, F, G.
TXmModule MenuSong() {
  const TPart Arp{2, "C5 E5 G5 E5 A4 C5 E5 C5 F4 A4 C5 A4 G4 B4 D5 B4"};
  const TPart Bass{4, "C3 C3 A2 A2 F2 F2 G2 G2"};
  const TPart Beat{2, "k h s h k h s h k h s h k k s h"};
  return Module("Veglantis menu", 112,
                {
                    Pattern({2, "E5 G5 C6 G5 A5 . E5 C5 F5 A5 C6 A5 G5 . D5 ."}, Arp, Bass, Beat),
                    Pattern({2, "C6 B5 A5 G5 E5 . C5 E5 F5 E5 D5 F5 E5 D5 C5 ."}, Arp, Bass, Beat),
                    Pattern({2, "G5 . E5 G5 A5 . C6 . A5 . F5 A5 G5 B5 D6 ."}, Arp, Bass,
                            {2, "k h s h k h s h k h s h k s s s"}),
                    // The bridge: F, G, Em, Am.
                    Pattern({2, "A5 . C6 A5 B5 . D6 B5 G5 . B5 G5 A5 . . ."},
                            {2, "F4 A4 C5 A4 G4 B4 D5 B4 E4 G4 B4 G4 A4 C5 E5 C5"}, {4, "F2 F2 G2 G2 E2 E2 A2 A2"},
                            {2, "k h s h k h s h k h s h k s k s"}),
                },
                {0, 1, 0, 2, 3, 1});
}

// The levels: a brisk, bouncing tune over Am, F, C, G.
TXmModule GameSong() {
  const TPart Arp{2, "A4 C5 E5 C5 F4 A4 C5 A4 C5 E5 G5 E5 G4 B4 D5 B4"};
  const TPart Bass{2, "A2 A3 A2 A3 F2 F3 F2 F3 C3 C4 C3 C4 G2 G3 G2 G3"};
  const TPart Beat{2, "k h s h k k s h k h s h k k s s"};
  return Module("Veglantis fields", 140,
                {
                    Pattern({1, "A5 . C6 A5 E5 . A5 . F5 . A5 F5 C6 . A5 . G5 . C6 . E6 . C6 . B5 . G5 . D6 . B5 ."},
                            Arp, Bass, Beat),
                    Pattern({1, "E6 . D6 C6 B5 . A5 . C6 . B5 A5 G5 . F5 . E5 . G5 . C6 . E6 . D6 . . . B5 . G5 ."},
                            Arp, Bass, Beat),
                    Pattern({2, "A5 . E5 . F5 . C6 . G5 . E5 . D6 . B5 ."}, Arp, Bass,
                            {2, "k h h h k h s h k h h h k s s s"}),
                    // The bridge: F, G, Am.
                    Pattern({1, "C6 . A5 . F5 . A5 C6 D6 . B5 . G5 . B5 D6 E6 . . . C6 . A5 . E6 . D6 . C6 . B5 ."},
                            {2, "F4 A4 C5 A4 G4 B4 D5 B4 A4 C5 E5 C5 A4 C5 E5 A5"},
                            {2, "F2 F3 F2 F3 G2 G3 G2 G3 A2 A3 A2 A3 A2 A3 E3 G3"}, Beat),
                },
                {0, 1, 0, 2, 3, 1});
}

// The finale: a bright march over C, F, G, C and Am, F, G, C.
TXmModule FinalSong() {
  const TPart BeatA{2, "k h s h k h s h k h s h k h s s"};
  return Module("Veglantis finale", 120,
                {
                    Pattern({2, "C5 E5 G5 C6 A5 . F5 A5 G5 B5 D6 B5 C6 . . ."},
                            {2, "E5 G5 C5 G5 F5 A5 C5 A5 G5 B5 D5 B5 E5 G5 C5 G5"}, {4, "C3 C3 F2 F2 G2 G2 C3 C3"},
                            BeatA),
                    Pattern({2, "E6 D6 C6 A5 F5 A5 C6 . B5 G5 D6 B5 C6 . G5 C6"},
                            {2, "C5 E5 A4 E5 F5 A5 C5 A5 G5 B5 D5 B5 E5 G5 C5 G5"}, {4, "A2 A2 F2 F2 G2 G2 C3 C3"},
                            BeatA),
                    // The turn: F, G, Em, Am.
                    Pattern({2, "F5 A5 C6 A5 G5 B5 D6 B5 E5 G5 B5 G5 A5 C6 E6 ."},
                            {2, "F4 A4 C5 A4 G4 B4 D5 B4 E4 G4 B4 G4 A4 C5 E5 C5"}, {4, "F2 F2 G2 G2 E2 E2 A2 A2"},
                            {2, "k h s h k h s h k h s h k s s s"}),
                },
                {0, 1, 2, 1});
}

// Sets the global volume (0..64, on the first row the song plays) to the loudest that keeps the
// song, played as the mixer plays it at full music volume, at or below SongPeak. The peak follows
// the volume closely, so a guess from one render and a step down or two settle it.
TXmModule Levelled(TXmModule M) {
  TXmCell& First = M.Patterns.at(M.Orders.at(0)).Cells.at(0);
  First.Effect = 0x10;  // Gxx: global volume
  int32_t Volume = 64;
  for (;;) {
    First.Param = uint8_t(Volume);
    const TModuleRender R = RenderModule(EncodeXm(M));
    if (!R.Loaded) throw std::runtime_error("the module player refuses " + M.Name);
    if (R.Peak <= SongPeak) return M;
    if (Volume <= 1) throw std::runtime_error(M.Name + " is too loud even at the lowest volume");
    Volume = std::clamp(int32_t(std::floor(Volume * SongPeak / R.Peak)), 1, Volume - 1);
  }
}

}  // namespace

std::vector<TSong> MakeSongs() {
  return {{"1.xm", Levelled(MenuSong())}, {"2.xm", Levelled(GameSong())}, {"3.xm", Levelled(FinalSong())}};
}
