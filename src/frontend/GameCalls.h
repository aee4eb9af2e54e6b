// The main window's game calls the menus and the level-end states make: effects, songs, score
// and lives, the level and its clouds. Written against the window as it grows: a call the
// window does not offer yet does nothing (and reads 0), so the screens work before the play
// states are in.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "gameplay/Cloud.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "shell/Form1.h"
#include "world/Random.h"

template <class F = TForm1>
void PlayEffect(F& Form, const std::string& Name) {
  if constexpr (requires { Form.PlaySound(Name); }) Form.PlaySound(Name);
}

template <class F = TForm1>
int32_t CurrentScore(F& Form) {
  if constexpr (requires { Form.GetScore(); })
    return Form.GetScore();
  else
    return 0;
}

template <class F = TForm1>
void SetCurrentScore(F& Form, int32_t Value) {
  if constexpr (requires { Form.SetScore(Value); }) Form.SetScore(Value);
}

template <class F = TForm1>
void SetCurrentLives(F& Form, int32_t Value) {
  if constexpr (requires { Form.SetLives(Value); }) Form.SetLives(Value);
}

// The level object, nullptr while the window has none.
template <class F = TForm1>
TGameLevel* LevelOf(F& Form) {
  if constexpr (requires { Form.GameLevel.get(); })
    return Form.GameLevel.get();
  else
    return nullptr;
}

// Stops one song and starts the other (exactly one plays at a time).
inline void ChangeSong(TForm1& Form, int32_t Stop, int32_t Play) {
  if (!Form.Services.Sound) return;
  Form.Services.Sound->StopSong(Stop);
  Form.Services.Sound->PlaySong(Play);
}

// A new cloud ("fly") in the world; nullptr when the window cannot host one yet.
template <class F = TForm1>
TCloud* AddCloud(F& Form) {
  if constexpr (std::is_base_of_v<IGameContext, F>) {
    if (!Form.SpriteEngine) return nullptr;
    return Form.SpriteEngine->template Create<TCloud>(static_cast<IGameContext&>(Form), std::string("fly"));
  } else {
    return nullptr;
  }
}

// Clouds are added while fewer than Limit fly, at most Limit at a time (a cloud that is not
// counted would otherwise keep the loop going), each at X = Offset + a random integer in
// [0, Range).
template <class F = TForm1>
void FillClouds(F& Form, int32_t Limit, int32_t Range, int32_t Offset) {
  TGameLevel* Level = LevelOf(Form);
  if (!Level) return;
  for (int32_t I = 0; I < Limit && Level->CloudCount < Limit; ++I) {
    TCloud* C = AddCloud(Form);
    if (!C) return;
    C->SetX(static_cast<float>(ProgramRandom().Int(Range) + Offset));
  }
}

// The menus' and the end picture's top-up: one cloud more while fewer than Limit fly, at the
// cloud's own start on the left.
template <class F = TForm1>
void TopUpClouds(F& Form, int32_t Limit) {
  if (TGameLevel* Level = LevelOf(Form); Level && Level->CloudCount < Limit) AddCloud(Form);
}
