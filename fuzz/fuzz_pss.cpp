// A particle template from arbitrary bytes: loaded as the game loads a record, then run as an
// effect for a second of frames. Nothing may crash, read out of bounds or overflow.
#include <cstddef>
#include <cstdint>

#include "assets/Stream.h"
#include "world/ParticleManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream Stream(Data, Size);
  TXParticleSystem Reader(0);
  if (!Reader.LoadSettings(&Stream)) return 0;

  ParticleRandom().Reset();
  TXParticleManager Manager;
  Manager.AddTemplate(Reader.Settings, "fuzz.pss");
  TParticleHandle H = Manager.Spawn("FUZZ.pss", Vec2(400, 300));
  if (TXParticleSystem* S = H.Get()) {
    S->SetCapacity(300);  // keeps a run short; the code paths are the same
    S->AddEmitPoint(TPoint{-5, 7});
  }
  for (int Frame = 0; Frame < 20 && Manager.Count() > 0; ++Frame) {
    if (TXParticleSystem* S = H.Get()) S->MoveBy(Vec2(3, -2), Frame % 2 == 0);
    Manager.Update(Frame == 0 ? 0.0f : 0.05f);
  }
  return 0;
}
