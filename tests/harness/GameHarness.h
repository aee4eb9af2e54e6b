// Drives the whole game headless: the main window over SDL's dummy video and audio drivers and
// the software renderer, with a hand-stepped clock and recording stand-ins for sound, message
// boxes, shell opens, HTTP and the clipboard, inside a temporary game folder. Ticks, keys, mouse
// and window events go in as the platform layer would deliver them; frames come back as pixels.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "shell/Form1.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

// What the temporary game folder holds.
enum class THarnessData : uint8_t {
  hdNone,           // nothing: the archives are missing, so the device start fails
  hdEmptyArchives,  // "Data/data.kxq" and "Data/gdata.kxq" with no records
  hdBuilt,          // a copy of the built game folder's Data, Sounds and wdata
};

struct THarnessOptions {
  THarnessData Data = THarnessData::hdEmptyArchives;
  uint32_t StartTick = 1000;
  // Run FormCreate in the constructor; off lets a test set hooks on Form() first, then Create().
  bool Create = true;
};

// One at a time: the game has one main window (and one GUI base).
class GameHarness {
 public:
  struct TCall {
    TStateCall Call;
    uint8_t State;
    bool operator==(const TCall&) const = default;
  };

  explicit GameHarness(THarnessOptions Options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  void Create();

  TForm1& Form() { return *FForm; }
  ManualClock& Clock() { return *FClock; }
  RecordingSound& Sound() { return *FSound; }
  RecordingMessages& Messages() { return *FMessages; }
  RecordingShell& Shell() { return *FShell; }
  ScriptedHttp& Http() { return *FHttp; }
  RecordingClipboard& Clipboard() { return *FClipboard; }
  const std::filesystem::path& GameDir() const { return FDir.Path(); }
  const TempDir& Dir() const { return FDir; }

  // N ticks of Ms milliseconds: the clock moves, then a frame runs when the frame timer is on
  // (no pacing), then the 100 ms window timer. Stops early once the program has finished.
  void Step(int N = 1, uint32_t Ms = 10);
  // Steps until Done holds after a tick, at most MaxTicks; the ticks taken, or -1.
  int StepUntil(const std::function<bool()>& Done, int MaxTicks, uint32_t Ms = 10);

  // Waits, without frames, until a running score exchange has its answer (at most MaxMs of real
  // time); false when it still runs. The next tick handles the answer.
  bool AwaitScoreExchange(int MaxMs = 30000);

  // The window events the game's own message panel gets, one step per wait of its loop; a wait
  // with none left fails the test (the panel would wait for ever).
  std::deque<std::function<void(TWindowEvents& Panel)>> PanelInput;
  int PanelWaits = 0;

  // Input as the window layer delivers it.
  void KeyDown(uint16_t Key, uint8_t Shift = 0);
  void KeyUp(uint16_t Key, uint8_t Shift = 0);
  // Down, one tick, up: the release is seen by the next tick's frame.
  void Press(uint16_t Key, uint32_t Ms = 10);
  void KeyPress(uint8_t Ch);
  // Moves the pointer (what the window reports as the mouse position, (0, 0) at the start).
  void MouseMove(int32_t X, int32_t Y, uint8_t Shift = 0);
  // A left click: move, down, click, up.
  void Click(int32_t X, int32_t Y);
  // A left double click after a click: double click, down with the double flag, up.
  void DoubleClick(int32_t X, int32_t Y);

  // Window events.
  void FocusLost();
  void FocusGained();
  void Hide();
  void CloseRequest();
  // The window lost its picture (covered, re-framed, resized).
  void Expose();

  // The last frame, as colour words (red in the low byte), 800 x 600 row by row.
  std::vector<TColorWord> ReadPixels();
  TColorWord Pixel(int32_t X, int32_t Y);
  bool SavePng(const std::filesystem::path& File);

  // GameState after each tick, and every state procedure the dispatchers ran.
  const std::vector<uint8_t>& States() const { return FStates; }
  std::vector<TCall> Calls;
  // Frames rendered (device renders that reached the scene).
  int Frames() const;
  void ClearTraces();

 private:
  class TFrameCounter;

  THarnessOptions FOptions;
  TempDir FDir;
  ManualClock* FClock = nullptr;
  RecordingSound* FSound = nullptr;
  RecordingMessages* FMessages = nullptr;
  RecordingShell* FShell = nullptr;
  ScriptedHttp* FHttp = nullptr;
  RecordingClipboard* FClipboard = nullptr;
  std::unique_ptr<TForm1> FForm;
  std::unique_ptr<TFrameCounter> FCounter;  // subscribed to the form's device
  std::vector<uint8_t> FStates;
  std::vector<TColorWord> FPixels;
  TPoint FMouse;
};
