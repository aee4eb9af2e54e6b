#include "gameplay/Walking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/GameplayTables.h"

void TWalking::RememberBox() {
  const int32_t rx = RoundEven(X), ry = RoundEven(Y);
  LastLeft = rx + BoxLeft;
  LastRight = rx + BoxRight;
  LastBottom = ry + BoxBottom;
  LastTop = ry + BoxTop;
  LastFeetY = Y + static_cast<float>(BoxBottom);
}

void TWalking::SetBodyBox() {
  const int32_t rx = RoundEven(X), ry = RoundEven(Y);
  HitRect = {rx + BoxLeft, ry + BoxTop, rx + BoxRight, ry + BoxBottom};
}

void TWalking::Move(float Seconds) {
  TJumperSprite::Move(Seconds);
  UpdateGround();
  SetBodyBox();
}

void TWalking::SweptHorizontal() {
  if (static_cast<float>(LastLeft) > X + static_cast<float>(BoxLeft)) {
    HitRect.Left = RoundEven(X + static_cast<float>(BoxLeft));
    HitRect.Right = LastRight;
  } else {
    HitRect.Left = LastLeft;
    HitRect.Right = RoundEven(X + static_cast<float>(BoxRight));
  }
}

void TWalking::UpdateGround() {
  // 1. The box over the whole way of this frame.
  SweptHorizontal();
  if (static_cast<float>(LastBottom) > Y + static_cast<float>(BoxBottom)) {
    HitRect.Top = RoundEven(Y + static_cast<float>(BoxTop));
    HitRect.Bottom = LastBottom;
  } else {
    HitRect.Top = LastTop;
    HitRect.Bottom = RoundEven(Y + static_cast<float>(BoxBottom));
  }

  // 2-3. Follow the standing tile while the feet touch it, else fall.
  float footCentre = X + (FootLeft + FootRight) * 0.5f;
  NextJumpState = JumpState;
  TTile* standing = StandingTile();
  if (standing && static_cast<float>(standing->HitRect.Left) <= X + FootRight + 2.0f &&
      static_cast<float>(standing->HitRect.Right) >= X + FootLeft - 2.0f) {
    if (JumpState == jsNone) SetY(TileSurfaceY(*standing, BoxBottom, footCentre));
  } else if (JumpState != jsRising) {
    NextJumpState = jsFalling;
  }

  // 4. Contacts, last list position first: walls, springs, then every overlapped sprite. Only
  // the sprites whose box meets the swept box can be overlapped; a walker of another hit shape
  // looks at every sprite.
  const uint8_t stateAtContacts = JumpState;
  const uint64_t existing = Engine().NextSerial();
  TSpriteEngine& engine = Engine();
  std::vector<TSprite*> sprites;
  if (HitShape == hsRect) {
    engine.SpritesInArea(HitRect, sprites);
  } else {
    for (int32_t i = 0; i < engine.Count(); ++i) sprites.push_back(engine.Items(i));
  }
  // A walk over the whole list would test the first listed sprite last: its result is Collided.
  TSprite* lastTested = engine.Items(0) == this ? engine.Items(1) : engine.Items(0);
  for (size_t i = sprites.size(); i-- > 0;) {
    TSprite* s = sprites[i];
    if (s == this || !Overlaps(*s)) continue;
    if (auto* tile = dynamic_cast<TTile*>(s)) {
      if (SolidTiles.Contains(tile->Kind) &&
          static_cast<float>(tile->HitRect.Top) < Y + static_cast<float>(BoxBottom) - 4.0f) {
        const int32_t prevLeft = LastLeft;
        const int32_t prevRight = LastLeft + BoxRight - BoxLeft;
        if (tile->HitRect.Right <= prevLeft + 2) SetX(static_cast<float>(tile->HitRect.Right - BoxLeft + 2));
        if (tile->HitRect.Left >= prevRight - 2) SetX(static_cast<float>(tile->HitRect.Left - BoxRight - 2));
      }
      if (stateAtContacts == jsFalling && tile->Kind == tkSpring) {
        SetY(tile->Y - static_cast<float>(BoxBottom));
        NextJumpState = jsNone;
        Gravity = 1150.0f;
        JumpSpeed = 780.0f;
        JumpRequest = true;
        FramePos = 0.0f;
        tile->FramePos = 0.0f;
        tile->SetAnimation("Spring1", 0, 6, 9.0f, false, false, true, amForward);
      }
    }
    HitBy(*s);
  }
  // The walker may be among what was found (first, when it is first in the list): skip it.
  const auto firstTested = std::find_if(sprites.begin(), sprites.end(), [this](const TSprite* s) { return s != this; });
  if (lastTested && (firstTested == sprites.end() || *firstTested != lastTested)) Collided = false;

  // 5. The walls may have moved X.
  SweptHorizontal();

  // 6. Landing, first list position first; the first candidate wins. The candidates are tiles
  // that existed when the contacts began and whose box meets the swept box.
  if (NextJumpState == jsFalling) {
    footCentre = X + (FootLeft + FootRight) * 0.5f;
    standing = StandingTile();
    if (HitShape == hsRect) engine.SpritesInArea(HitRect, sprites, existing);
    bool landed = false;
    for (TSprite* s : sprites) {
      auto* tile = dynamic_cast<TTile*>(s);
      if (!tile || !LandTiles.Contains(tile->Kind) || !Overlaps(*tile)) continue;
      if (!(static_cast<float>(tile->HitRect.Left) <= X + FootLeft + 2.0f &&
            static_cast<float>(tile->HitRect.Right) >= X + FootRight - 2.0f))
        continue;
      const float surface = TileSurfaceY(*tile, 0, footCentre);
      bool seam = false;
      if (standing && standing->HitRect.Bottom > LastBottom) {
        const float sr = static_cast<float>(standing->HitRect.Right);
        const float tr = static_cast<float>(tile->HitRect.Right);
        seam = (std::fabs(sr - tile->X) < 4.0f &&
                TileSurfaceY(*standing, 0, sr) - 4.0f < TileSurfaceY(*tile, 0, tile->X)) ||
               (std::fabs(standing->X - tr) < 4.0f &&
                TileSurfaceY(*standing, 0, standing->X) - 4.0f < TileSurfaceY(*tile, 0, tr));
      }
      if (seam || surface >= LastFeetY - 4.0f || surface >= static_cast<float>(HitRect.Bottom) - 4.0f) {
        NextJumpState = jsNone;
        Gravity = 1150.0f;
        JumpSpeed = 450.0f;
        SetStandingTile(tile);
        SetY(TileSurfaceY(*tile, BoxBottom, footCentre));
        landed = true;
        break;
      }
    }
    // The walk over every land tile would have ended on one far from this walker.
    if (!landed && HitShape == hsRect) Collided = false;
  }

  // 7.
  SetJumpState(NextJumpState);
}
