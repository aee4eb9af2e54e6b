// Arbitrary bytes as an archive file, read as the game reads its archives at start-up (its
// images, then its fonts, then its particle templates) and then record by record, every key it
// lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/Stream.h"
#include "support/FuzzDevice.h"
#include "support/FuzzFile.h"
#include "world/ParticleManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string file = WriteFuzzFile("archive.kxq", Data, Size);
  TAssetDb db;
  db.SetFileName(file);
  db.SetOpenMode(TOpenModes::opReadOnly);
  {
    TGfxImages images(FuzzDevice());
    TGfxFonts fonts(FuzzDevice());
    if (images.LoadFromAssetDb(db)) fonts.LoadFromAssetDb(db);
    TXParticleManager particles;
    particles.LoadTemplates(db);
  }
  db.Update();
  // The record list may change under every read (each one re-reads the table): copy the keys.
  std::vector<std::string> keys;
  for (int32_t i = 0; i < db.RecordCount(); ++i) keys.push_back(db.RecordKey(i));
  for (const std::string& key : keys) {
    TMemoryStream m;
    db.ReadStream(key, m);
  }
  return 0;
}
