// Small building blocks of the effects: oscillators driven by a frequency curve, envelopes and a
// seeded noise source, so every run gives the same samples.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

enum class TWave : uint8_t { Sine, Square, Triangle, Saw, Noise };

// A repeatable white-noise source in -1..1.
class TNoise {
 public:
  explicit TNoise(uint32_t Seed) : FState(Seed ? Seed : 1) {}
  double Next();

 private:
  uint32_t FState;
};

// One voice: Wave at Freq(t) Hz, shaped by Amp(t), for Seconds; added into Out from Start seconds.
void AddVoice(std::vector<double>& Out, double Start, double Seconds, TWave Wave,
              const std::function<double(double)>& Freq, const std::function<double(double)>& Amp,
              uint32_t Seed = 1);

// Attack-decay envelope: rises over Attack seconds, then falls to 0 at Length.
std::function<double(double)> Pluck(double Attack, double Length, double Peak = 1.0);
// Straight line from A to B over Length seconds (held at B afterwards).
std::function<double(double)> Sweep(double A, double B, double Length);
// Exponential glide from A to B over Length seconds.
std::function<double(double)> Glide(double A, double B, double Length);

// Equal-tempered pitch: note 69 is A at 440 Hz.
double NoteHz(int32_t Midi);

// A one-pole low-pass over the whole buffer (Cutoff in Hz).
void LowPass(std::vector<double>& Buf, double Cutoff);
// Scales the buffer so its loudest sample is Peak, and fades the last few samples out.
void Normalise(std::vector<double>& Buf, double Peak);
