/*
 * Fills the bundle with the SDL, curl and xdg-open implementations, each owned by its unique_ptr;
 * effects and songs do not load until the sound object's Init succeeds.
 */
#include "platform/Services.h"

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpener.h"
#include "platform/Sound.h"

TPlatformServices MakeDefaultServices() {
  TPlatformServices S;
  S.Clock = std::make_unique<SdlClock>();
  S.Sound = std::make_unique<SdlSound>();
  S.Http = std::make_unique<CurlHttpClient>();
  S.Shell = std::make_unique<XdgShellOpener>();
  S.Messages = std::make_unique<SdlMessageBox>();
  S.Clipboard = std::make_unique<SdlClipboard>();
  return S;
}
