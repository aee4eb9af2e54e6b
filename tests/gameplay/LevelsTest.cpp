// Every shipped level: its source keeps our own levels' rules, it loads, and 120 s of random
// play leave every enemy inside the walls and the enemy count in step with the live enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EnemyFixture.h"
#include "gameplay/Actor.h"
#include "world/Random.h"

namespace {

const std::string SourceDir = VEG_SOURCE_DIR;

std::string ReadAll(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every image record of the manifests at its frame size (the first of a name wins in the list).
void AddManifestImages(TFakeContext& C) {
  for (const char* file : {"/data-src/data.json", "/data-src/gdata.json"}) {
    nlohmann::json j = nlohmann::json::parse(ReadAll(SourceDir + file));
    for (const auto& r : j["records"]) {
      if (r.value("type", nlohmann::json()) != "image" || !r.contains("size")) continue;
      const auto& size = r.contains("visible") ? r["visible"] : r["size"];
      C.AddImage(r["key"].get<std::string>(), size[0].get<int32_t>(), size[1].get<int32_t>(),
                 r.value("patterns", 1));
    }
  }
}

// The program's own generator instead of a script.
class TRandomPlayContext : public TEffectsContext {
 public:
  IRandom& Random() override { return World; }
  TLcgRandom World;
};

class ShippedLevelTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { Dir.Enter(); }
  void TearDown() override { Dir.Leave(); }

  // Checks the source against our own levels' rules, compiles it and loads it with images of the
  // shipped sizes; returns the number of enemy entries.
  int LoadShipped() {
    const int n = GetParam();
    const std::string path = SourceDir + "/data-src/levels/level" + std::to_string(n) + ".lvl";
    TLevelSource src = ParseLevelSource(ReadAll(path), path);
    const std::set<std::string> images = LoadImageNames({SourceDir + "/data-src"});
    EXPECT_NO_THROW(CheckOwnLevel(src, images, path));
    AddManifestImages(C);
    WriteBytes(Dir, "Data/level" + std::to_string(n) + ".map", WriteMapBytes(src));
    Level = &C.MakeLevel();
    C.World.SetSeed(static_cast<uint32_t>(n));
    Level->LoadLevel(n);
    int entries = 0;
    for (const TEnemyInfo& e : src.Entries) entries += e.Kind != MapPlayerStartKind;
    return entries;
  }
  // One frame; a lost life starts again at the start, as the lost-life state does.
  void Frame() {
    C.Frame(Dt);
    C.Manager.Update(Dt);
    if (C.PlayerDied) {
      C.PlayerDied = false;
      ++Deaths;
      Level->Actor->Respawn();
      Level->Actor->InvulnerableTime = 2;
    }
  }
  std::string LiveEnemies() {
    std::string out;
    for (int32_t i = 0; i < C.Engine().Count(); ++i)
      if (auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i)); e && !e->Killed())
        out += " kind " + std::to_string(e->Kind) + " at " + std::to_string(e->X) + "," + std::to_string(e->Y);
    return out;
  }

  static constexpr float Dt = 1.0f / 32;
  TRandomPlayContext C;
  TempDir Dir;
  TGameLevel* Level = nullptr;
  int Deaths = 0;
};

TEST_P(ShippedLevelTest, CompilesLoadsAndKeepsItsEnemiesInsideForTwoMinutes) {
  const int entries = LoadShipped();
  ASSERT_TRUE(Level->Loaded);
  EXPECT_EQ(Level->EnemiesLeft, entries);

  // Random keys, changed every quarter second.
  TLcgRandom keys(static_cast<uint32_t>(GetParam()) * 7919u);
  for (int frame = 0; frame < 32 * 120 && !C.LevelDone; ++frame) {
    if (frame % 8 == 0) {
      for (TGameKey k : {gkLeft, gkRight, gkJump, gkFire}) C.Release(k);
      const int32_t r = keys.Int(16);
      if (r & 1) C.Hold(gkLeft);
      if (r & 2) C.Hold(gkRight);
      if (r & 4) C.Hold(gkJump);
      if ((r & 8) || keys.Int(2)) C.Hold(gkFire);
    }
    Frame();
    int live = 0;
    for (int32_t i = 0; i < C.Engine().Count(); ++i) {
      auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i));
      if (!e || e->Killed()) continue;
      ++live;
      ASSERT_GE(e->X + e->BoxLeft, 0.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_LE(e->X + e->BoxRight, 800.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_LE(e->Y + e->BoxBottom, 520.0f) << "frame " << frame << " kind " << e->Kind;
      ASSERT_GE(e->Y, 0.0f) << "frame " << frame << " kind " << e->Kind;
    }
    ASSERT_EQ(Level->EnemiesLeft, live) << "frame " << frame;
  }
}

// A plain-minded player: goes for the nearest enemy (a stunned one first), shoots it from its
// level, backs off when close, jumps onto it once stunned, and jumps when stuck or when the
// enemy is higher; after 20 s without a kill it wanders at random for 5 s. That it clears the
// level shows every enemy can be reached, stunned and stomped.
TEST_P(ShippedLevelTest, APlainBotClearsIt) {
  LoadShipped();
  ASSERT_TRUE(Level->Loaded);
  TLcgRandom keys(static_cast<uint32_t>(GetParam()) * 104729u);
  float lastX = 0;
  int lastKill = 0, left = Level->EnemiesLeft;
  for (int frame = 0; frame < 32 * 600 && !C.LevelDone; ++frame) {
    TActor* p = Level->Actor;
    if (Level->EnemiesLeft != left) left = Level->EnemiesLeft, lastKill = frame;
    const bool wander = frame - lastKill > 32 * 20 && (frame - lastKill) % (32 * 25) >= 32 * 20;
    if (wander && frame % 8 == 0) {
      for (TGameKey k : {gkLeft, gkRight, gkJump, gkFire}) C.Release(k);
      const int32_t r = keys.Int(8);
      C.Hold(r & 1 ? gkLeft : gkRight);
      if (r & 2) C.Hold(gkJump);
      if (r & 4) C.Hold(gkFire);
    } else if (!wander && frame % 4 == 0) {
      const bool walking = C.KeyDown(C.GameKeyCode(gkLeft)) || C.KeyDown(C.GameKeyCode(gkRight));
      const bool stuck = walking && std::fabs(p->X - lastX) < 1.0f;
      lastX = p->X;
      for (TGameKey k : {gkLeft, gkRight, gkJump, gkFire}) C.Release(k);
      if (stuck) C.Hold(gkJump);
      const float pc = p->X + (p->BoxLeft + p->BoxRight) * 0.5f, pf = p->Y + p->BoxBottom;
      TEnemy* target = nullptr;
      float best = 1e9f;
      for (int32_t i = 0; i < C.Engine().Count(); ++i) {
        auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i));
        if (!e || e->Killed() || !e->Visible || e->AppearTimer > 0) continue;
        const float d = std::fabs(e->X + e->BoxRight * 0.5f - pc) + 3 * std::fabs(e->Y + e->BoxBottom - pf) -
                        (e->StunTimer > 1 ? 300.0f : 0.0f);
        if (d < best) best = d, target = e;
      }
      if (target) {
        const float dx = target->X + target->BoxRight * 0.5f - pc;
        const float ef = target->Y + target->BoxBottom;
        const bool sameLevel = std::fabs(ef - pf) < 30;
        if (target->StunTimer > 0.5f) {
          C.Hold(dx < 0 ? gkLeft : gkRight);
          if (std::fabs(dx) < 60 || ef < pf - 20) C.Hold(gkJump);
        } else if (sameLevel && std::fabs(dx) < 200 && std::fabs(dx) > 60) {
          if ((dx < 0) != p->FacingLeft()) C.Hold(dx < 0 ? gkLeft : gkRight);
          C.Hold(gkFire);
        } else if (sameLevel) {
          C.Hold(dx < 0 ? gkRight : gkLeft);
          C.Hold(gkJump);
        } else {
          C.Hold(dx < 0 ? gkLeft : gkRight);
          if (ef < pf - 20 || keys.Int(6) == 0) C.Hold(gkJump);
          C.Hold(gkFire);
        }
      }
    }
    Frame();
  }
  EXPECT_TRUE(C.LevelDone) << "left:" << LiveEnemies() << " after " << Deaths << " lives; the player at " << Level->Actor->X
                           << "," << Level->Actor->Y << " pose " << int(Level->Actor->Pose) << " health " << Level->Actor->Health;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLevelTest, ::testing::Range(1, 21));

}  // namespace
