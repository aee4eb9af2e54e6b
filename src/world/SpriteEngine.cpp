/*
 * Owns the sprites in a list sorted by Z and runs moving, drawing and colliding over it, while
 * handlers may add, remove or re-sort sprites in mid-pass. List changes correct the cursors of
 * running passes, and stamps on the sprites show which ones a pass has handled. Kill marks and
 * queues a sprite; FreeKilled destroys it later. MoveAll keeps the grid current for area queries,
 * while a grid query outside it refreshes the grid first.
 */
#include "world/SpriteEngine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"

// ---------------------------------------------------------------------------------------------
// Engine

TSpriteEngine::TSpriteEngine() = default;

TSpriteEngine::~TSpriteEngine() {
  // Tells the sprite destructors to leave FKillList alone.
  FFreeing = true;
  FGrid.Clear();
  FMadeInPass.clear();
  while (!FSprites.empty()) {
    std::unique_ptr<TSprite> Last = std::move(FSprites.back());
    FSprites.pop_back();
    Last->FListed = false;
    Last.reset();
  }
  FKillList.clear();
}

TSprite* TSpriteEngine::Items(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FSprites[static_cast<size_t>(Index)].get();
}

// Reads the sprite, so it must still exist; Contains compares addresses and can be asked about one
// already freed.
int32_t TSpriteEngine::IndexOf(const TSprite* Sprite) const {
  if (Sprite == nullptr || !Sprite->FListed) return -1;
  // Sprites of one Z sit together, so a binary search finds the run and a scan finds the sprite.
  auto First = std::lower_bound(FSprites.begin(), FSprites.end(), Sprite->FZ,
                                [](const std::unique_ptr<TSprite>& S, int32_t Z) { return S->FZ < Z; });
  for (auto It = First; It != FSprites.end() && (*It)->FZ == Sprite->FZ; ++It)
    if (It->get() == Sprite) return static_cast<int32_t>(It - FSprites.begin());
  for (size_t i = 0; i < FSprites.size(); ++i)
    if (FSprites[i].get() == Sprite) return static_cast<int32_t>(i);
  return -1;
}

bool TSpriteEngine::Contains(const TSprite* Sprite) const {
  if (Sprite == nullptr) return false;
  for (const auto& S : FSprites)
    if (S.get() == Sprite) return true;
  return false;
}

void TSpriteEngine::Adopt(std::unique_ptr<TSprite> Sprite) {
  Sprite->FSerial = FNextSerial++;
  // The grid has not noted this sprite yet, so SpritesInArea hands this list to the search as
  // well.
  if (FGridCurrent) FMadeInPass.push_back(Sprite.get());
  InsertSorted(std::move(Sprite));
}

void TSpriteEngine::InsertSorted(std::unique_ptr<TSprite> Sprite) {
  int32_t Lo = 0, Hi = Count() - 1;
  const int32_t Z = Sprite->FZ;
  // Finds the first place whose Z is not below the new one, so the sprite goes ahead of its equals
  // and is drawn under them: 3 into 1, 3, 3, 5 lands at index 1.
  while (Lo <= Hi) {
    int32_t Mid = (Lo + Hi) / 2;
    if (FSprites[static_cast<size_t>(Mid)]->FZ < Z)
      Lo = Mid + 1;
    else
      Hi = Mid - 1;
  }
  Sprite->FListed = true;
  Sprite->FInsertion = FNextInsertion++;
  FSprites.insert(FSprites.begin() + Lo, std::move(Sprite));
  // Keeps a cursor on the sprite it was on, which an insertion at or before it pushes up one.
  for (TPass* P : FPasses)
    if (Lo <= P->Cursor) ++P->Cursor;
}

std::unique_ptr<TSprite> TSpriteEngine::Remove(TSprite* Sprite) {
  int32_t At = IndexOf(Sprite);
  if (At < 0) return nullptr;
  std::unique_ptr<TSprite> Out = std::move(FSprites[static_cast<size_t>(At)]);
  FSprites.erase(FSprites.begin() + At);
  Out->FListed = false;
  for (TPass* P : FPasses) {
    // The pass steps on after its handler. Going forward, removing the current sprite pulls its
    // successor into the slot, so the cursor backs up; going backward, the next one lies below and
    // the cursor stays.
    if (P->Backward ? At < P->Cursor : At <= P->Cursor) --P->Cursor;
    bool Handled = P->Depth < TSprite::MaxPassDepth && Out->FHandled[P->Depth] == P->Id;
    // The pass still owes a turn to a sprite that existed when it began and is not yet handled, so
    // RunPass walks again.
    if (!Handled && Out->FSerial < P->FirstNewSerial) P->Reordered = true;
  }
  return Out;
}

void TSpriteEngine::RemoveFromKillList(TSprite* Sprite) {
  // Freeing goes from the end, so the sprite is almost always the last entry.
  auto It = std::find(FKillList.rbegin(), FKillList.rend(), Sprite);
  if (It != FKillList.rend()) FKillList.erase(std::next(It).base());
}

void TSpriteEngine::ResortSprite(TSprite* Sprite, int32_t Z) {
  // Removal comes before FZ changes, since IndexOf searches by the Z the list was sorted with. The
  // serial is kept, so passes do not take the sprite for a new one.
  std::unique_ptr<TSprite> Own = Remove(Sprite);
  Sprite->FZ = Z;
  if (Own) InsertSorted(std::move(Own));
}

// Calls Handle on the sprites in list order or reversed, while the list may change. Example: in A,
// B, C, handling B moves C to the front; Remove sets Reordered, the cursor follows B to index 2
// and the first walk ends, then the second skips the stamped A and B and handles C.
template <class F>
void TSpriteEngine::RunPass(bool Backward, const TSprite* Skip, F&& Handle) {
  TPass P{FNextPassId++, FNextSerial, Backward ? Count() - 1 : 0, Backward, false,
          static_cast<int32_t>(FPasses.size())};
  // A pass nested MaxPassDepth deep or more has no stamp slot and walks once.
  const bool Stamped = P.Depth < TSprite::MaxPassDepth;
  FPasses.push_back(&P);
  // Unregisters the pass even when a handler throws; P dies with this call.
  struct TPop {
    std::vector<TPass*>& L;
    ~TPop() { L.pop_back(); }
  } Pop{FPasses};

  auto Walk = [&](bool NewOnesToo) {
    P.Cursor = Backward ? Count() - 1 : 0;
    while (Backward ? P.Cursor >= 0 : P.Cursor < Count()) {
      if (P.Cursor >= Count()) {
        P.Cursor = Count() - 1;
        continue;
      }
      TSprite* S = FSprites[static_cast<size_t>(P.Cursor)].get();
      bool Done = Stamped && S->FHandled[P.Depth] == P.Id;
      bool New = S->FSerial >= P.FirstNewSerial;
      if (S != Skip && !Done && (NewOnesToo || !New)) {
        // Stamped before the call, so a sprite that changes its own Z there counts as handled. The
        // walk does not touch S afterwards, as the handler may free it.
        if (Stamped) S->FHandled[P.Depth] = P.Id;
        Handle(*S);
      }
      Backward ? --P.Cursor : ++P.Cursor;
    }
  };
  Walk(true);
  // A sprite that changed place before the pass reached it is still owed its turn.
  while (Stamped && P.Reordered) {
    P.Reordered = false;
    Walk(false);
  }
}

void TSpriteEngine::MoveAll(float Seconds) {
  if (FGridCurrent) {  // a pass inside a move: the outer one keeps the grid
    RunPass(false, nullptr, [&](TSprite& S) {
      // Note reads S after its Move, so a move may Kill its sprite but must not free it.
      S.Move(Seconds);
      FGrid.Note(S);
    });
    return;
  }
  // The grid must hold current boxes before FGridCurrent lets queries skip this refresh.
  NoteAll();
  FGridCurrent = true;
  struct TDone {
    TSpriteEngine& E;
    ~TDone() {
      E.FGridCurrent = false;
      E.FMadeInPass.clear();
    }
  } Done{*this};
  // Only a sprite's own move changes its box while the pass runs, so noting it after its move
  // keeps the grid current.
  RunPass(false, nullptr, [&](TSprite& S) {
    S.Move(Seconds);
    FGrid.Note(S);
  });
}

void TSpriteEngine::NoteAll() {
  for (const auto& S : FSprites) FGrid.Note(*S);
}

void TSpriteEngine::SpritesInArea(const TRect& Area, std::vector<TSprite*>& Out, uint64_t CreatedBefore) {
  Out.clear();
  auto Wanted = [&](const TSprite* S) {
    return S->FListed && S->FSerial < CreatedBefore && RectsOverlap(Area, S->HitRect);
  };
  if (ScanEverySprite) {
    for (const auto& S : FSprites)
      if (Wanted(S.get())) Out.push_back(S.get());
    return;
  }
  if (!FGridCurrent) NoteAll();
  // The search yields candidates; Wanted then tests their hit boxes and serials.
  FGrid.Near(Area, FMadeInPass, Out);
  Out.erase(std::remove_if(Out.begin(), Out.end(), [&](const TSprite* S) { return !Wanted(S); }), Out.end());
  // Restores list order, where the latest insertion comes first among equal Z, so the result is
  // ordered like the full scan's.
  std::sort(Out.begin(), Out.end(), [](const TSprite* A, const TSprite* B) {
    return A->FZ != B->FZ ? A->FZ < B->FZ : A->FInsertion > B->FInsertion;
  });
}

void TSpriteEngine::DrawAll() {
  RunPass(false, nullptr, [](TSprite& S) { S.Draw(); });
}

void TSpriteEngine::CollideAll(TSprite* Self) {
  RunPass(true, Self, [Self](TSprite& S) { Self->CollideWith(S); });
}

// Runs until the queue is empty, so sprites killed by a destructor here are freed as well.
void TSpriteEngine::FreeKilled() {
  while (!FKillList.empty()) {
    TSprite* S = FKillList.back();
    std::unique_ptr<TSprite> Own = Remove(S);
    if (Own) {
      FGrid.Forget(*Own);
      auto It = std::find(FMadeInPass.begin(), FMadeInPass.end(), Own.get());
      if (It != FMadeInPass.end()) FMadeInPass.erase(It);
    }
    // The destructor takes it off the kill list; a sprite the engine does not hold just leaves it.
    if (Own)
      Own.reset();
    else
      FKillList.pop_back();
  }
}

// ---------------------------------------------------------------------------------------------
// Sprite

TSprite::TSprite(TSpriteEngine& Engine) : FEngine(&Engine) {}

TSprite::~TSprite() {
  if (!FEngine->FFreeing) FEngine->RemoveFromKillList(this);
}

void TSprite::SetZ(int32_t Value) {
  if (Value == FZ) return;
  if (FListed)
    FEngine->ResortSprite(this, Value);
  else
    FZ = Value;
}

// Copies look, place and hit data, while engine and serial stay. The image caches need no copy, as
// LookUp checks them against the name.
void TSprite::Assign(const TSprite& Source) {
  if (&Source == this) return;
  Name = Source.Name;
  X = Source.X;
  Y = Source.Y;
  QuadCorners = Source.QuadCorners;
  OffsetX = Source.OffsetX;
  OffsetY = Source.OffsetY;
  Visible = Source.Visible;
  BlendEffect = Source.BlendEffect;
  FlipH = Source.FlipH;
  FlipV = Source.FlipV;
  ScaleFromCentre = Source.ScaleFromCentre;
  CornerColors = Source.CornerColors;
  Red = Source.Red;
  Green = Source.Green;
  Blue = Source.Blue;
  Alpha = Source.Alpha;
  Collidable = Source.Collidable;
  Collided = Source.Collided;
  Angle = Source.Angle;
  ImageName = Source.ImageName;
  PatternIndex = Source.PatternIndex;
  ImageNumber = Source.ImageNumber;
  ScaleX = Source.ScaleX;
  ScaleY = Source.ScaleY;
  ExtraOffsetX = Source.ExtraOffsetX;
  ExtraOffsetY = Source.ExtraOffsetY;
  Active = Source.Active;
  RenderMode = Source.RenderMode;
  VisibleArea = Source.VisibleArea;
  HitCentreX = Source.HitCentreX;
  HitCentreY = Source.HitCentreY;
  HitRadius = Source.HitRadius;
  HitRect = Source.HitRect;
  HitQuad = Source.HitQuad;
  HitShape = Source.HitShape;
  ImageNaming = Source.ImageNaming;
  // Through SetZ so the list stays sorted; being killed is not copied (it would never be freed).
  SetZ(Source.FZ);
}

// This sprite's HitShape alone picks the test, so swapping the two can change the result.
bool TSprite::HitTest(const TSprite& Other) const {
  if (!Collidable || !Other.Collidable || FKilled || Other.FKilled) return false;
  switch (HitShape) {
    case hsCircle: {
      double R = static_cast<double>(HitRadius) + Other.HitRadius;
      double DX = static_cast<double>(HitCentreX) - Other.HitCentreX;
      double DY = static_cast<double>(HitCentreY) - Other.HitCentreY;
      // Touching is no hit: radii 3 and 2 with offsets 3 and 4 give 25 > 25, which is false.
      return R * R > DX * DX + DY * DY;
    }
    case hsRect:
      return RectsOverlap(HitRect, Other.HitRect);
    case hsQuad:
      return QuadCornerInQuad(HitQuad, Other.HitQuad);
    default:
      return false;
  }
}

// Collided holds the latest test, so after CollideAll it tells of the last sprite visited; HitBy
// is what reports each hit. A sprite killed in HitBy fails the tests that follow.
void TSprite::CollideWith(TSprite& Other) {
  Collided = false;
  Collided = HitTest(Other);
  if (Collided) {
    HitBy(Other);
    Other.HitBy(*this);
  }
}

void TSprite::CollideWithAll() { FEngine->CollideAll(this); }

bool TSprite::Overlaps(TSprite& Other) {
  Collided = false;
  Collided = HitTest(Other);
  return Collided;
}

void TSprite::Kill() {
  // Prevents a second queue entry, which would outlive the sprite because its destructor takes out
  // one.
  if (FKilled) return;
  FKilled = true;
  FEngine->AddToKillList(this);
}

// Kept spares repeated name searches. A failed search is kept too, until the list's generation or
// the sprite's naming changes. For inNumbered, name "fire" with number 3 looks for "fire3".
TGfxImage* TSprite::LookUp(TImageLookup& Kept, uint8_t Naming) const {
  const TGfxImages* List = FEngine->Images;
  if (List == nullptr) return nullptr;
  // Generations are unique over all lists: an equal one is this list as it was.
  if (Kept.Generation == List->Generation() && Kept.Naming == Naming &&
      (Naming != inNumbered || Kept.Number == ImageNumber) && Kept.Name == ImageName)
    return Kept.Image;
  TGfxImage* Found = nullptr;
  switch (Naming) {
    case inPlain:
      Found = List->FindImage(ImageName);
      break;
    case inNumbered:
      Found = List->FindImage(ImageName + std::to_string(ImageNumber));
      break;
    default:
      break;
  }
  Kept = {List->Generation(), ImageName, ImageNumber, Naming, Found};
  return Found;
}

TGfxImage* TSprite::FindImage() const { return LookUp(FDrawImage, ImageNaming); }

int32_t TSprite::ImageWidth() const {
  // Size has its own cache, since sharing one with numbered drawing would make the two replace
  // each other's entry.
  const TGfxImage* I = LookUp(FSizeImage, inPlain);
  return I ? I->PatternSize().X : 0;
}

int32_t TSprite::ImageHeight() const {
  const TGfxImage* I = LookUp(FSizeImage, inPlain);
  return I ? I->PatternSize().Y : 0;
}

void TSprite::Draw() {
  if (!Visible) return;
  TGfxImage* Img = FindImage();
  TGfxCanvas* Canvas = FEngine->Canvas;
  if (Img == nullptr || Canvas == nullptr) return;

  const double PW = Img->PatternSize().X, PH = Img->PatternSize().Y;
  const double VX = FEngine->ViewX, VY = FEngine->ViewY;
  const TRect& A = VisibleArea;
  const double SX = X, SY = Y;
  const double OX = double(OffsetX) + ExtraOffsetX, OY = double(OffsetY) + ExtraOffsetY;
  const uint8_t R = uint8_t(Red), G = uint8_t(Green), B = uint8_t(Blue), Al = uint8_t(Alpha);

  // With view and Left at 0, a 32-wide pattern at X = -31 passes and at -32 does not.
  bool Plain = SX + PW > A.Left + VX && SX < A.Right + VX && SY + PH > A.Top + VY && SY < A.Bottom + VY;
  if (RenderMode != rmZoomed && Plain) {
    const float DX = float(TruncSat(SX + OX - VX)), DY = float(TruncSat(SY + OY - VY));
    auto Corner = [&](int i) {
      // Corners are world positions themselves; in the quad modes X and Y serve the visibility
      // test alone.
      return Vec2(TruncSat(double(QuadCorners.P[i].X) + OX - VX), TruncSat(double(QuadCorners.P[i].Y) + OY - VY));
    };
    auto Shifted = [&]() {
      TQuad Q;
      for (int i = 0; i < 4; ++i) Q.P[i] = Corner(i);
      return Q;
    };
    switch (RenderMode) {
      case rmPlain:
        Canvas->DrawImageScaled(Img, PatternIndex, DX, DY, ScaleX, ScaleY, ScaleFromCentre, FlipH, FlipV, R, G, B,
                                Al, BlendEffect);
        break;
      case rmRotated:
        Canvas->DrawImageRotatedScaled(Img, PatternIndex, DX, DY, Angle, ScaleX, ScaleY, FlipH, FlipV,
                                       CornerColorsRGBA(Red, Green, Blue, Alpha), BlendEffect);
        break;
      case rmCornerColors:
        Canvas->DrawImageScaledColours(Img, PatternIndex, DX, DY, ScaleX, ScaleY, ScaleFromCentre, FlipH, FlipV,
                                       CornerColors, BlendEffect);
        break;
      case rmFreeQuad:
        Canvas->DrawImageOnQuad(Img, PatternIndex, Shifted(), FlipH, FlipV, CornerColorsRGBA(Red, Green, Blue, Alpha),
                                BlendEffect);
        break;
      case rmFreeQuadCornerColors:
        Canvas->DrawImageOnQuad(Img, PatternIndex, Shifted(), FlipH, FlipV, CornerColors, BlendEffect);
        break;
      default:
        break;
    }
    return;
  }

  // Reached by rmZoomed and by sprites that failed the first test; at zoom 1 both tests agree, so
  // the latter end here.
  const double ZX = FEngine->ZoomX, ZY = FEngine->ZoomY;
  bool Zoomed = (PW + SX) * ZX > A.Left + VX && SX * ZX < A.Right + VX && (PH + SY) * ZY > A.Top + VY &&
                SY * ZY < A.Bottom + VY;
  if (!Zoomed) return;
  // Zoom applies before the view is subtracted: X 10, no offset, zoom 2 and view 5 give 15.
  Canvas->DrawImageScaled(Img, PatternIndex, float(TruncSat((SX + OX) * ZX - VX)), float(TruncSat((SY + OY) * ZY - VY)),
                          double(ScaleX) * ZX, double(ScaleY) * ZY, false, FlipH, FlipV, R, G, B, Al, BlendEffect);
}
