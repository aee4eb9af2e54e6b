// Game calls the menus and the level-end states share: effects, score and lives by shorthand,
// the song change, and the clouds of the menus and of the end picture.
#pragma once

#include <cstdint>
#include <string>

#include "shell/Form1.h"

class TCloud;
class TGameLevel;

inline void PlayEffect(TForm1& Form, const std::string& Name) { Form.PlaySound(Name); }
inline int32_t CurrentScore(TForm1& Form) { return Form.GetScore(); }
inline void SetCurrentScore(TForm1& Form, int32_t Value) { Form.SetScore(Value); }
inline void SetCurrentLives(TForm1& Form, int32_t Value) { Form.SetLives(Value); }
// The level object, nullptr while the window has none.
inline TGameLevel* LevelOf(TForm1& Form) { return Form.GameLevel.get(); }

// Stops one song and starts the other (exactly one plays at a time).
void ChangeSong(TForm1& Form, int32_t Stop, int32_t Play);

// A new cloud ("fly") in the world; nullptr without a level to count it.
TCloud* AddCloud(TForm1& Form);
// Clouds are added while fewer than Limit fly, at most Limit at a time (a cloud that was not
// counted would otherwise keep the loop going), each at X = Offset + a random integer in
// [0, Range).
void FillClouds(TForm1& Form, int32_t Limit, int32_t Range, int32_t Offset);
// The frame drawing's top-up: one cloud more while fewer than Limit fly.
void TopUpClouds(TForm1& Form, int32_t Limit);
