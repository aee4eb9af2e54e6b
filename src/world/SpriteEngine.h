// The sprite engine and the sprite: every object of the world and of the menus, kept in one list
// in ascending Z (the draw order), moved, drawn and hit-tested in passes, killed during a frame
// and freed in one batch at the start of the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/SpriteGrid.h"
#include "world/geometry/Geometry.h"

class TGfxCanvas;
class TGfxImage;
class TGfxImages;
class TSprite;

enum TRenderMode : int32_t {
  rmPlain = 0,
  rmRotated = 1,
  rmCornerColors = 2,
  rmFreeQuad = 3,
  rmFreeQuadCornerColors = 4,
  rmZoomed = 5,
};

enum THitShape : uint8_t { hsCircle = 0, hsRect = 1, hsQuad = 2 };

enum TImageNaming : uint8_t { inNumbered = 0, inPlain = 1 };

class TSpriteEngine {
 public:
  TSpriteEngine();
  ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  // Makes a sprite of type T (constructed with this engine first, then Args) and puts it into
  // the list by its Z, before the sprites of equal Z. The engine owns it; the pointer observes.
  template <class T, class... Args>
  T* Create(Args&&... A) {
    auto P = std::make_unique<T>(*this, std::forward<Args>(A)...);
    T* Raw = P.get();
    Adopt(std::move(P));
    return Raw;
  }

  void SetCanvas(TGfxCanvas* Value) { Canvas = Value; }
  int32_t Count() const { return static_cast<int32_t>(FSprites.size()); }
  // The sprite at that list position; nullptr outside 0..Count-1.
  TSprite* Items(int32_t Index) const;
  // Whether Sprite is still in the list (it has not been freed).
  bool Contains(const TSprite* Sprite) const;
  int32_t KillCount() const { return static_cast<int32_t>(FKillList.size()); }

  // One pass each. A sprite in the list when the pass starts is handled exactly once; one created
  // during the pass is handled in it when it lands after the sprite being handled.
  void MoveAll(float Seconds);
  void DrawAll();
  // Frees every killed sprite, the most recently killed first.
  void FreeKilled();

  // The sprites listed now whose hit box overlaps Area (as RectsOverlap has it), in list order;
  // with CreatedBefore (a NextSerial() taken earlier) only those that existed then. Whatever
  // their shape, collidable or not: callers test what they need. Found through the grid of hit
  // boxes, kept up to date around each move of a MoveAll pass and noted afresh otherwise.
  void SpritesInArea(const TRect& Area, std::vector<TSprite*>& Out, uint64_t CreatedBefore = UINT64_MAX);
  uint64_t NextSerial() const { return FNextSerial; }
  // SpritesInArea looks every sprite over instead: the plain walk the grid must agree with.
  bool ScanEverySprite = false;

  TGfxCanvas* Canvas = nullptr;
  TGfxImages* Images = nullptr;
  float ViewX = 0.0f, ViewY = 0.0f;
  float ZoomX = 1.0f, ZoomY = 1.0f;

 private:
  friend class TSprite;

  struct TPass {
    uint64_t Id;
    uint64_t FirstNewSerial;  // sprites with a serial from here on were created during the pass
    int32_t Cursor;
    bool Backward;
    bool Reordered;  // a sprite that existed at the start changed place
    int32_t Depth;
  };

  void Adopt(std::unique_ptr<TSprite> Sprite);
  void InsertSorted(std::unique_ptr<TSprite> Sprite);
  std::unique_ptr<TSprite> Remove(TSprite* Sprite);
  void AddToKillList(TSprite* Sprite) { FKillList.push_back(Sprite); }
  void RemoveFromKillList(TSprite* Sprite);
  void ResortSprite(TSprite* Sprite, int32_t Z);
  int32_t IndexOf(const TSprite* Sprite) const;
  // Runs Handle on each sprite of the pass in list order (or backwards).
  template <class F>
  void RunPass(bool Backward, const TSprite* Skip, F&& Handle);
  void CollideAll(TSprite* Self);
  void NoteAll();

  std::vector<std::unique_ptr<TSprite>> FSprites;
  std::vector<TSprite*> FKillList;
  std::vector<TPass*> FPasses;  // the passes running now, innermost last
  uint64_t FNextSerial = 1;
  uint64_t FNextPassId = 1;
  uint64_t FNextInsertion = 1;
  bool FFreeing = false;
  TSpriteGrid FGrid;
  // Inside a MoveAll pass the grid is current: each sprite is noted again as its move ends, and
  // the sprites made during the pass (their boxes set by whoever made them) are looked at apart.
  bool FGridCurrent = false;
  std::vector<TSprite*> FMadeInPass;
};

class TSprite {
 public:
  explicit TSprite(TSpriteEngine& Engine);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  virtual void SetName(const std::string& Text) { Name = Text; }
  virtual void SetRed(int32_t Value) { Red = Value; }
  virtual void SetGreen(int32_t Value) { Green = Value; }
  virtual void SetBlue(int32_t Value) { Blue = Value; }
  virtual void SetAlpha(int32_t Value) { Alpha = Value; }
  virtual void SetImageName(const std::string& Text) { ImageName = Text; }
  virtual void SetPatternIndex(int32_t Value) { PatternIndex = Value; }
  // A value above 5 becomes rmPlain; a negative one stays and draws nothing.
  virtual void SetRenderMode(int32_t Value) { RenderMode = Value > 5 ? rmPlain : Value; }
  virtual void SetX(float Value) { X = Value; }
  virtual void SetY(float Value) { Y = Value; }
  // A new Z re-sorts the sprite before the sprites that already have it.
  virtual void SetZ(int32_t Value);
  // Copies every field of Source but the engine, the Z (taken through SetZ) and the kill state.
  virtual void Assign(const TSprite& Source);
  virtual void CollideWith(TSprite& Other);
  virtual void CollideWithAll();
  virtual bool Overlaps(TSprite& Other);
  virtual void Kill();
  virtual void HitBy(TSprite& Other) { (void)Other; }
  virtual void Move(float Seconds) { (void)Seconds; }
  virtual void Draw();

  // Pattern size of the image named ImageName; 0 without that image.
  int32_t ImageWidth() const;
  int32_t ImageHeight() const;
  // The image Draw uses (by ImageNaming), or nullptr. Looked up by name once, then kept until the
  // image name, number or naming, the engine's image list or that list's contents change.
  TGfxImage* FindImage() const;

  TSpriteEngine& Engine() const { return *FEngine; }
  int32_t Z() const { return FZ; }
  bool Killed() const { return FKilled; }

  std::string Name;
  float X = 200.0f, Y = 200.0f;
  TQuad QuadCorners = QuadFromBounds(0, 0, 10, 10);
  float OffsetX = 0.0f, OffsetY = 0.0f;
  bool Visible = true;
  TDrawEffect BlendEffect = 1284;
  bool FlipH = false, FlipV = false;
  bool ScaleFromCentre = true;
  TCornerColors CornerColors = CornerColorsOf(0xFFFFFFFFu);
  int32_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
  bool Collidable = false;
  bool Collided = false;
  float Angle = 0.0f;
  std::string ImageName;
  int32_t PatternIndex = 0;
  int32_t ImageNumber = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  float ExtraOffsetX = 0.0f, ExtraOffsetY = 0.0f;
  bool Active = true;
  int32_t RenderMode = rmPlain;
  TRect VisibleArea{-100, -100, 4400, 3300};
  float HitCentreX = 0.0f, HitCentreY = 0.0f;
  int32_t HitRadius = 0;
  TRect HitRect;
  TQuad HitQuad;
  uint8_t HitShape = hsCircle;
  uint8_t ImageNaming = inPlain;

 private:
  friend class TSpriteEngine;
  friend class TSpriteGrid;
  // What an image was found by, and what was found (nullptr when nothing was).
  struct TImageLookup {
    uint64_t Generation = 0;  // of the list it was found in; 0 is no list's
    std::string Name;
    int32_t Number = 0;
    uint8_t Naming = 0xFF;  // none yet
    TGfxImage* Image = nullptr;
  };

  bool HitTest(const TSprite& Other) const;
  TGfxImage* LookUp(TImageLookup& Kept, uint8_t Naming) const;

  mutable TImageLookup FDrawImage;  // by ImageNaming
  mutable TImageLookup FSizeImage;  // by ImageName alone
  TSpriteEngine* FEngine;
  int32_t FZ = 0;
  bool FKilled = false;
  bool FListed = false;
  uint64_t FSerial = 0;
  uint64_t FInsertion = 0;  // when it last entered the list: among equal Z the later comes first
  // The grid's notes: the box it is filed under.
  bool FNoted = false;
  TRect FNotedRect;
  uint64_t FSeenBySearch = 0;
  static constexpr int MaxPassDepth = 4;
  uint64_t FHandled[MaxPassDepth] = {0, 0, 0, 0};
};
