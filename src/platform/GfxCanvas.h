// The batched canvas: every drawing call of the game, in call order, with its blend code.
// Primitives are virtual so tests can record what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GfxDevice.h"
#include "world/geometry/Geometry.h"

class TDXMultiTexture;

class TGfxCanvas : public TGfxDeviceSubscriber {
 public:
  explicit TGfxCanvas(TGfxDevice* Device);
  ~TGfxCanvas() override;

  // Form settings without a visible contract here.
  bool AlphaTesting = false;
  int32_t VertexCache = 4096;
  bool Dithering = true;

  bool GetAntialias() const { return FAntialias; }
  virtual void SetAntialias(bool Value);

  // The clip rectangle; the full screen when none was set. An empty clip draws nothing.
  virtual TRect GetClipping() const;
  virtual void SetClipping(const TRect& R);

  virtual void DrawPoint(float X, float Y, TColorWord Color, TDrawEffect Effect);
  virtual void DrawLine(const TVec2& A, const TVec2& B, TColorWord Color, TDrawEffect Effect);
  virtual void DrawLineFromPoints(const TVec2& A, const TVec2& B, TColorWord ColorA, TColorWord ColorB,
                                  TDrawEffect Effect);
  virtual void FillQuadColours(const TQuad& Q, const TCornerColors& Colors, TDrawEffect Effect);
  virtual void FillTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TColorWord CA, TColorWord CB,
                            TColorWord CC, TDrawEffect Effect);
  // Covers Left..Right-1 x Top..Bottom-1 of the quad's bounds.
  virtual void OutlineQuad(const TQuad& Q, TColorWord Color, TDrawEffect Effect);
  // Draws nothing when the image refuses the pattern.
  virtual void DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad& Q, TDrawEffect Effect,
                                const TPatternRef& Ref, const TCornerColors& Colors);
  virtual void DrawCircle(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect);
  virtual void FillDisc(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect);
  virtual void FillDiscGradient(const TVec2& C, float Radius, const TCornerColors& Colors, TDrawEffect Effect);

  // Image helpers, all through DrawTexturedQuad on the pattern's drawn (visible) size.
  void DrawImage(const TDXMultiTexture* Image, float X, float Y, int32_t Pattern, TDrawEffect Effect);
  void DrawImageRotated(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double Angle,
                        double Scale, TColorWord Color, TDrawEffect Effect);
  void DrawImageScaled(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double ScaleX,
                       double ScaleY, bool Centred, bool FlipH, bool FlipV, uint8_t R, uint8_t G, uint8_t B,
                       uint8_t A, TDrawEffect Effect);
  void DrawImageScaledColours(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double ScaleX,
                              double ScaleY, bool Centred, bool FlipH, bool FlipV, const TCornerColors& Colors,
                              TDrawEffect Effect);
  void DrawImageRotatedScaled(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double Angle,
                              double ScaleX, double ScaleY, bool FlipH, bool FlipV, const TCornerColors& Colors,
                              TDrawEffect Effect);
  void DrawImageOnQuad(const TDXMultiTexture* Image, int32_t Pattern, const TQuad& Q, bool FlipH, bool FlipV,
                       const TCornerColors& Colors, TDrawEffect Effect);

  // Sends the batch to the renderer (the end-of-scene notice does this too).
  virtual void Flush();

  void HandleNotice(int32_t Code) override;

  // The screen size the canvas clips to (the device's, or 800 x 600 without one).
  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  // Renderer calls made by Flush so far (one per run of texture, blend mode and clip, and of
  // colour for rectangle fills).
  uint64_t GeometryCalls() const { return FGeometryCalls; }

  // Sends every draw as plain triangles, with none of the faster ways (rectangle fills for flat
  // upright rectangles, copies from the colour atlas for multi-colour ones): the drawing those
  // ways must match, for tests and benches.
  void SetPlainGeometry(bool Value);
  bool PlainGeometry() const { return FPlainGeometry; }

 private:
  struct TBatch;
  // The renderer's blend mode (an SDL_BlendMode) for Effect; refused codes become alpha blending.
  uint32_t ModeOf(TDrawEffect Effect);
  // Queues one textured (or untextured, Texture nullptr) run of triangles.
  void Queue(void* Texture, uint32_t Mode, const TVec2* P, const TColorWord* C, const TVec2* UV, int Count,
             const int* Indices, int IndexCount);
  // One quad, split on its 0-2 diagonal, by the cheapest way that draws the same pixels.
  void QueueQuad(void* Texture, TDrawEffect Effect, const TVec2* P, const TColorWord* C, const TVec2* UV);
  // An upright rectangle in one colour, as a rectangle fill.
  void QueueRect(const TVec2* P, TColorWord Colour, TDrawEffect Effect);
  // The quad's place in the colour atlas (UV: atlas coordinates of its corners); false when
  // the atlas cannot hold it.
  bool AtlasPlace(void* Texture, const TVec2* P, const TColorWord* C, const TVec2* SourceUV, TVec2* UV);
  // Flushes the batch when the next draw cannot join it, then makes the batch that draw's run.
  void StartRun(bool Rects, void* Texture, uint32_t Mode, TColorWord Colour, size_t Vertices);
  void FillSpan(float X0, float X1, float Y0, float Y1, TColorWord C0, TColorWord C1, TDrawEffect Effect);
  bool ClipEmpty() const;

  bool FAntialias = false;
  bool FClipSet = false;
  bool FPlainGeometry = false;
  TRect FClip;
  uint64_t FGeometryCalls = 0;
  std::unique_ptr<TBatch> FBatch;
};
