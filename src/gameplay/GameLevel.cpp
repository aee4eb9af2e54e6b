/*
 * Turns a map file into a playing field, runs its bonus clocks and draws it with the score display
 * on top. LoadLevel clears the old sprites, reads and checks the map, then creates clouds, blocks,
 * fruit, player and enemies in the engine; until it has succeeded, Update and Draw return at once.
 * Update passes running bonuses on through shared values such as EnemySpeedFactor, which the
 * enemies read in their own Move. HudTexts and Draw depend on each other's order of entries.
 */
#include "gameplay/GameLevel.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Cloud.h"
#include "gameplay/Enemy.h"
#include "gameplay/Fruit.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"
#include "platform/GamePath.h"
#include "platform/GfxCanvas.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

namespace {

constexpr TColorWord HudTop = 0xFFFFFFFFu;
constexpr TColorWord HudBottom = 0xFF00FFFFu;
constexpr TDrawEffect Blend = 1284;
constexpr float HudLabelY = 526;
constexpr float HudValueY = 558;
constexpr float HudMutantsX = 680;

// Pointers to members let HudTexts and Draw walk one table of clocks and switches, so the text and
// icon of a bonus come from the same row.
struct TPowerUpRow {
  float TGameLevel::*Time;
  bool TGameLevel::*Show;
  const char* Image;
  float Y;
};

const TPowerUpRow PowerUpRows[] = {
    {&TGameLevel::FireBoostTime, &TGameLevel::ShowFireBoostIcon, "bonus6b", 330},
    {&TGameLevel::NoFireTime, &TGameLevel::ShowNoFireIcon, "bonus14b", 375},
    {&TGameLevel::SlowEnemiesTime, &TGameLevel::ShowSlowIcon, "bonus12b", 420},
    {&TGameLevel::SpeedTime, &TGameLevel::ShowSpeedIcon, "bonus11b", 465},
};

}  // namespace

// 12.34 gives "12.3". Even the largest float, with 39 digits before the point, fits in the buffer.
std::string FormatTimer(float Seconds) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(Seconds), std::chars_format::fixed, 1);
  if (ec != std::errc()) return "0.0";
  return std::string(buf, end);
}

TGameLevel::TGameLevel(IGameContext& Context) : Engine(Context.Engine()), FContext(Context) {
  BirdTimer = static_cast<float>(NextBirdDelay(Context.Random()));
}

TGameLevel::~TGameLevel() = default;

std::string TGameLevel::LevelFileName(int32_t N) { return ".\\data\\level" + std::to_string(N) + ".map"; }

std::string TGameLevel::CloudImage() const { return Map.Info.Params.size() > 2 ? Map.Info.Params[2] : std::string(); }

void TGameLevel::LoadLevel(int32_t N) {
  Clear();
  ShowSlowIcon = ShowSpeedIcon = ShowNoFireIcon = ShowFireBoostIcon = ShowHearts = true;
  // Set only after Clear, since each enemy killed there takes one off the count.
  EnemiesLeft = 0;

  const std::string fileName = ResolveGamePath(LevelFileName(N));
  std::error_code ec;
  bool usable = std::filesystem::is_regular_file(fileName, ec);
  if (usable && !(Map.LoadFromFile(fileName) && Map.CheckLevel())) {
    // A broken map is refused whole, like a missing one.
    std::cerr << "level " << N << ": " << fileName << ": " << Map.LastError << "\n";
    usable = false;
  }
  // Loaded is still false from Clear, so Update and Draw stay idle after this return, while the
  // context is told that the level is done.
  if (!usable) {
    Map.Clear();
    FContext.SetLevelNumber(20);
    FContext.SetLevelDone(true);
    return;
  }

  TGfxImages* images = Engine.Images;
  Background = images ? images->FindImage(Map.Info.Background) : nullptr;

  IRandom& rnd = FContext.Random();
  // At most four: the clouds count themselves through the context's level.
  for (int i = 0; i < 4 && CloudCount < 4; ++i) {
    auto* c = Engine.Create<TCloud>(FContext, CloudImage());
    c->SetX(static_cast<float>(rnd.Int(800)));
  }

  BuildBlocks();
  BuildFruits();

  // The player must exist before BuildEntries, which writes the start position into him, and
  // Respawn must wait until that is done. The active limit and count are also set before it, as
  // BuildEnemy uses them to decide who plays and who waits.
  Actor = Engine.Create<TActor>(FContext);
  Actor->MuzzleY = 45;
  Actor->WeaponKind = wkShot;

  ReserveEnemies.clear();
  int32_t maxActive = 0;
  ParseMapDecimal(Map.Info.Params[0], maxActive);  // checked with the whole map
  MaxActiveEnemies = maxActive;
  ActiveEnemies = 0;
  BuildEntries();

  Actor->Respawn();

  // Any value but 0 and 1 is treated as hard. StunTime can be set after the enemies are built,
  // because Stun reads it only when called.
  switch (FContext.Difficulty()) {
    case 0:
      ShotCooldown = 0.3f, BirdDelayRange = 15, StunTime = 8.0f;
      break;
    case 1:
      ShotCooldown = 0.3f, BirdDelayRange = 20, StunTime = 7.0f;
      break;
    default:
      ShotCooldown = 0.6f, BirdDelayRange = 40, StunTime = 6.0f;
      break;
  }
  Loaded = true;
}

void TGameLevel::BuildBlocks() {
  TGfxImages* images = Engine.Images;
  // The array is reversed: from the last element back is file order.
  for (size_t i = Map.Blocks.size(); i-- > 0;) {
    const TBlockInfo& b = Map.Blocks[i];
    auto* t = Engine.Create<TTile>();
    t->Kind = b.Kind;
    // Decor gets a picture but no size or collision here. A block of another kind whose image is
    // missing is still created at its place, without picture, size or collision.
    if (b.Kind == tkDecor) {
      t->SetImageName(b.Image);
    } else if (TGfxImage* img = images ? images->FindImage(b.Image) : nullptr) {
      if (b.Kind == tkSpring)
        t->SetImageName(b.Image);
      else
        t->SetAnimation(b.Image, 0, img->PatternCount(), 4.0f, true, false, true, amPingPong);
      t->SetWidth(img->PatternSize().X);
      t->SetHeight(img->PatternSize().Y);
      t->HitShape = hsRect;
      t->Collidable = true;
    }
    t->SetX(static_cast<float>(b.X));
    t->SetY(static_cast<float>(b.Y));
    t->SetZ(b.Z);
  }
}

void TGameLevel::BuildFruits() {
  for (size_t i = Map.Fruits.size(); i-- > 0;) {
    const TFruitInfo& f = Map.Fruits[i];
    if (f.Kind < 1 || f.Kind > 4) continue;
    auto* a = Engine.Create<TGreenApple>();
    a->SetImageName("Fruit" + std::to_string(f.Kind));
    a->SetX(static_cast<float>(f.X));
    a->SetY(static_cast<float>(f.Y));
    a->SetZ(f.Z);
    a->SetJumpState(jsNone);
    a->Gravity = 1150.0f;
    a->JumpSpeed = 225.0f;
    a->MaxFallSpeed = 280.0f;
    a->JumpRequest = false;
    a->HitShape = hsRect;
    a->Width = a->ImageWidth();
    a->Height = a->ImageHeight();
    a->Collidable = true;
  }
}

void TGameLevel::BuildEntries() {
  // Element 0 (the file's last entry) first; for the player start the file's first one wins.
  for (const TEnemyInfo& e : Map.Enemies) {
    if (e.Kind == MapPlayerStartKind) {
      Actor->StartX = static_cast<float>(e.X);
      Actor->StartY = static_cast<float>(e.Y);
      Actor->StartZ = e.Z;
      Actor->StartFacing = e.Param;
    } else {
      BuildEnemy(e);
    }
  }
}

void TGameLevel::BuildEnemy(const TEnemyInfo& Info) {
  auto* e = Engine.Create<TActionEnemy>(FContext);
  e->SetX(static_cast<float>(Info.X));
  e->SetY(static_cast<float>(Info.Y));
  e->SetZ(Info.Z);
  e->WaypointStep = Info.Param;
  e->Waypoints = Info.Path;
  // A step of 0 or less starts at the last waypoint: a path of 5 gives 4. An empty path gives -1,
  // which goes unused because Move follows waypoints only when there are some.
  e->WaypointIndex = Info.Param < 1 ? static_cast<int32_t>(Info.Path.size()) - 1 : 0;
  // The low four bits are the kind; the bits tested further down add behaviour. The kind also
  // makes the name: 3 gives e3, from which SetState builds e3_go, e3_jump and the like.
  const int32_t kind = Info.Kind & 15;
  e->Name = std::to_string(kind).insert(0, 1, 'e');
  e->SetImageName("");
  e->SetJumpState(jsFalling);
  e->Gravity = 1150.0f;
  e->JumpSpeed = 450.0f;
  e->MaxFallSpeed = 280.0f;
  // The kind first: the look reads the tables by kind.
  e->Kind = kind;
  e->SetState(Info.Param < 0 ? esWalkLeft : esWalkRight);
  e->Collidable = true;
  e->HitShape = hsRect;
  e->HitRect = {RoundEven(double(e->X) + e->BoxLeft), RoundEven(double(e->Y) + e->BoxTop),
                RoundEven(double(e->X) + e->BoxRight), RoundEven(double(e->Y) + e->BoxBottom)};

  e->Flags = 0;
  if ((Info.Kind & MapTypeChase) != 0) e->Flags |= efChase;
  if ((Info.Kind & MapTypeFollowVertical) != 0) e->Flags |= efFollowVertical;
  if ((Info.Kind & MapTypeAlwaysAct) != 0) e->Flags |= efAlwaysAct;
  // SetState has filled the box from the image by now, so hit box and muzzle cannot be worked out
  // earlier. The muzzle is an offset from X and Y: with a box 60 high, kind 5 gets 60 * 5 / 9 =
  // 33, kinds 4 and 6 get 40.
  const int32_t l = e->BoxLeft, t = e->BoxTop, r = e->BoxRight, b = e->BoxBottom;
  const int32_t muzzleX = (l + r) / 2;
  switch (kind) {
    case 3:
      e->Flags |= efFireAtPlayer | efFacePlayer | efRangeCheck;
      e->AttackKind = akShortShot;
      e->MuzzleX = muzzleX, e->MuzzleY = (t + b) / 2 + 10;
      break;
    case 4:
      e->Flags |= efFireAtPlayer | efFacePlayer | efRangeCheck;
      e->AttackKind = akLunge;
      e->MuzzleX = muzzleX, e->MuzzleY = (t + b) * 2 / 3;
      break;
    case 5:
      e->Flags |= efFireAtPlayer | efRangeCheck;
      e->AttackKind = akShortShot;
      e->MuzzleX = muzzleX, e->MuzzleY = (t + b) * 5 / 9;
      break;
    case 6:
      e->Flags |= efFireAtPlayer | efRangeCheck;
      e->AttackKind = akFlame;
      e->MuzzleX = muzzleX, e->MuzzleY = (t + b) * 2 / 3;
      break;
    default:
      e->Flags |= efRangeCheck;
      e->AttackKind = akNone;
      break;
  }

  IRandom& rnd = FContext.Random();
  e->WalkSpeed = static_cast<float>(EnemyWalkSpeed[kind]);
  // Easy takes a random amount off the table speed, the others add one, so enemies of the same
  // kind do not walk in step.
  switch (FContext.Difficulty()) {
    case 0:
      e->WalkSpeed -= static_cast<float>(rnd.Int(10));
      break;
    case 1:
      e->WalkSpeed += static_cast<float>(rnd.Int(10));
      break;
    default:
      e->WalkSpeed += static_cast<float>(rnd.Int(30));
      break;
  }

  // Enemies take the free places in list order. The rest stay where they were put, since Move
  // returns at once while they are not visible, but EnemiesLeft has counted them already in the
  // constructor.
  if (ActiveEnemies < MaxActiveEnemies) {
    e->Visible = true;
    ++ActiveEnemies;
  } else {
    // Waits until a death brings it in.
    ReserveEnemies.push_back(e);
    e->Visible = false;
  }
  e->SetHealth(EnemyHealth[kind]);
}

// All sprites are killed first and freed afterwards, because an enemy's Kill still looks at the
// player and may wake another from the reserve. For the same reason Actor is reset only after the
// loop. The cursor sprite is spared.
void TGameLevel::Clear() {
  Loaded = false;
  for (int32_t i = Engine.Count() - 1; i >= 0; --i) {
    TSprite* s = Engine.Items(i);
    if (s && s->ImageName != "cursor") s->Kill();
  }
  Engine.FreeKilled();
  Background = nullptr;
  Actor = nullptr;
  ReserveEnemies.clear();
}

void TGameLevel::Update(float Seconds) {
  if (!Loaded) return;
  BirdTimer -= Seconds;
  if (BirdTimer < 0) {
    IRandom& rnd = FContext.Random();
    BirdTimer = static_cast<float>(NextBirdDelay(rnd));
    // Both indexes are clamped, so an unexpected difficulty or random value still picks an entry
    // of the table.
    const auto& column = BirdDropTable[static_cast<size_t>(std::clamp(FContext.Difficulty(), 0, 2))];
    Engine.Create<TBonusBird>(FContext, column[static_cast<size_t>(std::clamp(rnd.Int(BirdDropColumns), 0, BirdDropColumns - 1))]);
  }

  // Setting the time is enough to start the effect: the factor is applied while time is left and
  // put back in the frame it runs out. At 0 the block is skipped. Speed and fire boost work the
  // same way.
  if (SlowEnemiesTime > 0) {
    SlowEnemiesTime -= Seconds;
    if (SlowEnemiesTime > 0) {
      EnemySpeedFactor = 0.4f;
    } else {
      SlowEnemiesTime = 0;
      EnemySpeedFactor = 1.0f;
    }
  }
  if (SpeedTime > 0) {
    SpeedTime -= Seconds;
    if (SpeedTime > 0) {
      ActorSpeedFactor = 1.6f;
    } else {
      SpeedTime = 0;
      ActorSpeedFactor = 1.0f;
    }
  }
  if (NoFireTime > 0) {
    NoFireTime -= Seconds;
    if (!(NoFireTime > 0)) NoFireTime = 0;
  }
  if (FireBoostTime > 0) {
    FireBoostTime -= Seconds;
    if (FireBoostTime > 0) {
      ShotLife = 100.0f;
    } else {
      FireBoostTime = 0;
      ShotLife = 0.6f;
    }
  }
}

// Draw relies on this order: three pairs of label and value, one text for each bonus shown, in
// table order, then the enemy count. Another entry ahead of the bonuses would also change the 6 in
// Draw.
std::vector<THudText> TGameLevel::HudTexts() const {
  std::vector<THudText> out;
  const std::pair<float, std::pair<const char*, int32_t>> columns[] = {
      {HudLevelPos.X, {"Level", FContext.LevelNumber()}},
      {HudScorePos.X, {"Score", FContext.GetScore()}},
      {HudLivesPos.X, {"Lives", FContext.GetLives()}},
  };
  for (const auto& [x, c] : columns) {
    out.push_back({"PauseText", c.first, x, HudLabelY, true});
    out.push_back({"PauseText", std::to_string(c.second), x, HudValueY, true});
  }
  for (const TPowerUpRow& row : PowerUpRows)
    if (this->*row.Time > 0 && this->*row.Show) out.push_back({"", FormatTimer(this->*row.Time), 40, row.Y + 30, false});
  out.push_back({"PauseText", "Mutants", HudMutantsX, HudLabelY, true});
  out.push_back({"PauseText", std::to_string(EnemiesLeft), HudMutantsX, HudValueY, true});
  return out;
}

void TGameLevel::DrawHudText(const THudText& T) const {
  TGfxFonts* fonts = FContext.Fonts();
  if (!fonts || !fonts->Canvas) return;
  TGfxFont* font = T.FontName.empty() ? fonts->Items(0) : fonts->FindFont(T.FontName);
  if (!font) return;
  // A centred text has its middle at X: 80 px wide at 680, it starts at 640.
  double x = T.Centred ? T.X - font->TextWidth(T.Text) * 0.5 : T.X;
  font->TextOutEx(T.Text, x, T.Y, HudTop, HudBottom, Blend);
}

void TGameLevel::Draw() {
  if (!Loaded) return;
  TGfxCanvas* canvas = Engine.Canvas;
  TGfxImages* images = Engine.Images;
  if (Background && canvas) canvas->DrawImage(Background, 0, 0, 0, 1);
  // At most one cloud is added per frame, so several missing ones return over several frames.
  if (CloudCount < 4) Engine.Create<TCloud>(FContext, CloudImage());
  Engine.DrawAll();

  std::vector<THudText> texts = HudTexts();
  // Level, score and lives first, then the hearts, the power-up column and the enemy count.
  size_t next = 0;
  for (; next < 6 && next < texts.size(); ++next) DrawHudText(texts[next]);

  if (FContext.GetLives() > 0 && ShowHearts && Actor && canvas) {
    if (TGfxImage* heart = images ? images->FindImage("heart") : nullptr) {
      // One heart for each whole point of health: 2.7 shows two.
      int32_t n = TruncSat(Actor->Health);
      for (int32_t i = n - 1; i >= 0; --i)
        canvas->DrawImage(heart, HudHeartsPos.X + 30.0f * static_cast<float>(i), HudHeartsPos.Y, 0, Blend);
    }
  }

  for (const TPowerUpRow& row : PowerUpRows) {
    // This must stay the same test as in HudTexts, or the texts would slip to the wrong rows. A
    // missing icon still uses up its text, which keeps the following rows in step.
    if (!(this->*row.Time > 0 && this->*row.Show)) continue;
    if (TGfxImage* icon = images ? images->FindImage(row.Image) : nullptr; icon && canvas)
      canvas->DrawImage(icon, 0, row.Y, 0, Blend);
    if (next < texts.size()) DrawHudText(texts[next++]);
  }
  for (; next < texts.size(); ++next) DrawHudText(texts[next]);
}
