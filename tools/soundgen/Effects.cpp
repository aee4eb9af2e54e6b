#include "Effects.h"

#include <cmath>

#include "Headroom.h"
#include "Synth.h"

namespace {

using Buf = std::vector<double>;

auto Const(double V) {
  return [V](double) { return V; };
}

// A short tone of a note with a plucked envelope.
void Tone(Buf& B, double Start, double Len, int32_t Midi, TWave W = TWave::Square, double Peak = 0.5) {
  AddVoice(B, Start, Len, W, Const(NoteHz(Midi)), Pluck(0.005, Len, Peak));
}

// A menu tick: two bright blips.
Buf Check() {
  Buf B;
  Tone(B, 0.0, 0.04, 88, TWave::Square, 0.4);
  Tone(B, 0.045, 0.06, 93, TWave::Square, 0.4);
  return B;
}

// Losing a life: three falling notes with a sagging pitch.
Buf LostLife() {
  Buf B;
  const int32_t Notes[] = {67, 63, 58};
  for (int I = 0; I < 3; ++I) {
    double F = NoteHz(Notes[I]);
    AddVoice(B, I * 0.22, 0.3, TWave::Square, Glide(F, F * 0.94, 0.3), Pluck(0.01, 0.3, 0.45));
  }
  return B;
}

// Level start: a rising major arpeggio ending on a held octave.
Buf StartLevel() {
  Buf B;
  const int32_t Notes[] = {60, 64, 67, 72};
  for (int I = 0; I < 4; ++I) Tone(B, I * 0.1, I == 3 ? 0.45 : 0.14, Notes[I], TWave::Square, 0.4);
  Tone(B, 0.3, 0.45, 76, TWave::Triangle, 0.35);
  return B;
}

// Game over: a slow minor descent ending low.
Buf GameOver() {
  Buf B;
  const int32_t Notes[] = {67, 66, 65, 64, 55};
  const double Lens[] = {0.3, 0.3, 0.3, 0.35, 0.9};
  double T = 0;
  for (int I = 0; I < 5; ++I) {
    Tone(B, T, Lens[I] + 0.05, Notes[I], TWave::Triangle, 0.6);
    Tone(B, T, Lens[I] + 0.05, Notes[I] - 12, TWave::Square, 0.18);
    T += Lens[I];
  }
  return B;
}

// Stage complete: a quick fanfare and a bright chord.
Buf StageComplete() {
  Buf B;
  const int32_t Notes[] = {67, 67, 67, 72};
  const double Starts[] = {0.0, 0.12, 0.24, 0.36};
  for (int I = 0; I < 4; ++I) Tone(B, Starts[I], I == 3 ? 0.8 : 0.1, Notes[I], TWave::Square, 0.35);
  for (int32_t N : {64, 67, 72, 76}) Tone(B, 0.36, 0.9, N, TWave::Triangle, 0.2);
  return B;
}

// A crow: two hoarse caws, a buzzy tone that drops, roughened by noise.
Buf Caw() {
  Buf B;
  for (int I = 0; I < 2; ++I) {
    double S = I * 0.3;
    AddVoice(B, S, 0.22, TWave::Saw, Glide(780, 520, 0.22), Pluck(0.02, 0.22, 0.5));
    AddVoice(B, S, 0.22, TWave::Saw, Glide(1170, 780, 0.22), Pluck(0.02, 0.22, 0.25));
    AddVoice(B, S, 0.22, TWave::Noise, Const(5000), Pluck(0.02, 0.22, 0.25), 7 + I);
  }
  LowPass(B, 2600);
  return B;
}

// An enemy dying: a squelchy falling sweep over a noise burst.
Buf Die() {
  Buf B;
  AddVoice(B, 0, 0.45, TWave::Square, Glide(600, 80, 0.45), Pluck(0.005, 0.45, 0.5));
  AddVoice(B, 0, 0.25, TWave::Noise, Glide(6000, 800, 0.25), Pluck(0.002, 0.25, 0.4), 11);
  return B;
}

// The farmer's shot: a short "pew", a fast downward square sweep.
Buf Shot() {
  Buf B;
  AddVoice(B, 0, 0.16, TWave::Square, Glide(1600, 320, 0.16), Pluck(0.002, 0.16, 0.5));
  return B;
}

// An enemy's fire: a roaring, crackling noise whoosh.
Buf EnemyFire() {
  Buf B;
  AddVoice(B, 0, 0.55, TWave::Noise, Sweep(3000, 1200, 0.55), Pluck(0.06, 0.55, 0.7), 23);
  AddVoice(B, 0, 0.55, TWave::Noise, Const(300), Pluck(0.03, 0.5, 0.35), 29);
  LowPass(B, 1800);
  return B;
}

// A pop: a tiny sine blip with a fast upward pitch jump.
Buf Pop() {
  Buf B;
  AddVoice(B, 0, 0.07, TWave::Sine, Glide(400, 1400, 0.03), Pluck(0.001, 0.07, 0.9));
  AddVoice(B, 0, 0.015, TWave::Noise, Const(8000), Pluck(0.001, 0.015, 0.3), 31);
  return B;
}

// A jump: a rising springy sweep.
Buf Jump() {
  Buf B;
  AddVoice(B, 0, 0.2, TWave::Square, Glide(260, 820, 0.2), Pluck(0.005, 0.2, 0.4));
  return B;
}

// The farmer dead: a wobbling tone that tumbles down.
Buf Dead() {
  Buf B;
  AddVoice(
      B, 0, 0.9, TWave::Square,
      [](double T) { return 700 * std::pow(0.2, T / 0.9) * (1 + 0.06 * std::sin(2 * 3.14159265358979 * 9 * T)); },
      Pluck(0.01, 0.9, 0.45));
  return B;
}

// A bonus: a sparkling high arpeggio.
Buf Bonus() {
  Buf B;
  const int32_t Notes[] = {76, 79, 84, 88, 91};
  for (int I = 0; I < 5; ++I) Tone(B, I * 0.05, 0.16, Notes[I], TWave::Triangle, 0.5);
  for (int I = 0; I < 5; ++I) Tone(B, 0.02 + I * 0.05, 0.1, Notes[I] + 12, TWave::Sine, 0.15);
  return B;
}

}  // namespace

std::vector<TEffect> MakeEffects() {
  std::vector<TEffect> E = {
      {"check.wav", Check()},         {"lostlife.wav", LostLife()}, {"startlevel.wav", StartLevel()},
      {"gameover.wav", GameOver()},   {"stagecomplete.wav", StageComplete()},
      {"caw.wav", Caw()},             {"die.wav", Die()},           {"shot.wav", Shot()},
      {"e4_fire.wav", EnemyFire()},   {"pop.wav", Pop()},           {"jump.wav", Jump()},
      {"dead.wav", Dead()},           {"bonus.wav", Bonus()},
  };
  for (TEffect& X : E) Normalise(X.Samples, EffectPeak);
  return E;
}
