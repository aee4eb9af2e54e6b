#include "Xm.h"

#include <algorithm>
#include <stdexcept>

namespace {

class TWriter {
 public:
  std::vector<uint8_t> B;
  void U8(uint32_t V) { B.push_back(uint8_t(V)); }
  void U16(uint32_t V) {
    U8(V & 0xFF);
    U8(V >> 8);
  }
  void U32(uint32_t V) {
    U16(V & 0xFFFF);
    U16(V >> 16);
  }
  // Fixed-width text, padded with zeros (or spaces where trackers expect them).
  void Text(const std::string& S, size_t Width, char Pad = '\0') {
    for (size_t I = 0; I < Width; ++I) U8(I < S.size() ? uint8_t(S[I]) : uint8_t(Pad));
  }
};

// Each cell as a flag byte naming the fields that follow; an empty cell is one byte.
std::vector<uint8_t> PackPattern(const TXmPattern& P, int32_t Channels) {
  std::vector<uint8_t> Out;
  for (const TXmCell& C : P.Cells) {
    uint8_t Flags = 0x80;
    if (C.Note) Flags |= 1;
    if (C.Instrument) Flags |= 2;
    if (C.Volume) Flags |= 4;
    if (C.Effect) Flags |= 8;
    if (C.Param) Flags |= 16;
    Out.push_back(Flags);
    if (C.Note) Out.push_back(C.Note);
    if (C.Instrument) Out.push_back(C.Instrument);
    if (C.Volume) Out.push_back(C.Volume);
    if (C.Effect) Out.push_back(C.Effect);
    if (C.Param) Out.push_back(C.Param);
  }
  if (P.Cells.size() != size_t(P.Rows) * size_t(Channels)) throw std::logic_error("pattern size");
  return Out;
}

}  // namespace

std::vector<uint8_t> EncodeXm(const TXmModule& M) {
  TWriter W;
  W.Text("Extended Module: ", 17);
  W.Text(M.Name, 20);
  W.U8(0x1A);
  W.Text("soundgen", 20, ' ');
  W.U16(0x0104);
  W.U32(20 + 256);  // header size from this field on
  W.U16(uint32_t(M.Orders.size()));
  W.U16(M.Restart);
  W.U16(uint32_t(M.Channels));
  W.U16(uint32_t(M.Patterns.size()));
  W.U16(uint32_t(M.Instruments.size()));
  W.U16(1);  // linear frequency table
  W.U16(M.Speed);
  W.U16(M.Bpm);
  for (size_t I = 0; I < 256; ++I) W.U8(I < M.Orders.size() ? M.Orders[I] : 0);

  for (const TXmPattern& P : M.Patterns) {
    std::vector<uint8_t> Data = PackPattern(P, M.Channels);
    W.U32(9);
    W.U8(0);
    W.U16(uint32_t(P.Rows));
    W.U16(uint32_t(Data.size()));
    W.B.insert(W.B.end(), Data.begin(), Data.end());
  }

  for (const TXmInstrument& I : M.Instruments) {
    W.U32(263);
    W.Text(I.Name, 22);
    W.U8(0);
    W.U16(1);   // one sample
    W.U32(40);  // sample header size
    for (int N = 0; N < 96; ++N) W.U8(0);  // every note plays sample 0
    for (size_t P = 0; P < 12; ++P) {
      bool Has = P < I.VolumeEnvelope.size();
      W.U16(Has ? I.VolumeEnvelope[P].first : 0);
      W.U16(Has ? I.VolumeEnvelope[P].second : 0);
    }
    for (int P = 0; P < 12; ++P) {
      W.U16(0);  // panning envelope (unused): centre
      W.U16(32);
    }
    W.U8(uint32_t(std::min<size_t>(I.VolumeEnvelope.size(), 12)));
    W.U8(0);                                  // panning points
    W.U8(0);                                  // volume sustain point
    W.U8(0);                                  // volume loop start
    W.U8(0);                                  // volume loop end
    W.U8(0);                                  // panning sustain
    W.U8(0);                                  // panning loop start
    W.U8(0);                                  // panning loop end
    W.U8(I.VolumeEnvelope.empty() ? 0 : 1);   // volume envelope on
    W.U8(0);                                  // panning envelope off
    W.U8(0);                                  // vibrato type, sweep, depth, rate
    W.U8(0);
    W.U8(0);
    W.U8(0);
    W.U16(I.Fadeout);
    W.Text("", 22);  // reserved

    W.U32(uint32_t(I.Sample.size()));
    W.U32(I.Loop ? I.LoopStart : 0);
    W.U32(I.Loop ? I.LoopLength : 0);
    W.U8(I.Volume);
    W.U8(uint8_t(I.Finetune));
    W.U8(I.Loop ? 1 : 0);  // forward loop, 8-bit
    W.U8(128);             // panning: centre
    W.U8(uint8_t(I.RelativeNote));
    W.U8(0);
    W.Text(I.Name, 22);
    // Sample data is stored as differences between neighbours.
    int8_t Prev = 0;
    for (int8_t S : I.Sample) {
      W.U8(uint8_t(int32_t(S) - int32_t(Prev)));
      Prev = S;
    }
  }
  return std::move(W.B);
}
