// The start-up logos and the states of play: the level intro, playing, pause and a lost life.
#include "frontend/MenuScreens.h"
#include "frontend/MenuSprite.h"
#include "gameplay/Actor.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "shell/Form1.h"

namespace {
constexpr uint8_t kEsc = 27;
constexpr uint8_t kPauseKey = 19;
constexpr uint8_t kP = 80;
constexpr uint8_t kF1 = 112;

constexpr float kLogoX = 400.0f, kLogoY = 280.0f;
constexpr TVec2 kHudLivesPos{510.0, 570.0};

void SetPointerVisible(TForm1& F, bool Visible) {
  if (F.CursorSprite) F.CursorSprite->Visible = Visible;
}

bool PauseKeyReleased(const TKeyTable& Released) { return Released[kF1] || Released[kP] || Released[kPauseKey]; }
}  // namespace

void TForm1::AdvanceStateTime() { StateTime += FrameTime; }

// Logos: counted in frames, so they last as long on any display. Each fades in to 252 and out to
// 7 before the next one.

void TForm1::EnterLogo() {
  GameState = gsLogo;
  StateTime = 0;
  LogoFrames = 0;
  LogoSprite = SpriteEngine ? SpriteEngine->Create<TMenuSprite>("logo", kLogoX, kLogoY) : nullptr;
}

void TForm1::LogoFrame() {
  const int32_t N = ++LogoFrames;
  auto Fade = [this](int32_t Delta) {
    if (LogoSprite) LogoSprite->SetAlpha(LogoSprite->Alpha + Delta);
  };
  if (N > 30 && N < 115) Fade(3);
  if (N > 190 && N < 240) Fade(-5);
  if (N == 241) {
    if (LogoSprite) LogoSprite->Kill();
    LogoSprite = SpriteEngine ? SpriteEngine->Create<TMenuSprite>("logo_zvk", kLogoX, kLogoY) : nullptr;
  }
  if (N > 262 && N < 347) Fade(3);
  if (N > 422 && N < 472) Fade(-5);
  if (N > 485) {
    LeaveState(gsLogo);
    EnterState(gsMainMenu);
    // The first run asks for a name, over the hidden main menu.
    if (ProfileCount <= 0) {
      EnterState(gsEnterName);
      HideScreen("scr_mainmenu");
    }
  }
  RenderFrame();
}

// Killed only: the engine frees it with the main menu's first frame.
void TForm1::LeaveLogo() {
  if (LogoSprite) LogoSprite->Kill();
  LogoSprite = nullptr;
}

// Playing. Entering builds the level and starts its intro; the level stays until the game ends.

void TForm1::EnterPlaying() {
  GameState = gsPlaying;
  SetPointerVisible(*this, false);
  EnemySpeedFactor = 1.0f;
  ActorSpeedFactor = 1.0f;
  if (GameLevel) {
    // The fire boost carries over to the next level.
    GameLevel->SlowEnemiesTime = 0;
    GameLevel->SpeedTime = 0;
    GameLevel->NoFireTime = 0;
    GameLevel->LoadLevel(LevelNumber);
  }
  StateTime = 0;
  EnterState(gsLevelStart);
}

// All four tests run in the same frame; the last state entered wins, and none leaves play.
void TForm1::PlayingFrame() {
  if (KeyReleased[kEsc]) {
    PlaySound("check");
    EnterState(gsExitToMenu);
  }
  if (PauseKeyReleased(KeyReleased)) {
    PlaySound("check");
    EnterState(gsPause);
  }
  if (PlayerDied) EnterState(GetLives() <= 1 ? gsGameOver : gsLostLife);
  if (LevelDone) EnterState(LevelNumber >= 20 ? gsEndGame : gsStageComplete);
  RenderFrame();
}

void TForm1::LeavePlaying() {
  if (GameLevel) GameLevel->Clear();
}

// Level intro: 3 seconds of "Level n" over the moving level.

void TForm1::EnterLevelStart() {
  GameState = gsLevelStart;
  StateTime = 0;
  PlaySound("startlevel");
}

void TForm1::LevelStartFrame() {
  AdvanceStateTime();
  if (StateTime >= 3.0) {
    GameState = gsPlaying;
    StateTime = 0;
  }
  RenderFrame();
}

void TForm1::LeaveLevelStart() {}

// Pause: the world stands still under "PAUSE", with the pointer.

void TForm1::EnterPause() {
  GameState = gsPause;
  SetPointerVisible(*this, true);
}

void TForm1::PauseFrame() {
  if (PauseKeyReleased(KeyReleased)) {
    PlaySound("check");
    LeaveState(gsPause);
    SetPointerVisible(*this, false);
    GameState = gsPlaying;
  }
  RenderFrame();
}

void TForm1::LeavePause() { SetPointerVisible(*this, false); }

// A lost life: the world goes on for 2.2 seconds, then the farmer starts over, briefly untouchable.

void TForm1::EnterLostLife() {
  GameState = gsLostLife;
  PlayerDied = true;
  StateTime = 0;
  PlaySound("lostlife");
}

void TForm1::LostLifeFrame() {
  AdvanceStateTime();
  if (StateTime > 2.2) {
    LeaveState(gsLostLife);
    if (TActor* Actor = GameLevel ? GameLevel->Actor : nullptr) {
      Actor->Respawn();
      Actor->InvulnerableTime = 2.0f;
    }
    GameState = gsPlaying;
  }
  RenderFrame();
}

void TForm1::LeaveLostLife() {
  PlayerDied = false;
  SetLives(GetLives() - 1);
  if (ParticleManager) ParticleManager->Spawn("life_change.pss", kHudLivesPos);
}
