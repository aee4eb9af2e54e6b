/*
 * Switches songs and adds clouds for the menus, doing nothing when the sound service, sprite
 * engine or level is absent.
 */
#include "frontend/GameCalls.h"

#include <string>

#include "gameplay/Cloud.h"
#include "gameplay/GameLevel.h"
#include "shell/Form1.h"
#include "world/Random.h"

void ChangeSong(TForm1& Form, int32_t Stop, int32_t Play) {
  if (!Form.Services.Sound) return;
  Form.Services.Sound->StopSong(Stop);
  Form.Services.Sound->PlaySong(Play);
}

TCloud* AddCloud(TForm1& Form) {
  if (!Form.SpriteEngine || !Form.GameLevel) return nullptr;
  return Form.SpriteEngine->Create<TCloud>(static_cast<IGameContext&>(Form), std::string("fly"));
}

void FillClouds(TForm1& Form, int32_t Limit, int32_t Range, int32_t Offset) {
  if (!Form.GameLevel) return;
  // CloudCount is read afresh on each pass, so clouds already flying reduce how many are added:
  // with Limit 10 and 7 counted, three more if each new one is counted.
  for (int32_t I = 0; I < Limit && Form.GameLevel->CloudCount < Limit; ++I) {
    TCloud* C = AddCloud(Form);
    if (!C) return;
    C->SetX(static_cast<float>(ProgramRandom().Int(Range) + Offset));
  }
}

void TopUpClouds(TForm1& Form, int32_t Limit) {
  if (Form.GameLevel && Form.GameLevel->CloudCount < Limit) AddCloud(Form);
}
