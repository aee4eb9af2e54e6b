// The walk the image and font lists share: every record of one type in table order, offered to
// the list's load event (which may reject or rename it), loaded until the first failure.
#pragma once

#include <cstdint>
#include <string>

#include "assets/AssetDb.h"
#include "platform/GfxTexture.h"

// Load(Key, Name, Quality, AlphaLevel) returns false to stop the walk with false.
template <class TSender, class TEvent, class TLoad>
bool LoadRecordsOfType(TAssetDb& Archive, int32_t Type, TSender* Sender, const TEvent& Event, TLoad&& Load) {
  if (!Archive.Update()) return false;
  // Each record read re-reads the table: entries are looked at by index and copied, never held.
  for (int32_t i = 0; i < Archive.RecordCount(); ++i) {
    if (Archive.RecordType(i) != Type) continue;
    const std::string key = Archive.RecordKey(i);
    bool accept = true;
    std::string name = key;
    TGfxQuality quality = TGfxQuality::aqHigh;
    TAlphaLevel alpha = TAlphaLevel::alFull;
    if (Event) Event(Sender, key, Sender->Count(), accept, name, quality, alpha);
    if (accept && !Load(key, name, quality, alpha)) return false;
  }
  return true;
}
