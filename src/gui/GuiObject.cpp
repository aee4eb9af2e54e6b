/*
 * Finds properties by name in the class's table and hands their numeric ids to virtual getters and
 * setters, which lets a stream of named values fill an object of any derived class. ReadProperties
 * reads fills and fonts straight into the object through pointers, while other kinds arrive as
 * text that SetProperty converts.
 */
#include "gui/GuiObject.h"

#include "assets/AssetDb.h"
#include "gui/GuiScreenStream.h"

int32_t TGuiClassInfo::AddProperty(std::string Name, uint8_t Kind, int32_t Id, std::string Description) {
  Properties.push_back(TPropertyRec{std::move(Name), std::move(Description), Kind, Id});
  return static_cast<int32_t>(Properties.size()) - 1;
}

const TGuiClassInfo& TGuiObject::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiObject>();
  return Info;
}

void TGuiObject::RegisterProperties(TGuiClassInfo& Info) {
  Info.TypeName = "TGuiObject";
  Info.TypeDescription = "Unknown TGuiObject-compliant";
}

// These end the chain of default branches: an id that no class handles reads as 0, has no fill or
// font, and is ignored when written.
TGuiValue TGuiObject::GetProperty(int32_t) const { return TGuiValue(int32_t{0}); }
void TGuiObject::SetProperty(int32_t, const TGuiValue&) {}
TGuiFill* TGuiObject::GetFillProperty(int32_t) { return nullptr; }
void TGuiObject::SetFillProperty(int32_t, const TGuiFill&) {}
TGuiFont* TGuiObject::GetFontProperty(int32_t) { return nullptr; }
void TGuiObject::SetFontProperty(int32_t, const TGuiFont&) {}

// Since base classes register first, a name that a derived class adds again still finds the base's
// entry.
int32_t TGuiObject::IndexOfProperty(std::string_view Name) const {
  const auto& P = Properties();
  for (size_t I = 0; I < P.size(); ++I)
    if (SameTextAscii(P[I].Name, Name)) return static_cast<int32_t>(I);
  return -1;
}

void TGuiObject::SetPropertyByName(std::string_view Name, const TGuiValue& Value) {
  const int32_t I = IndexOfProperty(Name);
  if (I >= 0) SetProperty(Properties()[static_cast<size_t>(I)].Id, Value);
}

TGuiFill* TGuiObject::GetFillByName(std::string_view Name) {
  const int32_t I = IndexOfProperty(Name);
  return I < 0 ? nullptr : GetFillProperty(Properties()[static_cast<size_t>(I)].Id);
}

TGuiFont* TGuiObject::GetFontByName(std::string_view Name) {
  const int32_t I = IndexOfProperty(Name);
  return I < 0 ? nullptr : GetFontProperty(Properties()[static_cast<size_t>(I)].Id);
}

void TGuiObject::ReadProperties(TStream& S) {
  const int32_t Count = GuiReadInt32(S);
  for (int32_t I = 0; I < Count; ++I) {
    const std::string Name = GuiReadString(S);
    const uint8_t Kind = GuiReadByte(S);
    // The kind in the stream, not the one in the table, decides how the value is read.
    if (Kind == pkFill) {
      TGuiFill* F = GetFillByName(Name);
      // Only the fill itself can read its value, so without one the next entry could not be
      // reached. A text is read whole even if its name is unknown.
      if (F == nullptr) throw EGuiReadError("\"" + Name + "\" is no fill of " + TypeName());
      if (!F->ReadFromStream(S)) throw EGuiReadError("fill value of \"" + Name + "\" cut short");
    } else if (Kind == pkFont) {
      TGuiFont* F = GetFontByName(Name);
      if (F == nullptr) throw EGuiReadError("\"" + Name + "\" is no font of " + TypeName());
      if (!F->ReadFromStream(S)) throw EGuiReadError("font value of \"" + Name + "\" cut short or not finite");
    } else {
      const std::string Text = GuiReadString(S);
      SetPropertyByName(Name, TGuiValue(Text));
    }
  }
}
