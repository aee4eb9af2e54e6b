/*
 * The context calls are answered straight from the window's members and the program's globals; no
 * copy is kept, so a change made through a setter is what the next read returns. Calls that need
 * the window reach it through Form(), the others use the globals or the program's one generator.
 */
#include "shell/GameContext.h"

#include "gameplay/GameLevel.h"
#include "shell/Form1.h"
#include "world/Random.h"

// The cast is unchecked: it holds only because this object is the base part of a TForm1.
TForm1& TFormContext::Form() { return static_cast<TForm1&>(*this); }
const TForm1& TFormContext::Form() const { return static_cast<const TForm1&>(*this); }

// Dereferenced, so the sprite engine must exist before this is called; Level and Fonts hand out a
// pointer that can be null.
TSpriteEngine& TFormContext::Engine() { return *Form().SpriteEngine; }
TGameLevel* TFormContext::Level() { return Form().GameLevel.get(); }
TGfxFonts* TFormContext::Fonts() { return Form().Fonts.get(); }
TXParticleManager* TFormContext::Particles() { return ParticleManager; }
IRandom& TFormContext::Random() { return ProgramRandom(); }

// The leading :: is needed: inside this class the bare name finds the method, not the global.
uint8_t TFormContext::GameState() const { return ::GameState; }
int32_t TFormContext::Difficulty() const { return ::Difficulty; }
int32_t TFormContext::LevelNumber() const { return ::LevelNumber; }
void TFormContext::SetLevelNumber(int32_t Value) { ::LevelNumber = Value; }

// A slot outside the table, like a code outside the key table, is never held.
int32_t TFormContext::GameKeyCode(int32_t Index) const {
  return Index >= 0 && Index < MaxGameKeys ? GameKeys[static_cast<size_t>(Index)] : -1;
}

bool TFormContext::KeyDown(int32_t Code) const {
  return Code >= 0 && Code < static_cast<int32_t>(Form().KeyDown.size()) && Form().KeyDown[static_cast<size_t>(Code)] != 0;
}

void TFormContext::SetLevelDone(bool Value) { Form().LevelDone = Value; }
void TFormContext::SetPlayerDied(bool Value) { Form().PlayerDied = Value; }
