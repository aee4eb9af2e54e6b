// SDL's clipboard text.
#pragma once

#include "platform/Services.h"

class SdlClipboard : public IClipboard {
 public:
  std::string GetText() override;  // empty when there is none
};
