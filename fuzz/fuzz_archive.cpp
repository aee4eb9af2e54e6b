// Opens arbitrary bytes as an archive and reads every record it lists.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::string file = "/tmp/veg_fuzz_archive_" + std::to_string(getpid()) + ".kxq";
  {
    TFileStream f;
    if (!f.Open(file, TFileStream::TMode::fmCreate)) return 0;
    f.WriteExact(Data, Size);
    if (!f.Finish()) return 0;
  }
  TAssetDb db;
  db.SetFileName(file);
  db.SetOpenMode(TOpenModes::opReadOnly);
  db.Update();
  // The record list may change under every read (each one re-reads the table): copy the keys.
  std::vector<std::string> keys;
  for (int32_t i = 0; i < db.RecordCount() && i < 64; ++i) keys.push_back(db.RecordKey(i));
  for (const std::string& key : keys) {
    TMemoryStream m;
    db.ReadStream(key, m);
  }
  std::remove(file.c_str());
  return 0;
}
