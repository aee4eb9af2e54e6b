// Message boxes over SDL, and SDL's clipboard text.
#pragma once

#include "platform/Services.h"

// Shows the box when a display is there; the text always goes to stderr too.
class SdlMessageBox : public IMessageBox {
 public:
  void Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) override;
};

class SdlClipboard : public IClipboard {
 public:
  std::string GetText() override;  // empty when there is none
};
