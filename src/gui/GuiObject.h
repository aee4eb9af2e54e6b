// Objects that describe themselves by a table of named, typed properties with numeric ids, so
// the screen file can set them by name without knowing the widget classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/GuiTypes.h"
#include "gui/GuiValue.h"

class TStream;

enum TGuiPropertyKind : uint8_t {
  pkInteger = 0,
  pkString = 2,
  pkBoolean = 3,
  pkFill = 4,
  pkFont = 5,
  pkDrawFx = 6,
  pkAlignment = 7,
  pkColor = 8,
  pkStrings = 9,
  pkGlyphPosition = 10,
};

struct TPropertyRec {
  std::string Name;
  std::string Description;
  uint8_t Kind = pkInteger;
  int32_t Id = 0;
};

// One class's table and texts. Built once per class: every class appends to what the class it
// derives from registered, so a table lists the component's entries, then the control's, then
// the widget's own.
struct TGuiClassInfo {
  std::string TypeName = "TGuiObject";
  std::string TypeDescription = "Unknown TGuiObject-compliant";
  std::vector<TPropertyRec> Properties;

  // Appends one entry (a name may appear twice) and returns its index.
  int32_t AddProperty(std::string Name, uint8_t Kind, int32_t Id, std::string Description);
};

template <class T>
TGuiClassInfo GuiBuildClassInfo() {
  TGuiClassInfo Info;
  T::RegisterProperties(Info);
  return Info;
}

class TGuiObject {
 public:
  TGuiObject() = default;
  virtual ~TGuiObject() = default;
  TGuiObject(const TGuiObject&) = delete;
  TGuiObject& operator=(const TGuiObject&) = delete;

  // The table of the object's own (most derived) class.
  virtual const TGuiClassInfo& ClassInfo() const;
  static void RegisterProperties(TGuiClassInfo& Info);

  const std::vector<TPropertyRec>& Properties() const { return ClassInfo().Properties; }
  const std::string& TypeName() const { return ClassInfo().TypeName; }
  const std::string& TypeDescription() const { return ClassInfo().TypeDescription; }

  virtual TGuiValue GetProperty(int32_t Id) const;
  // Raises EGuiConvertError when the value does not convert; the field then keeps its value.
  virtual void SetProperty(int32_t Id, const TGuiValue& Value);
  virtual TGuiFill* GetFillProperty(int32_t Id);
  virtual void SetFillProperty(int32_t Id, const TGuiFill& Source);
  virtual TGuiFont* GetFontProperty(int32_t Id);
  virtual void SetFontProperty(int32_t Id, const TGuiFont& Source);

  // First entry whose name matches with A-Z lowered on both sides; -1 when none.
  int32_t IndexOfProperty(std::string_view Name) const;
  // An unknown name is ignored.
  void SetPropertyByName(std::string_view Name, const TGuiValue& Value);
  TGuiFill* GetFillByName(std::string_view Name);
  TGuiFont* GetFontByName(std::string_view Name);

  // Applies one property block of the screen file. Raises EGuiReadError or EGuiConvertError;
  // the entries applied before the failure stay applied.
  void ReadProperties(TStream& S);
};
