// The effect templates and the running effects of the program: effects are spawned by template
// name at a point, updated every frame, and freed once they no longer emit and have no particle.
// Whoever keeps an effect keeps a TParticleHandle, which reports the effect gone once freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/ParticleSystem.h"

class TAssetDb;
class TGfxCanvas;
class TGfxImage;

class TParticleHandle {
 public:
  TParticleHandle() = default;
  // The system while the manager still runs it; nullptr once it was freed (or for no system).
  TXParticleSystem* Get() const { return FRef.expired() ? nullptr : FSystem; }
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  void Reset() { *this = TParticleHandle(); }

 private:
  friend class TXParticleManager;
  explicit TParticleHandle(const std::shared_ptr<TXParticleSystem>& S) : FRef(S), FSystem(S.get()) {}
  std::weak_ptr<TXParticleSystem> FRef;
  TXParticleSystem* FSystem = nullptr;
};

class TXParticleManager {
 public:
  static constexpr int32_t MaxSystems = 100;
  static constexpr int32_t SystemCapacity = 5000;

  TXParticleManager() = default;
  ~TXParticleManager() { Clear(); }
  TXParticleManager(const TXParticleManager&) = delete;
  TXParticleManager& operator=(const TXParticleManager&) = delete;

  // Every record whose key ends in exactly ".pss", in table order; returns how many.
  int32_t LoadTemplates(TAssetDb& Archive);
  // An unreadable record still gives a template, an all-zero one. Returns its index.
  int32_t LoadTemplate(TAssetDb& Archive, const std::string& Key);
  int32_t AddTemplate(const TParticleSettings& Settings, std::string_view Name);
  // Lowest index whose name equals Name ignoring A-Z case; -1 when none.
  int32_t IndexOfTemplate(std::string_view Name) const;
  int32_t TemplateCount() const { return static_cast<int32_t>(FTemplates.size()); }
  const TParticleSettings& Template(int32_t Index) const { return FTemplates[static_cast<size_t>(Index)]; }
  const std::string& TemplateName(int32_t Index) const { return FTemplateNames[static_cast<size_t>(Index)]; }

  // An emitting system placed at Position, or an empty handle (unknown name, or 100 running).
  TParticleHandle Spawn(std::string_view Name, const TVec2& Position);
  TParticleHandle SpawnByIndex(int32_t Index, const TVec2& Position);
  TParticleHandle SpawnFromSettings(const TParticleSettings& Settings, const TGfxImage* AnImage, const TVec2& Position);

  // Updates every running system once; finished ones are freed at once (the last takes the slot).
  void Update(float Seconds);
  // Draws every running system in index order but those named "dontpaint" (their owner draws them).
  void DrawSystems(TGfxCanvas* ToCanvas) const;

  int32_t Count() const { return static_cast<int32_t>(FSystems.size()); }
  // The running system at Index (observing), or nullptr.
  TXParticleSystem* Items(int32_t Index) const;
  TParticleHandle Handle(int32_t Index) const;

  // Frees every running system and forgets every template with its name.
  void Clear();

  TGfxCanvas* Canvas = nullptr;
  const TGfxImage* Image = nullptr;

 private:
  std::vector<std::shared_ptr<TXParticleSystem>> FSystems;
  std::vector<TParticleSettings> FTemplates;
  std::vector<std::string> FTemplateNames;
};

// The program's manager (owned by the main window, which sets this while it lives).
extern TXParticleManager* ParticleManager;
