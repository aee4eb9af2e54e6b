/*
 * Compiles JSON screen descriptions into the byte stream that the game's GUI loads, and dumps a
 * live control tree back into the same JSON. When compiling, the controls of all sources are
 * joined into one list, which TWriter walks depth first. It sets each value on a real control of
 * the named class, so the GUI's own classes decide which properties exist and what they accept.
 * Dumping compares each control with a fresh one of its class and writes only the differences.
 * Fonts and images turn into indexes through TScreenNames, so its archives must be added before
 * either direction runs.
 */
#include "ScreenCompiler.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "assets/AssetDb.h"
#include "assets/Stream.h"
#include "gui/GuiControl.h"
#include "gui/GuiRegistry.h"
#include "gui/GuiScreenStream.h"

namespace {

// When a name occurs twice the first index wins, and -1 means not found. The dump relies on this
// to tell whether a name leads back to its index.
int32_t FirstMatch(const std::vector<std::string>& List, const std::string& Name) {
  for (size_t I = 0; I < List.size(); ++I)
    if (SameTextAscii(List[I], Name)) return static_cast<int32_t>(I);
  return -1;
}

std::string Decimal(int64_t V) { return std::to_string(V); }

// Gives the shortest text without an exponent that reads back as the same double, so 1e-3 becomes
// "0.001". A value needing more than 64 characters, such as 1e300, throws.
std::string RealText(double V) {
  char Buf[64];
  auto [Ptr, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::fixed);
  if (Ec != std::errc()) throw TScreenError("real number out of range");
  return std::string(Buf, Ptr);
}

std::string Hex32(uint32_t V) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "$%08X", V);
  return Buf;
}

uint32_t ParseHexDigits(const std::string& S, size_t From) {
  uint32_t V = 0;
  auto [Ptr, Ec] = std::from_chars(S.data() + From, S.data() + S.size(), V, 16);
  // All characters after From must be hex digits, and a value beyond 32 bits is an error too.
  if (Ec != std::errc() || Ptr != S.data() + S.size()) throw TScreenError("bad colour \"" + S + "\"");
  return V;
}

// A colour word: a number, "$AABBGGRR" as the canvas stores it, or "#RRGGBB" / "#AARRGGBB" as
// pictures write it (red and blue trade places).
uint32_t ColourOf(const TScreenJson& V) {
  // Only the low 32 bits are kept, so a colour written as a negative number works: -1 is
  // 0xFFFFFFFF.
  if (V.is_number_integer()) return static_cast<uint32_t>(V.get<int64_t>());
  if (!V.is_string()) throw TScreenError("a colour is a number or a text");
  const std::string S = V.get<std::string>();
  if (!S.empty() && S[0] == '#') {
    if (S.size() != 7 && S.size() != 9) throw TScreenError("bad colour \"" + S + "\"");
    uint32_t V32 = ParseHexDigits(S, 1);
    if (S.size() == 7) V32 |= 0xFF000000u;
    const uint32_t R = (V32 >> 16) & 0xFF, B = V32 & 0xFF;
    // Alpha and green stay in place while red and blue swap. "#FF8000" is 0xFFFF8000 with its
    // opaque alpha and returns as 0xFF0080FF.
    return (V32 & 0xFF00FF00u) | (B << 16) | R;
  }
  int64_t I = 0;
  if (!GuiParseInt64(S, I)) throw TScreenError("bad colour \"" + S + "\"");
  return static_cast<uint32_t>(I);
}

// Makes a misspelt key an error instead of a silently kept default. O must already be known to be
// an object, since the iterators of other JSON values have no key.
void ExpectKeys(const TScreenJson& O, std::initializer_list<const char*> Allowed, const char* What) {
  for (auto It = O.begin(); It != O.end(); ++It) {
    bool Known = false;
    for (const char* A : Allowed) Known = Known || It.key() == A;
    if (!Known) throw TScreenError(std::string("unknown key \"") + It.key() + "\" in " + What);
  }
}

// F arrives as the control's present fill, so keys left out keep their values. "colors" is applied
// after "color" and wins when both are given.
TGuiFill FillOf(const TScreenJson& V, TGuiFill F) {
  if (!V.is_object()) throw TScreenError("a fill is an object");
  ExpectKeys(V, {"color", "colors", "visible"}, "a fill");
  if (V.contains("color")) F.SetColor(ColourOf(V["color"]));
  if (V.contains("colors")) {
    const TScreenJson& C = V["colors"];
    if (!C.is_array() || C.size() != 4) throw TScreenError("\"colors\" lists four corners");
    for (size_t I = 0; I < 4; ++I) F.Colors[I] = ColourOf(C[I]);
  }
  if (V.contains("visible")) {
    const TScreenJson& Vis = V["visible"];
    if (Vis.is_boolean())
      F.Visible = Vis.get<bool>() ? 1 : 0;
    else if (Vis.is_number_integer() && Vis.get<int64_t>() >= 0 && Vis.get<int64_t>() <= 255)
      F.Visible = static_cast<uint8_t>(Vis.get<int64_t>());
    else
      throw TScreenError("\"visible\" is true, false or a byte");
  }
  return F;
}

// A list is combined into bits: ["bold", "shadow"] gives 1 | 4 = 5. The plain byte form is what
// the dump writes.
uint8_t EffectsOf(const TScreenJson& V) {
  if (V.is_number_integer() && V.get<int64_t>() >= 0 && V.get<int64_t>() <= 255) return static_cast<uint8_t>(V.get<int64_t>());
  if (!V.is_array()) throw TScreenError("\"effects\" is a byte or a list of bold, italic, shadow, emboss");
  uint8_t E = 0;
  for (const TScreenJson& N : V) {
    const std::string S = N.is_string() ? N.get<std::string>() : std::string();
    if (S == "bold") E |= 1;
    else if (S == "italic") E |= 2;
    else if (S == "shadow") E |= 4;
    else if (S == "emboss") E |= 8;
    else throw TScreenError("unknown font effect \"" + S + "\"");
  }
  return E;
}

double FiniteOf(const TScreenJson& V, const char* What) {
  if (!V.is_number() || !std::isfinite(V.get<double>())) throw TScreenError(std::string("\"") + What + "\" is a number");
  return V.get<double>();
}

// Starts from the control's present font and changes only what the source names. Later keys
// override earlier ones here, whatever their order in the JSON: "index" beats "font", and "color1"
// or "color2" beats the shared "color".
TGuiFont FontOf(const TScreenJson& V, TGuiFont F, const TScreenNames& Names) {
  if (!V.is_object()) throw TScreenError("a font is an object");
  ExpectKeys(V, {"font", "index", "color", "color1", "color2", "scale", "effects", "spacing"}, "a font");
  if (V.contains("font")) {
    const std::string N = V["font"].is_string() ? V["font"].get<std::string>() : std::string();
    F.FontIndex = Names.FontIndex(N);
    if (F.FontIndex < 0) throw TScreenError("no font \"" + N + "\" in the archives");
  }
  if (V.contains("index")) {
    if (!V["index"].is_number_integer()) throw TScreenError("\"index\" is an integer");
    const int64_t I = V["index"].get<int64_t>();
    if (I < INT32_MIN || I > INT32_MAX) throw TScreenError("\"index\" out of range");
    F.FontIndex = static_cast<int32_t>(I);
  }
  if (V.contains("color")) F.Color1 = F.Color2 = ColourOf(V["color"]);
  if (V.contains("color1")) F.Color1 = ColourOf(V["color1"]);
  if (V.contains("color2")) F.Color2 = ColourOf(V["color2"]);
  if (V.contains("scale")) F.Scale = FiniteOf(V["scale"], "scale");
  if (V.contains("effects")) F.Effects = EffectsOf(V["effects"]);
  if (V.contains("spacing")) F.Spacing = FiniteOf(V["spacing"], "spacing");
  return F;
}

// One control of a source, with the pointer to it there.
struct TNode {
  // Borrowed, like Source: both point into the caller's sources, which must stay alive and
  // unchanged until the writer is done.
  const TScreenJson* Json;
  const TScreenSource* Source;
  std::string Pointer;
};

// One writer serves a whole output: the bytes gather in one stream, and control names are compared
// across all the sources.
class TWriter {
 public:
  explicit TWriter(const TScreenNames& Names) : FNames(Names) {}

  // The count goes ahead of the controls, both for the top list and for the children of a control.
  void List(const std::vector<TNode>& Controls, int32_t Level, const std::string& Where) {
    Int(static_cast<int32_t>(Controls.size()));
    for (const TNode& C : Controls) Control(C, Level, Where);
  }
  // Moves the bytes out of the stream, so it is called once, after the last List.
  std::vector<uint8_t> Take() { return std::move(FOut.Data()); }

 private:
  void Int(int32_t V) { WriteStreamInteger(FOut, V); }
  void Str(const std::string& S) { WriteStreamString(FOut, S); }

  // The file and line of the value at Pointer in the node's source, then the complaint.
  [[noreturn]] static void Fail(const TNode& N, const std::string& Pointer, const std::string& What) {
    // Sources that came without a file name get the complaint alone, with no position in front.
    const std::string At = N.Source->File.empty() ? std::string() : JsonWhere(N.Source->File, N.Source->Lines, Pointer);
    throw TScreenError(At + What);
  }

  void Control(const TNode& N, int32_t Level, const std::string& Where) {
    const TScreenJson& C = *N.Json;
    if (!C.is_object()) Fail(N, N.Pointer, Where + ": a control is an object");
    try {
      ExpectKeys(C, {"class", "properties", "children"}, "a control");
    } catch (const TScreenError& E) {
      Fail(N, N.Pointer, Where + ": " + E.what());
    }
    if (!C.contains("class") || !C["class"].is_string()) Fail(N, N.Pointer, Where + ": a control needs a \"class\"");
    const std::string Class = C["class"].get<std::string>();
    const std::string ClassAt = JsonMember(N.Pointer, "class");
    // This instance lives only for this call. It supplies the property table and takes the values
    // as they are written, which is how bad ones are found.
    std::unique_ptr<TGuiControl> P = GuiClassRegistry.NewControl(Class);
    if (!P) Fail(N, ClassAt, Where + ": unknown control class \"" + Class + "\"");
    // Screens are level 1, and a control at exactly GuiMaxNesting is still accepted.
    if (Level > GuiMaxNesting) Fail(N, N.Pointer, Where + ": controls nested deeper than the game reads");
    std::string Here = Where + " > " + Class;
    // A control's record is its class, the property count, the properties, then the list of
    // children. An error later on throws past Take, so a half-written record never reaches the
    // caller.
    Str(Class);
    // Has to be a named object that lives as long as the method, since Props refers to it when the
    // source has no "properties".
    const TScreenJson Empty = TScreenJson::object();
    const TScreenJson& Props = C.contains("properties") ? C["properties"] : Empty;
    const std::string PropsAt = JsonMember(N.Pointer, "properties");
    if (!Props.is_object()) Fail(N, PropsAt, Here + ": \"properties\" is an object");
    // From here on messages show the control's name in place of its class, when it has one.
    if (Props.contains("Name") && Props["Name"].is_string()) Here = Where + " > " + Props["Name"].get<std::string>();
    // The count stays true because each Property call writes exactly one property or throws.
    Int(static_cast<int32_t>(Props.size()));
    for (auto It = Props.begin(); It != Props.end(); ++It) {
      try {
        Property(*P, It.key(), It.value());
      } catch (const TScreenError& E) {
        // Property knows neither the file nor the control, so its complaints get the line of the
        // property and the path of names here.
        Fail(N, JsonMember(PropsAt, It.key()), Here + ": property \"" + It.key() + "\": " + E.what());
      } catch (const EGuiConvertError& E) {
        Fail(N, JsonMember(PropsAt, It.key()), Here + ": property \"" + It.key() + "\": " + E.what());
      }
    }
    // Looks at the name the control holds after its properties were set. Names that differ only in
    // ASCII case clash, "Ok" with "OK", and controls without a name are exempt.
    if (!P->Name.empty() && !FSeen.insert(LowerAscii(P->Name)).second)
      Fail(N, JsonMember(PropsAt, "Name"), Here + ": a second control named \"" + P->Name + "\"");
    std::vector<TNode> Kids;
    const std::string KidsAt = JsonMember(N.Pointer, "children");
    if (C.contains("children")) {
      if (!C["children"].is_array()) Fail(N, KidsAt, Here + ": \"children\" is a list");
      size_t I = 0;
      for (const TScreenJson& K : C["children"]) Kids.push_back({&K, N.Source, JsonElement(KidsAt, I++)});
    }
    // The game reads every child of "spec1" as a button, whatever it says.
    if (P->Name == "spec1" && !Kids.empty()) Fail(N, KidsAt, Here + ": \"spec1\" takes no children");
    // Called for a control without children too: the zero count it writes is part of the record.
    List(Kids, Level + 1, Here);
  }

  void Property(TGuiControl& P, const std::string& Name, const TScreenJson& Value) {
    const int32_t I = P.IndexOfProperty(Name);
    if (I < 0) throw TScreenError(P.TypeName() + " has no such property");
    const TPropertyRec& R = P.Properties()[static_cast<size_t>(I)];
    // Writes the spelling of the class's property table, not the key as the source has it.
    Str(R.Name);
    // The kind precedes the value because the layout of what follows depends on it: a fill, a font
    // or a text.
    WriteStreamByte(FOut, R.Kind);
    if (R.Kind == pkFill) {
      TGuiFill* F = P.GetFillProperty(R.Id);
      *F = FillOf(Value, *F);
      // A fill is written whole, four corner colours and the visible byte, even when the source
      // names one key; the rest comes from the control.
      for (TColorWord C : F->Colors) WriteStreamLongword(FOut, C);
      WriteStreamByte(FOut, F->Visible);
    } else if (R.Kind == pkFont) {
      TGuiFont* F = P.GetFontProperty(R.Id);
      *F = FontOf(Value, *F, FNames);
      // Like a fill, a font goes out complete, and these writes must keep their order, since
      // nothing in the stream labels the fields.
      WriteStreamInteger(FOut, F->FontIndex);
      WriteStreamLongword(FOut, F->Color1);
      WriteStreamLongword(FOut, F->Color2);
      WriteStreamDouble(FOut, F->Scale);
      WriteStreamByte(FOut, F->Effects);
      WriteStreamDouble(FOut, F->Spacing);
    } else {
      const std::string Text = ScreenValueText(R.Kind, Value, FNames);
      // The game's own conversion decides what is valid.
      P.SetProperty(R.Id, TGuiValue(Text));
      // Written only after SetProperty accepted it, and as the source's text, not as the converted
      // value.
      Str(Text);
    }
  }

  const TScreenNames& FNames;
  TMemoryStream FOut;
  // Lower-cased names of all controls written so far, across every source.
  std::set<std::string> FSeen;
};

bool IsImageIndex(const std::string& Name) { return SameTextAscii(Name, "ImageIndex") || SameTextAscii(Name, "IconIndex"); }

TScreenJson FillJson(const TGuiFill& F) {
  TScreenJson J = TScreenJson::object();
  // Four equal corners shrink to the single "color" that FillOf also reads; otherwise all four are
  // listed.
  if (F.Colors[0] == F.Colors[1] && F.Colors[1] == F.Colors[2] && F.Colors[2] == F.Colors[3]) {
    J["color"] = Hex32(F.Colors[0]);
  } else {
    J["colors"] = TScreenJson::array();
    for (TColorWord C : F.Colors) J["colors"].push_back(Hex32(C));
  }
  // Only 0 and 1 may become a boolean. A byte such as 2 stays a number, or compiling the dump
  // would turn it into 1.
  if (F.Visible <= 1)
    J["visible"] = F.Visible != 0;
  else
    J["visible"] = F.Visible;
  return J;
}

TScreenJson FontJson(const TGuiFont& F, const TScreenNames& Names) {
  TScreenJson J = TScreenJson::object();
  // The name is used only if looking it up gives this index again. With fonts "a", "b", "A" the
  // index 2 would come back as 0, so it is dumped as a number.
  if (F.FontIndex >= 0 && static_cast<size_t>(F.FontIndex) < Names.Fonts.size() &&
      Names.FontIndex(Names.Fonts[static_cast<size_t>(F.FontIndex)]) == F.FontIndex)
    J["font"] = Names.Fonts[static_cast<size_t>(F.FontIndex)];
  else
    J["index"] = F.FontIndex;
  J["color1"] = Hex32(F.Color1);
  J["color2"] = Hex32(F.Color2);
  J["scale"] = F.Scale;
  J["effects"] = F.Effects;
  J["spacing"] = F.Spacing;
  return J;
}

TScreenJson ValueJson(const TPropertyRec& R, const TGuiValue& V, const TScreenNames& Names) {
  switch (R.Kind) {
    case pkBoolean: return V.AsBoolean();
    case pkDrawFx:
    // Written as "$" and eight hex digits, a form ColourOf reads back.
    case pkColor: return Hex32(V.AsUInt32());
    case pkString: return V.AsText();
    case pkStrings: {
      TScreenJson Lines = TScreenJson::array();
      const std::string S = V.AsText();
      size_t Start = 0;
      while (Start < S.size()) {
        size_t End = S.find_first_of("\r\n", Start);
        if (End == std::string::npos) End = S.size();
        Lines.push_back(S.substr(Start, End - Start));
        Start = End;
        // "\r\n", a lone "\r" and a lone "\n" each end one line, so "a\r\n\r\nb" gives "a", an
        // empty line and "b".
        if (Start < S.size() && S[Start] == '\r') ++Start;
        if (Start < S.size() && S[Start] == '\n') ++Start;
      }
      return Lines;
    }
    default:
      if (V.IsReal()) return V.AsReal();
      if (IsImageIndex(R.Name)) {
        const int32_t I = V.AsInt32();
        // Same round trip as for fonts: a duplicate image name that would lead to another index
        // stays a number.
        if (I >= 0 && static_cast<size_t>(I) < Names.Images.size() &&
            Names.ImageIndex(Names.Images[static_cast<size_t>(I)]) == I)
          return TScreenJson{{"image", Names.Images[static_cast<size_t>(I)]}};
      }
      return V.AsInt32();
  }
}

TScreenJson DumpControl(TGuiControl& C, const TScreenNames& Names) {
  TScreenJson J = TScreenJson::object();
  J["class"] = C.TypeName();
  // The yardstick for the dump: a property equal to that of a new control is left out. For a class
  // the registry cannot make, every property is written.
  std::unique_ptr<TGuiControl> Fresh = GuiClassRegistry.NewControl(C.TypeName());
  TScreenJson Props = TScreenJson::object();
  for (const TPropertyRec& R : C.Properties()) {
    // A property table may give a name more than once; after one has been written, later entries
    // under that name are skipped.
    if (Props.contains(R.Name)) continue;
    if (R.Kind == pkFill) {
      const TGuiFill* F = C.GetFillProperty(R.Id);
      const TGuiFill* D = Fresh ? Fresh->GetFillProperty(R.Id) : nullptr;
      if (F != nullptr && (D == nullptr || !(*F == *D))) Props[R.Name] = FillJson(*F);
    } else if (R.Kind == pkFont) {
      const TGuiFont* F = C.GetFontProperty(R.Id);
      const TGuiFont* D = Fresh ? Fresh->GetFontProperty(R.Id) : nullptr;
      if (F != nullptr && (D == nullptr || !(*F == *D))) Props[R.Name] = FontJson(*F, Names);
    } else {
      const TGuiValue V = C.GetProperty(R.Id);
      if (!Fresh || !(V == Fresh->GetProperty(R.Id))) Props[R.Name] = ValueJson(R, V, Names);
    }
  }
  J["properties"] = Props;
  // Children the class makes itself (a list box's scroll bar) are not in the file.
  const int32_t Own = Fresh ? Fresh->ChildCount() : 0;
  if (C.ChildCount() > Own) {
    J["children"] = TScreenJson::array();
    // The children made by the class are taken to come first: with one of those and three in all,
    // only indexes 1 and 2 are dumped.
    for (int32_t I = Own; I < C.ChildCount(); ++I) J["children"].push_back(DumpControl(*C.GetChild(I), Names));
  }
  return J;
}

}  // namespace

int32_t TScreenNames::FontIndex(const std::string& Name) const { return FirstMatch(Fonts, Name); }
int32_t TScreenNames::ImageIndex(const std::string& Name) const { return FirstMatch(Images, Name); }

// Appends to the lists, so an index counts across the archives in the order they were added,
// images and fonts separately. If the first holds 10 images, the next one's first image is 10, and
// another order changes the compiled numbers.
void TScreenNames::AddArchive(const std::string& FileName) {
  TAssetDb Db;
  Db.SetOpenMode(TOpenModes::opReadOnly);
  Db.SetFileName(FileName);
  if (!Db.Update()) throw TScreenError("cannot read archive \"" + FileName + "\"");
  for (const TRecordInfo& R : Db.Records()) {
    if (R.RecordType == rtImage) Images.push_back(R.Key);
    if (R.RecordType == rtFont) Fonts.push_back(R.Key);
  }
}

// Gives the text form in which every kind but fills and fonts is stored. It checks only the JSON
// type; whether the text suits the property is left to SetProperty in the writer.
std::string ScreenValueText(uint8_t Kind, const TScreenJson& Value, const TScreenNames& Names) {
  switch (Kind) {
    case pkBoolean:
      if (!Value.is_boolean()) throw TScreenError("expects true or false");
      return Value.get<bool>() ? "True" : "False";
    case pkDrawFx:
    // An unsigned decimal, kept positive by the 64-bit step: "#FF8000" becomes "4278223103".
    case pkColor: return Decimal(ColourOf(Value));
    case pkStrings:
      // Lines are joined without a break after the last, so ["a", "b"] is "a\r\nb". A plain text
      // is taken as it stands by the string case below.
      if (Value.is_array()) {
        std::string S;
        for (size_t I = 0; I < Value.size(); ++I) {
          if (!Value[I].is_string()) throw TScreenError("lines are texts");
          if (I > 0) S += "\r\n";
          S += Value[I].get<std::string>();
        }
        return S;
      }
      [[fallthrough]];
    case pkString:
      if (Value.is_string()) return Value.get<std::string>();
      if (Value.is_number_integer()) return Decimal(Value.get<int64_t>());
      throw TScreenError("expects a text");
    default:
      if (Value.is_number_integer()) return Decimal(Value.get<int64_t>());
      if (Value.is_number_float()) return RealText(FiniteOf(Value, "value"));
      // Texts pass unchanged, for the control's own conversion to accept or refuse.
      if (Value.is_string()) return Value.get<std::string>();
      // The form ValueJson writes for images. With any further key beside "image" the object is
      // refused.
      if (Value.is_object() && Value.size() == 1 && Value.contains("image") && Value["image"].is_string()) {
        const int32_t I = Names.ImageIndex(Value["image"].get<std::string>());
        if (I < 0) throw TScreenError("no image \"" + Value["image"].get<std::string>() + "\" in the archives");
        return Decimal(I);
      }
      throw TScreenError("expects a number");
  }
}

std::vector<uint8_t> CompileScreenSources(const std::vector<TScreenSource>& Sources, const TScreenNames& Names) {
  std::vector<TNode> Screens;
  for (const TScreenSource& S : Sources) {
    if (S.Json.is_array()) {
      // Restarts for each source, because the pointers are looked up in that source's own text.
      size_t I = 0;
      for (const TScreenJson& C : S.Json) Screens.push_back({&C, &S, JsonElement("", I++)});
    } else {
      // A source that is not a list counts as one screen, and its pointer is the empty one, the
      // whole document.
      Screens.push_back({&S.Json, &S, ""});
    }
  }
  TWriter W(Names);
  W.List(Screens, 1, "screens");
  return W.Take();
}

std::vector<uint8_t> CompileScreens(const std::vector<TScreenJson>& Sources, const TScreenNames& Names) {
  std::vector<TScreenSource> Unnamed;
  // The copies in Unnamed last until the compilation returns, as the writer's nodes point into
  // them.
  for (const TScreenJson& J : Sources) Unnamed.push_back({"", J, TJsonLines()});
  return CompileScreenSources(Unnamed, Names);
}

TScreenSource ParseScreenSource(const std::string& File, const std::string& Text) {
  try {
    return {File, TScreenJson::parse(Text), TJsonLines(Text)};
  } catch (const nlohmann::json::exception& E) {
    // The parser's message gives the line and column.
    throw TScreenError(File + ": " + E.what());
  }
}

// Root itself is not written. Its children become the list that CompileScreenSources reads as
// screens.
TScreenJson DumpScreens(TGuiControl& Root, const TScreenNames& Names) {
  TScreenJson J = TScreenJson::array();
  for (int32_t I = 0; I < Root.ChildCount(); ++I) J.push_back(DumpControl(*Root.GetChild(I), Names));
  return J;
}

// Runs the game's own stream reader over compiled bytes and passes its verdict on; the controls
// end up under Root.
bool LoadScreenBytes(TGuiControl& Root, const std::vector<uint8_t>& Bytes) {
  TMemoryStream S(Bytes);
  return Root.LoadFromStream(S);
}
