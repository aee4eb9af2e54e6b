// The whole game for the fuzz targets that run it: a copy of the built game's Data and wdata in
// a temporary folder, and the main window started there over the headless drivers, with a
// hand-stepped clock and services that do nothing (no sound, no message box, no browser, no
// network). Started once per process on first use, removed at its end. The game finds its files
// relative to the current directory: a target runs each input inside a TInFolder, so that the
// fuzzer's own paths (corpora, crash files) keep meaning what they meant where it was started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class ManualClock;
class TForm1;
class TQuietMessages;

class TFuzzGame {
 public:
  // Aborts when the game does not start: a target without its game would test nothing. The
  // screen size of the first call holds; a small one keeps the renderer's share of a frame small
  // while the game's own drawing still runs whole (the canvas clips nothing away by itself).
  static TFuzzGame& Get(int32_t ScreenWidth = 800, int32_t ScreenHeight = 600);
  ~TFuzzGame();

  // The game folder as the current directory while it lives.
  class TInFolder {
   public:
    explicit TInFolder(const TFuzzGame& Game);
    ~TInFolder();
    TInFolder(const TInFolder&) = delete;
    TInFolder& operator=(const TInFolder&) = delete;

   private:
    std::filesystem::path FOld;
  };

  TForm1& Form() { return *FForm; }
  const std::filesystem::path& Folder() const { return FFolder; }

  // Replaces a file of the folder (a path relative to it) with Data.
  void WriteFile(std::string_view Rel, const uint8_t* Data, size_t Size) const;
  // N frames of Ms milliseconds each, as the game's loop runs them: the clock moves, the frame
  // runs when the frame timer is on, then the 100 ms window timer.
  void Step(int N, uint32_t Ms);
  // The text of the last message box (the fatal path shows one).
  const std::string& LastMessage() const;

 private:
  TFuzzGame(int32_t ScreenWidth, int32_t ScreenHeight);

  std::filesystem::path FFolder;
  ManualClock* FClock = nullptr;
  TQuietMessages* FMessages = nullptr;
  std::unique_ptr<TForm1> FForm;
};
