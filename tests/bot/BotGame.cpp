/*
 * Builds a playable world without a window and steps it through the phases of a game. The images
 * come from the data manifests and the levels are compiled into a temporary folder, which has to
 * be entered before a game starts a level. NewGame and NextLevel both go through StartLevel; after
 * that the caller sets the keys and calls Frame. Death and completion arrive as flags through the
 * context's setters, and Frame turns them into phase changes before it moves the world.
 */
#include "bot/BotGame.h"

#include <nlohmann/json.hpp>

#include "LevelSource.h"
#include "ToolFiles.h"
#include "gameplay/Actor.h"
#include "gameplay/GameplayTables.h"
#include "shell/GameGlobals.h"

namespace fs = std::filesystem;

namespace {

constexpr float IntroSeconds = 3.0f;
constexpr float LostLifeSeconds = 2.2f;
constexpr float RespawnCover = 2.0f;

}  // namespace

void AddShippedImages(TGfxImages& Images) {
  const fs::path source = VEG_SOURCE_DIR;
  for (const char* file : {"data-src/data.json", "data-src/gdata.json"}) {
    const nlohmann::json j = nlohmann::json::parse(ReadSourceFile(source / file));
    for (const auto& r : j["records"]) {
      // A record without a type compares as null and is skipped like the other non-images.
      if (r.value("type", nlohmann::json()) != "image" || !r.contains("size")) continue;
      // The visible part, where given, is the frame size; the full size may be larger.
      const auto& size = r.contains("visible") ? r["visible"] : r["size"];
      TGfxImage* img = Images.Add();
      img->SetName(r["key"].get<std::string>());
      const TPoint s{size[0].get<int32_t>(), size[1].get<int32_t>()};
      img->SetImageSize(1, s);
      img->SetImageSize(0, s);
      img->SetPatternCount(r.value("patterns", 1));
    }
  }
}

fs::path TLevelSet::DefaultSourceDir() { return fs::path(VEG_SOURCE_DIR) / "data-src/levels"; }

TLevelSet::TLevelSet(const fs::path& SourceDir) {
  const std::set<std::string> images = LoadImageNames({(fs::path(VEG_SOURCE_DIR) / "data-src").string()});
  // Gaps in the numbering are allowed: only the levels present are compiled and listed.
  for (int32_t n = 1; n <= 99; ++n) {
    const fs::path path = SourceDir / ("level" + std::to_string(n) + ".lvl");
    if (!fs::exists(path)) continue;
    const TLevelSource src = ParseLevelSource(ReadSourceFile(path), path.string());
    CheckOwnLevel(src, images, path.string());
    const std::vector<uint8_t> bytes = WriteMapBytes(src);
    FDir.WriteFile("Data/level" + std::to_string(n) + ".map",
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    FLevels.insert(n);
  }
  // Entered last, because a relative SourceDir is looked up from the directory that was current
  // before.
  FDir.Enter();
}

TLevelSet::~TLevelSet() { FDir.Leave(); }

TBotGame::TBotGame(int32_t Difficulty, uint32_t Seed) : FRandom(Seed), FDifficulty(Difficulty) {
  // The tables are shared by the whole process, so they are reset here and again in the destructor
  // to keep one game's changes out of the next.
  ResetGameplayTables();
  AddShippedImages(FImages);
  FEngine.Images = &FImages;
  FEngine.Canvas = &FCanvas;
  // Made once at start-up, as the main window does; it lives across levels and games.
  FLevel = std::make_unique<TGameLevel>(*this);
}

TBotGame::~TBotGame() {
  // The level's sprites go with the engine; drop the level first so nothing observes them.
  FLevel.reset();
  ResetGameplayTables();
}

void TBotGame::NewGame(int32_t FirstLevel) {
  FScore = 0;
  FLevelNumber = FirstLevel;
  FPlayerDied = FLevelDone = false;
  // Difficulty is used directly as the index, so it must lie within StartLives.
  FLives = StartLives[static_cast<size_t>(FDifficulty)];
  FLivesLost = 0;
  // The fire boost has to be cleared here, since StartLevel keeps it.
  FLevel->SlowEnemiesTime = FLevel->SpeedTime = FLevel->NoFireTime = FLevel->FireBoostTime = 0;
  ShotLife = 0.6f;
  StartLevel();
}

void TBotGame::StartLevel() {
  // The fire boost carries over; the other power-ups end with the level.
  FLevel->SlowEnemiesTime = FLevel->SpeedTime = FLevel->NoFireTime = 0;
  EnemySpeedFactor = ActorSpeedFactor = 1.0f;
  FLevelDone = false;
  FLevel->LoadLevel(FLevelNumber);
  FLevelTime = FStateTime = 0.0f;
  if (!FLevel->Loaded) {
    FPhase = TBotPhase::Finished;
    return;
  }
  FPhase = TBotPhase::Intro;
  FState = gsLevelStart;
}

void TBotGame::NextLevel() {
  if (FLevelNumber >= 20) {
    FPhase = TBotPhase::Finished;
    return;
  }
  ++FLevelNumber;
  StartLevel();
}

void TBotGame::Frame(float Seconds) {
  switch (FPhase) {
    case TBotPhase::Intro:
      FStateTime += Seconds;
      if (FStateTime >= IntroSeconds) {
        FPhase = TBotPhase::Playing;
        FState = gsPlaying;
        FStateTime = 0;
      }
      break;
    case TBotPhase::Playing:
      if (FPlayerDied) {
        FStateTime = 0;
        // The last life is counted as lost but not taken off FLives: from 3 lives, two respawns
        // leave 1, and the third death ends the game with FLivesLost at 3.
        if (FLives <= 1) {
          ++FLivesLost;
          FPhase = TBotPhase::GameOver;
          FState = gsGameOver;
        } else {
          FPhase = TBotPhase::LostLife;
          FState = gsLostLife;
        }
      }
      // Entered last, so it wins when both happen in one frame.
      if (FLevelDone) {
        FStateTime = 0;
        FPhase = TBotPhase::Cleared;
        FState = gsStageComplete;
      }
      break;
    case TBotPhase::LostLife:
      FStateTime += Seconds;
      if (FStateTime > LostLifeSeconds) {
        // Clearing the flag only after the wait also drops a death reported during it.
        FPlayerDied = false;
        FLives -= 1;
        ++FLivesLost;
        FLevel->Actor->Respawn();
        FLevel->Actor->InvulnerableTime = RespawnCover;
        FPhase = TBotPhase::Playing;
        FState = gsPlaying;
      }
      break;
    case TBotPhase::Cleared:
      FStateTime += Seconds;
      break;
    case TBotPhase::GameOver:
    case TBotPhase::Finished:
      // The world stands still from here on, though the frame that entered GameOver still moved
      // it.
      return;
  }
  // The state may have changed above, so the level's own update stops in the very frame that a
  // life is lost or the level is cleared.
  World(Seconds, FState == gsPlaying || FState == gsLevelStart);
}

void TBotGame::World(float Seconds, bool LevelTimers) {
  // Killed sprites go first so that they are not moved or drawn again.
  FEngine.FreeKilled();
  FEngine.MoveAll(Seconds);
  if (LevelTimers) FLevel->Update(Seconds);
  FLevel->Draw();
  FCanvas.Clear();
  FLevelTime += Seconds;
}

void TBotGame::HoldKeys(uint8_t Keys) {
  FHeld.clear();
  // Bit i stands for key index i: a mask of 5 holds the codes 100 and 102.
  for (int32_t i = 0; i < 4; ++i)
    if (Keys & (1u << i)) FHeld.insert(GameKeyCode(i));
}
