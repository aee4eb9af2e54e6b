/*
 * Builds sounds by adding voices into a shared buffer of doubles, where sums may pass full scale
 * until the buffer is scaled. Frequency and envelope curves are functions of the seconds since
 * their own voice began, not since the buffer's start. Normalise belongs last, since mixing or
 * filtering after it would change the peak it sets.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Wav.h"

namespace {
const double Pi = 3.14159265358979323846;
}

double TNoise::Next() {
  // xorshift32
  FState ^= FState << 13;
  FState ^= FState >> 17;
  FState ^= FState << 5;
  return double(FState) / 2147483648.0 - 1.0;
}

void AddVoice(std::vector<double>& Out, double Start, double Seconds, TWave Wave,
              const std::function<double(double)>& Freq, const std::function<double(double)>& Amp, uint32_t Seed) {
  const size_t First = size_t(Start * SoundRate);
  const size_t Count = size_t(Seconds * SoundRate);
  // The buffer only grows, so voices may overlap and come in any order; gaps stay silent.
  if (Out.size() < First + Count) Out.resize(First + Count, 0.0);
  TNoise Noise(Seed);
  double Phase = 0.0, Held = 0.0;
  for (size_t I = 0; I < Count; ++I) {
    double T = double(I) / SoundRate;
    double Prev = Phase;
    // Phase is summed step by step, so a changing frequency bends the pitch without a jump in the
    // wave.
    Phase += Freq(T) / SoundRate;
    Phase -= std::floor(Phase);
    double V = 0.0;
    switch (Wave) {
      case TWave::Sine: V = std::sin(2 * Pi * Phase); break;
      case TWave::Square: V = Phase < 0.5 ? 0.8 : -0.8; break;
      case TWave::Triangle: V = Phase < 0.5 ? 4 * Phase - 1 : 3 - 4 * Phase; break;
      case TWave::Saw: V = 2 * Phase - 1; break;
      case TWave::Noise:
        // New value once per cycle: the frequency sets the noise's pitch.
        if (Phase < Prev || I == 0) Held = Noise.Next();
        V = Held;
        break;
    }
    Out[First + I] += V * Amp(T);
  }
}

std::function<double(double)> Pluck(double Attack, double Length, double Peak) {
  return [=](double T) {
    if (T < Attack) return Peak * T / Attack;
    if (T >= Length) return 0.0;
    // The decay is squared: halfway through it X is 0.5 and the level a quarter of Peak.
    double X = (T - Attack) / (Length - Attack);
    return Peak * (1 - X) * (1 - X);
  };
}

std::function<double(double)> Sweep(double A, double B, double Length) {
  return [=](double T) { return T >= Length ? B : A + (B - A) * T / Length; };
}

std::function<double(double)> Glide(double A, double B, double Length) {
  // Equal times give equal ratios: 100 to 400 passes 200 halfway, not 250. A and B must be
  // non-zero with the same sign.
  return [=](double T) { return T >= Length ? B : A * std::pow(B / A, T / Length); };
}

double NoteHz(int32_t Midi) { return 440.0 * std::pow(2.0, (Midi - 69) / 12.0); }

void LowPass(std::vector<double>& Buf, double Cutoff) {
  double K = 1.0 - std::exp(-2 * Pi * Cutoff / SoundRate), Y = 0.0;
  for (double& S : Buf) S = Y += K * (S - Y);
}

void Normalise(std::vector<double>& Buf, double Peak) {
  double Max = 0.0;
  for (double S : Buf) Max = std::max(Max, std::fabs(S));
  // A silent buffer is left alone, which avoids dividing by zero.
  if (Max > 0)
    for (double& S : Buf) S *= Peak / Max;
  const size_t Fade = std::min<size_t>(Buf.size(), 64);
  // Counts back from the end: the last sample becomes 0, so the sound stops without a click.
  for (size_t I = 0; I < Fade; ++I) Buf[Buf.size() - 1 - I] *= double(I) / Fade;
}
