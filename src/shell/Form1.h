// The main window: owner of every long-lived object of the program (device, canvas, timers,
// archives, and the game's own objects as they come), its start-up and shutdown, the window
// events, the frame loop and the game-state machine. One instance, Form1, owned by the program
// entry (or by a test harness).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "frontend/ConfigFile.h"
#include "frontend/Cursor.h"
#include "frontend/HighScoreTable.h"
#include "frontend/ScoreExchange.h"
#include "frontend/ShareScreen.h"
#include "gameplay/GameLevel.h"
#include "gui/GuiBase.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTimer.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "platform/WindowEventQueue.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameState.h"
#include "shell/SoundSlots.h"
#include "world/ParticleManager.h"
#include "world/SpriteEngine.h"

class TForm1;
class TMenuSprite;

// The caption of the fatal-error box, and of its line on stderr.
inline constexpr const char* FatalCaption = "I'm sorry: Fatal Error";

// The window layer's events, handed to the main window's own handlers and then, for input, to
// the GUI, both under the fatal-error guard. (A separate object because the window's key tables
// are called KeyDown and KeyReleased.)
class TFormEvents final : public TWindowEvents {
 public:
  explicit TFormEvents(TForm1& Form) : F(Form) {}
  void KeyDown(uint16_t Key, uint8_t Shift) override;
  void KeyUp(uint16_t Key, uint8_t Shift) override;
  void KeyPress(uint8_t Ch) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Click() override;
  void DblClick() override;
  void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void CloseRequest() override;
  void Activate(bool Active) override;
  void Hidden() override;
  void Exposed() override;

  // Input that waited for the score exchange's answer (and what came after it), handed on in its
  // order.
  TWindowEventQueue& Held() { return FHeld; }
  void ReplayHeld() { FHeld.ReplayInto(*this); }

 private:
  // While the score exchange runs input waits; the window's other events do not.
  bool Hold() const;
  TForm1& F;
  TWindowEventQueue FHeld;
};

// Which state procedure a dispatcher is about to run.
enum class TStateCall : uint8_t { scEnter, scFrame, scLeave };

using TKeyTable = std::array<uint8_t, 256>;
using TKeySet = std::bitset<256>;

class TForm1 : public TFormContext {
 public:
  // The game's globals under their own names: the context's calls of the same names would
  // otherwise hide them inside the window.
  static inline TGameState& GameState = ::GameState;
  static inline int32_t& LevelNumber = ::LevelNumber;
  static inline TDifficulty& Difficulty = ::Difficulty;

  // Creates the components in their order; FormCreate then starts the game.
  explicit TForm1(TPlatformServices Services);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  TPlatformServices Services;

  // Components, in creation order.
  std::unique_ptr<TGfxDevice> Device;
  std::unique_ptr<TGfxTimer> Timer;
  std::unique_ptr<TGfxCanvas> MyCanvas;
  std::unique_ptr<TGfxImages> Images;
  std::unique_ptr<TGfxFonts> Fonts;
  std::unique_ptr<TAssetDb> Archive;
  std::unique_ptr<TGuiBase> GuiBase;
  std::unique_ptr<TAssetDb> Archive2;
  std::unique_ptr<TWindowTimer> Timer1;
  std::unique_ptr<TAssetDb> Archive3;

  // Fields.
  TKeyTable KeyDown{};
  TKeyTable KeyReleased{};
  TProfileNames ProfileNames;
  int32_t HelpPage = 0;
  int32_t HelpPageCount = 0;
  THighScoreTable HighScores;
  std::unique_ptr<TShareScreen> ShareScreen;  // the quit screen
  std::unique_ptr<TSpriteEngine> SpriteEngine;
  TCursor* CursorSprite = nullptr;  // a sprite of the engine, which owns it
  TMenuSprite* LogoSprite = nullptr;  // the logo shown now, a sprite of the engine
  std::unique_ptr<TGameLevel> GameLevel;
  std::array<TSoundSlot, EffectCount> Sounds;
  TKeySet FreeCharKeys;
  TKeySet FreeSpecialKeys;
  float StateTime = 0.0f;
  float TallyTime = 0.0f;
  float FrameTime = 0.0f;
  int32_t LogoFrames = 0;
  bool LevelDone = false;
  bool PlayerDied = false;
  bool EndPictureOn = false;
  std::string LivesCode;
  std::string ScoreCode;
  bool ShareMouseDown = false;

  // The settings file ("Config.cfg") and the quit screen's web link ("play.url"); the game's
  // own unless a test records them instead. Unset ones do nothing.
  std::function<void()> OnLoadConfig;
  std::function<void()> OnSaveConfig;
  std::function<void()> OnOpenPlayLink;
  // The settings as they stand (window mode and filtering taken from the window and canvas).
  void SaveSettings();
  // A setting changed (a high score, a profile, the first-run name): saved at once, so that a
  // crash or a hang-up loses nothing. Nothing is saved before the settings were read.
  void SettingsChanged();

  // Where the pointer is, in client coordinates, as the window's last mouse event gave it; tests
  // replace it.
  std::function<TPoint()> ReadMouse;

  // The score exchange while its worker runs (the send-score answer starts it): meanwhile the
  // frames only draw what is shown and input to the screens waits for the answer.
  std::unique_ptr<TScoreExchange> ScoreExchange;
  // Its answer, handled in the first frame after it arrived: a failure says so, success is silent.
  void AnswerScoreExchange();

  // A message of the running game: the desktop's box over the window or, when it shows none, the
  // game's own panel over the frozen frame. Nothing else of the game runs until it is answered.
  void ShowMessage(TMessageKind Kind, const std::string& Caption, const std::string& Text);
  // Waits for the window's next events while the game's own panel is up and hands them to Sink;
  // tests replace it.
  std::function<void(TWindowEvents& Sink)> ModalWait;

  // Observer of the state procedures the dispatchers run (traces and tests).
  std::function<void(TStateCall Call, uint8_t State)> OnStateCall;

  // Start-up, window events and shutdown.
  void FormCreate();
  void DeviceInitialize(TGfxDevice* Sender, bool& Success);
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void FormDestroy();
  void FormHide();
  // The window lost its picture: the last frame is shown again at once, also while the game is
  // inactive or paused. No game time passes and nothing is read or moved.
  void FormPaint();
  void WMActivateApp(bool Active);
  void FormKeyDown(uint16_t Key, uint8_t Shift);
  void FormKeyUp(uint16_t Key, uint8_t Shift);
  void FormKeyPress(uint8_t Ch);
  void FormMouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void FormMouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void FormClick();
  void FormDblClick();
  void FormMouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void Timer1Timer();

  // The game asks the window to close: the close request, and when it is granted FormClose.
  void Close();
  // A signal asked the program to end: settings saved, no play link.
  void Terminate();

  TWindowEvents& Events() { return FEvents; }

  // Frame loop.
  void TimerTimer();
  void DeviceRender(TGfxDevice* Sender);
  // Device render (black, cleared) and present: how every frame procedure ends.
  void RenderFrame();
  void ClearReleasedKeys();
  // The level number's colour in the intro: white, fading from opaque to clear over 3 s.
  static TColorWord LevelTextColor(float StateTime);

  // Sound and music: the songs of the menus, of play and of the game's end, and the effects,
  // played by name (letter case counts; an unknown name plays nothing).
  void LoadSongs();
  void FreeSongs();
  void LoadSounds();
  void PlaySound(const std::string& Name) override;

  // Lives and score, held as coded text only.
  void SetLives(int32_t N) override;
  int32_t GetLives() override;
  void SetScore(int32_t N) override;
  int32_t GetScore() override;

  // The timed states' clock: StateTime advances by the frame time.
  void AdvanceStateTime();

  // Free key sets: a special key (Tab, Shift, Ctrl, Space, PgUp to Down, Insert, Delete) moves
  // in FreeSpecialKeys, a character key (A-Z, 0-9) in FreeCharKeys; other codes touch neither.
  static bool IsSpecialKey(int32_t Key);
  static bool IsAssignableChar(int32_t Ch);
  void TakeFreeKey(int32_t Key);
  void ReleaseFreeKey(int32_t Key);

  // Runs Fn under the fatal-error guard (every handler, tick and click goes through it). Does
  // nothing once the program has finished.
  template <class Fn>
  void Guarded(Fn&& F) {
    if (FFinished) return;
    try {
      F();
    } catch (const std::exception& E) {
      Fatal(E.what());
    } catch (...) {
      Fatal("Unknown error");
    }
  }
  // The fatal-error path: one box, gsQuit with countdown 0, settings saved best effort, the
  // loop ends without the play link.
  void Fatal(const std::string& Text);

  bool DeviceOk() const { return FDeviceOk; }
  bool Active() const { return FActive; }
  // The loop must stop: closed, fatal error, device failure or a signal.
  bool Finished() const { return FFinished; }
  bool Closed() const { return FClosed; }
  bool FatalError() const { return FFatal; }
  // 0 after a normal end, 1 after a device failure or a fatal error.
  int ExitCode() const { return (FFatal || FDeviceFailed) ? 1 : 0; }

  // Game-state machine. Values without procedures (2, 10, 15, 20, above 32) do nothing.
  void EnterState(uint8_t State);
  void StateFrame(uint8_t State);
  void LeaveState(uint8_t State);

  // State procedures, by state value.
  // clang-format off
  void EnterExitToMenu();       void ExitToMenuFrame();       void LeaveExitToMenu();        // 0
  void EnterEnterName();        void EnterNameFrame();        void LeaveEnterName();         // 1
  void EnterLogo();             void LogoFrame();             void LeaveLogo();              // 3
  void EnterMainMenu();         void MainMenuFrame();         void LeaveMainMenu();          // 4
  void EnterHelp();             void HelpFrame();             void LeaveHelp();              // 5
  void EnterOptions();          void OptionsFrame();          void LeaveOptions();           // 6
  void EnterHighScores();       void HighScoresFrame();       void LeaveHighScores();        // 7
  void EnterClearScores();      void ClearScoresFrame();      void LeaveClearScores();       // 8
  void EnterExitGame();         void ExitGameFrame();         void LeaveExitGame();          // 9
  void EnterPlaying();          void PlayingFrame();          void LeavePlaying();           // 11
  void EnterGameOver();         void GameOverFrame();         void LeaveGameOver();          // 12
  void EnterChooseDifficulty(); void ChooseDifficultyFrame(); void LeaveChooseDifficulty();  // 13
  void EnterStageComplete();    void StageCompleteFrame();    void LeaveStageComplete();     // 14
  void EnterPause();            void PauseFrame();            void LeavePause();             // 16
  void EnterCreateProfile();    void CreateProfileFrame();    void LeaveCreateProfile();     // 17
  void EnterChangeProfile();    void ChangeProfileFrame();    void LeaveChangeProfile();     // 18
  void EnterDeleteProfile();    void DeleteProfileFrame();    void LeaveDeleteProfile();     // 19
  void EnterYourScore();        void YourScoreFrame();        void LeaveYourScore();         // 21
  void EnterSendScore();        void SendScoreFrame();        void LeaveSendScore();         // 22
  void EnterLostLife();         void LostLifeFrame();         void LeaveLostLife();          // 23
  void EnterSound();            void SoundFrame();            void LeaveSound();             // 24
  void EnterGraphics();         void GraphicsFrame();         void LeaveGraphics();          // 25
  void EnterControls();         void ControlsFrame();         void LeaveControls();          // 26
  void EnterLevelStart();       void LevelStartFrame();       void LeaveLevelStart();        // 27
  void EnterEndGame();          void EndGameFrame();          void LeaveEndGame();           // 28
  void EnterYourCountry();      void YourCountryFrame();      void LeaveYourCountry();       // 29
  void EnterQuit();             void QuitFrame();             void LeaveQuit();              // 30
  void EnterStory();            void StoryFrame();            void LeaveStory();             // 31
  void EnterHowToPlay();        void HowToPlayFrame();        void LeaveHowToPlay();         // 32
  // clang-format on

 private:
  // OnSaveConfig once the settings were read; a failure is reported, never raised.
  void SaveSettingsBestEffort();
  void MeasureFrameTime();
  // A frame of the current state that takes no time (nothing presented yet to show again).
  void RenderStill();
  void DrawByState();
  void UpdateTimerEnabled();

  // Drawing groups of the frame.
  void DrawPlay();
  void DrawOverLevel();
  void DrawQuitScreen();
  void DrawLogo();
  void DrawMenu();
  // Draws pattern 0 of the named picture, when the archives have it.
  void DrawPicture(const char* Name, float X, float Y, TDrawEffect Effect);

  // The pointer's tip in client pixels.
  float PointerX() const;
  float PointerY() const;
  void ParticlesUpdate();
  void ParticlesDraw();
  void CursorMove();
  void CursorDraw();

  std::unique_ptr<TXParticleManager> FParticles;  // published as ParticleManager
  TFormEvents FEvents{*this};
  bool FCreated = false;
  bool FDestroyed = false;
  bool FDeviceOk = false;
  bool FDeviceFailed = false;
  bool FActive = true;  // the program starts as the active application
  bool FFinished = false;
  bool FClosed = false;
  bool FFatal = false;
  bool FConfigLoaded = false;
  bool FStill = false;  // the frame being drawn takes no time
};

// The one main window (observer; owned by the program entry or a harness).
extern TForm1* Form1;

// Window events, frames and the window timer until the window closes, a fatal error or a
// termination signal ends it (then the settings are saved, without the play link).
void RunMessageLoop(TForm1& Form);

// Start-up, the loop and the close of a created window, all under the fatal-error path; the
// program's exit code.
int RunGame(TForm1& Form);

// The program: platform start, the game folder as working directory, the main window and its
// loop until it closes, a fatal error or a signal ends it.
int VeglantisMain(int argc, char** argv);
