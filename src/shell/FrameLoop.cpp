// One frame: the state's frame procedure, which ends by rendering; the render measures the frame
// time and draws what the state shows.
#include <algorithm>

#include "shell/Form1.h"

void TForm1::TimerTimer() {
  Guarded([this] {
    if (ScoreExchange) {
      if (!ScoreExchange->Finished()) {
        // The screens wait for the answer; keys released before it stay for the frame after it.
        RenderFrame();
        return;
      }
      AnswerScoreExchange();
      FEvents.ReplayHeld();
    }
    StateFrame(GameState);
    // A release is seen by exactly one frame procedure.
    ClearReleasedKeys();
  });
}

void TForm1::RenderFrame() {
  Device->Render(0, true);
  Device->PresentFrame();
}

void TForm1::DeviceRender(TGfxDevice*) {
  Guarded([this] {
    MeasureFrameTime();
    DrawByState();
  });
}

void TForm1::RenderStill() {
  FStill = true;
  RenderFrame();
  FStill = false;
}

void TForm1::MeasureFrameTime() {
  if (FStill) {
    // The previous frame's tick stays, so the next real frame measures from it.
    FrameTime = 0.0f;
    return;
  }
  const uint32_t Now = Services.Clock->Ticks();
  double Dt = 0.0;
  if (HasLastTick) {
    // Unsigned 32-bit difference: right across the tick count's wrap.
    const uint32_t Elapsed = Now - LastTick;
    Dt = std::min(Elapsed * 0.001, 0.1);
  }
  LastTick = Now;
  HasLastTick = true;
  FrameTime = static_cast<float>(Dt);
}

void TForm1::DrawByState() {
  switch (GameState) {
    case gsPlaying:
    case gsLevelStart:
      DrawPlay();
      break;
    case gsExitToMenu:
    case gsGameOver:
    case gsStageComplete:
    case gsPause:
    case gsYourScore:
    case gsSendScore:
    case gsLostLife:
    case gsEndGame:
    case gsYourCountry:
    case gsHowToPlay:
      DrawOverLevel();
      break;
    case gsQuit:
      DrawQuitScreen();
      break;
    case gsLogo:
      DrawLogo();
      break;
    case gsEnterName:
    case gsMainMenu:
    case gsHelp:
    case gsOptions:
    case gsHighScores:
    case gsClearScores:
    case gsExitGame:
    case gsChooseDifficulty:
    case gsCreateProfile:
    case gsChangeProfile:
    case gsDeleteProfile:
    case gsSound:
    case gsGraphics:
    case gsControls:
    case gsStory:
      DrawMenu();
      break;
    default:
      // 2, 10, 15, 20 and values above 32 have no frame procedure and draw nothing.
      break;
  }
}
