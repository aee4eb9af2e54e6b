// A canvas that draws nothing and keeps every primitive call, in order, for tests to inspect.
// It needs no device (pass nullptr); clipping behaves as on the real canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/GfxCanvas.h"

enum class TDrawKind : uint8_t {
  dkPoint,
  dkLine,
  dkLineFromPoints,
  dkFillQuad,
  dkFillTriangle,
  dkOutlineQuad,
  dkTexturedQuad,
  dkCircle,
  dkDisc,
  dkDiscGradient,
};

struct TDrawCall {
  TDrawKind Kind = TDrawKind::dkPoint;
  TQuad Quad;              // corners (points, line ends and triangle corners fill the first ones)
  TCornerColors Colors;    // per corner; one-colour calls repeat it
  TDrawEffect Effect = 0;
  const TDXMultiTexture* Image = nullptr;
  TPatternRef Ref;
  float Radius = 0.0f;     // circles and discs; the centre is Quad.P[0]
  TRect Clip;              // the clipping in force at the call
};

class RecordingCanvas : public TGfxCanvas {
 public:
  explicit RecordingCanvas(TGfxDevice* Device = nullptr) : TGfxCanvas(Device) {}

  std::vector<TDrawCall> Calls;
  int FlushCount = 0;
  std::vector<TRect> ClipHistory;  // every SetClipping argument

  void Clear() {
    Calls.clear();
    FlushCount = 0;
    ClipHistory.clear();
  }
  // Calls of one kind only.
  std::vector<TDrawCall> OfKind(TDrawKind Kind) const;

  void SetClipping(const TRect& R) override;
  void DrawPoint(float X, float Y, TColorWord Color, TDrawEffect Effect) override;
  void DrawLine(const TVec2& A, const TVec2& B, TColorWord Color, TDrawEffect Effect) override;
  void DrawLineFromPoints(const TVec2& A, const TVec2& B, TColorWord ColorA, TColorWord ColorB,
                          TDrawEffect Effect) override;
  void FillQuadColours(const TQuad& Q, const TCornerColors& Colors, TDrawEffect Effect) override;
  void FillTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TColorWord CA, TColorWord CB, TColorWord CC,
                    TDrawEffect Effect) override;
  void OutlineQuad(const TQuad& Q, TColorWord Color, TDrawEffect Effect) override;
  void DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad& Q, TDrawEffect Effect, const TPatternRef& Ref,
                        const TCornerColors& Colors) override;
  void DrawCircle(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) override;
  void FillDisc(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) override;
  void FillDiscGradient(const TVec2& C, float Radius, const TCornerColors& Colors, TDrawEffect Effect) override;
  void Flush() override { ++FlushCount; }

 private:
  TDrawCall& Add(TDrawKind Kind, TDrawEffect Effect);
};
