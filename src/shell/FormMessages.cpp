// The main window's messages: the desktop's box, or the game's own panel when there is none.
#include <cstdio>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "shell/Form1.h"
#include "shell/MessagePanel.h"

namespace {
const char* const kPanelFont = "font_buttons";
}

void TForm1::ShowMessage(TMessageKind Kind, const std::string& Caption, const std::string& Text) {
  if (Services.Messages && Services.Messages->Show(Kind, Caption, Text)) return;
  TGfxFont* Font = FDeviceOk && !FFinished ? Fonts->FindFont(kPanelFont) : nullptr;
  if (!Font || !Device->Initialized()) return;  // nothing to draw it with: stderr has it
  const TPoint HotSpot{CursorSprite ? static_cast<int32_t>(CursorSprite->HotSpotX) : 0,
                       CursorSprite ? static_cast<int32_t>(CursorSprite->HotSpotY) : 0};
  TMessagePanel Panel(Caption, Text, *Font, Images->FindImage("cursor"), HotSpot, ReadMouse ? ReadMouse() : TPoint{});
  while (!Panel.Answered() && !FFinished && !TerminationRequested()) {
    if (Panel.NeedsPaint()) {
      Device->Represent([&] { Panel.Draw(*MyCanvas); });
      Panel.Painted();
    }
    ModalWait(Panel);
  }
  // The frame as it was, until the next one is drawn; then what the window said meanwhile, after
  // any input older than it.
  Device->Represent();
  Panel.Held().ReplayInto(FEvents.Held());
  FEvents.ReplayHeld();
}
