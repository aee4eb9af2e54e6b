/*
 * Keeps named particle templates and the running systems started from them. Templates come from
 * archive records or from AddTemplate. Spawn turns a name into an index and goes through
 * SpawnByIndex to SpawnFromSettings, which builds and starts the system; Update then advances the
 * systems and drops finished ones, and DrawSystems draws those that remain.
 */
#include "world/ParticleManager.h"

#include "assets/AssetDb.h"
#include "assets/LookupMisses.h"

TXParticleManager* ParticleManager = nullptr;

namespace {

// The extension as the archive keys are read: from the last "." after any "\" or ":".
std::string_view KeyExtension(std::string_view Key) {
  // Stopping at separators too keeps a dot in a folder name from counting: "a.b\c" has no
  // extension, "a\b.pss" has ".pss".
  size_t At = Key.find_last_of(".\\:");
  if (At == std::string_view::npos || Key[At] != '.') return {};
  return Key.substr(At);
}

}  // namespace

int32_t TXParticleManager::LoadTemplates(TAssetDb& Archive) {
  int32_t Loaded = 0;
  const int32_t N = Archive.RecordCount();
  for (int32_t i = 0; i < N; ++i) {
    std::string Key = Archive.RecordKey(i);
    if (KeyExtension(Key) != ".pss") continue;
    LoadTemplate(Archive, Key);
    ++Loaded;
  }
  return Loaded;
}

int32_t TXParticleManager::LoadTemplate(TAssetDb& Archive, const std::string& Key) {
  // A temporary system used just to read the settings; it is never started.
  TXParticleSystem Reader(0);
  Reader.LoadSettingsFromArchive(Archive, Key);
  return AddTemplate(Reader.Settings, Key);
}

int32_t TXParticleManager::AddTemplate(const TParticleSettings& Settings, std::string_view Name) {
  FTemplates.push_back(Settings);
  // The two vectors run in parallel, so both must grow together. Names are stored in lower case
  // because IndexOfTemplate lowers the name it looks for.
  FTemplateNames.push_back(LowerAscii(Name));
  return static_cast<int32_t>(FTemplates.size()) - 1;
}

// The first match wins: a later template of the same name can be reached by index only.
int32_t TXParticleManager::IndexOfTemplate(std::string_view Name) const {
  const std::string Want = LowerAscii(Name);
  for (size_t i = 0; i < FTemplateNames.size(); ++i)
    if (FTemplateNames[i] == Want) return static_cast<int32_t>(i);
  return -1;
}

TParticleHandle TXParticleManager::Spawn(std::string_view Name, const TVec2& Position) {
  int32_t Index = IndexOfTemplate(Name);
  if (Index < 0) {
    CountLookupMiss(TLookupKind::lkParticle, Name);
    return {};
  }
  return SpawnByIndex(Index, Position);
}

TParticleHandle TXParticleManager::SpawnByIndex(int32_t Index, const TVec2& Position) {
  if (Index < 0 || Index >= TemplateCount()) return {};
  return SpawnFromSettings(FTemplates[static_cast<size_t>(Index)], Image, Position);
}

TParticleHandle TXParticleManager::SpawnFromSettings(const TParticleSettings& Settings, const TGfxImage* AnImage,
                                                     const TVec2& Position) {
  // At the limit the request is dropped with an empty handle; no running system makes room.
  if (Count() >= MaxSystems) return {};
  auto S = std::make_shared<TXParticleSystem>(SystemCapacity);
  S->SetSettings(Settings);
  S->Image = AnImage;
  S->MoveTo(Position, false);
  S->Start();
  FSystems.push_back(S);
  return TParticleHandle(S);
}

// Removal swaps in the last system, so the order, and with it the drawing order and the indexes
// given to Items and Handle, can change with each call.
void TXParticleManager::Update(float Seconds) {
  size_t i = 0;
  while (i < FSystems.size()) {
    FSystems[i]->Update(Seconds);
    if (FSystems[i]->Finished()) {
      // The last one takes this slot and is updated next, in this same pass.
      if (i + 1 != FSystems.size()) FSystems[i] = std::move(FSystems.back());
      FSystems.pop_back();
    } else {
      ++i;
    }
  }
}

void TXParticleManager::DrawSystems(TGfxCanvas* ToCanvas) const {
  for (const auto& S : FSystems)
    if (S->Name != "dontpaint") S->Draw(ToCanvas, 0, 0);
}

TXParticleSystem* TXParticleManager::Items(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FSystems[static_cast<size_t>(Index)].get();
}

TParticleHandle TXParticleManager::Handle(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return TParticleHandle(FSystems[static_cast<size_t>(Index)]);
}

// Templates go as well as systems, so they must be loaded again before Spawn can find a name.
void TXParticleManager::Clear() {
  FSystems.clear();
  FTemplates.clear();
  FTemplateNames.clear();
}
