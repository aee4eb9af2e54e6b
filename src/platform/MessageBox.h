// Message boxes over SDL.
#pragma once

#include "platform/Services.h"

// Shows the box when a display is there; the text always goes to stderr too.
class SdlMessageBox : public IMessageBox {
 public:
  void Show(TMessageKind Kind, const std::string& Caption, const std::string& Text) override;
};
