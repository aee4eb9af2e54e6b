// Message boxes over SDL.
#pragma once

#include "platform/Services.h"

// SDL's box over the game window; the text always goes to stderr too.
class SdlMessageBox : public IMessageBox {
 public:
  // False when SDL could show no box (its own box needs the desktop's fonts or zenity).
  bool Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) override;
  void SetOwner(TGfxDevice* Device) override { FOwner = Device; }

 private:
  TGfxDevice* FOwner = nullptr;
};
