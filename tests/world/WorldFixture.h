// Shared helpers of the sprite-world tests: an image list of images with only a layout (no
// textures, no device) and a recording canvas.
#pragma once

#include <string>

#include "support/RecordingCanvas.h"
#include "assets/GfxImage.h"
#include "world/SpriteEngine.h"

// An image of Count patterns of PW x PH side by side in one texture, visible size the pattern.
inline TGfxImage* AddLayoutImage(TGfxImages& Images, const std::string& Name, int32_t PW, int32_t PH,
                                 int32_t Count) {
  TGfxImage* I = Images.Add();
  I->SetName(Name);
  I->SetSize(PW * Count, PH);
  I->SetImageSize(1, TPoint{PW, PH});
  I->SetImageSize(0, TPoint{PW, PH});
  I->ComputeLayout();
  return I;
}

struct WorldFixture {
  TGfxImages Images{nullptr};
  RecordingCanvas Canvas;
  TSpriteEngine Engine;

  WorldFixture() {
    InitCosTables();
    AddLayoutImage(Images, "ball", 32, 32, 4);
    Engine.Images = &Images;
    Engine.SetCanvas(&Canvas);
  }
  std::vector<TDrawCall> Quads() const { return Canvas.OfKind(TDrawKind::dkTexturedQuad); }
};
