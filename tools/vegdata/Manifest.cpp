/*
 * Turns manifest text into a checked list of records, stopping with a TDataError at the first
 * fault. LoadManifest reads the file and hands the text to ParseManifest, which wraps each JSON
 * record in a TRecordReader and picks ReadImage, ReadFont or ReadRaw by the record's type. The
 * reader holds the record's index and line, so a failure found deep in a field check still names
 * its place. File names are resolved against the folders in TManifestPaths here, but the files
 * they name are not opened.
 */
#include "Manifest.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "DataError.h"
#include "JsonLines.h"
#include "ToolFiles.h"
#include "assets/AssetDb.h"

using nlohmann::json;

namespace {

// Every field a record kind may carry; anything else is a typo worth stopping for.
const std::set<std::string> ImageFields = {"key",     "type",     "source",   "size",  "visible",
                                           "pattern", "patterns", "texture",  "textures", "format"};
const std::set<std::string> FontFields = {"key",     "type",         "face",         "size",   "range",
                                          "spacing", "fill",         "outline",      "outlineColor",
                                          "textureWidth", "format"};
const std::set<std::string> RawFields = {"key", "type", "file"};

// Typed access to one JSON record. It keeps a reference to the record, so the parsed document must
// outlive the reader; ParseManifest holds both in the same call.
class TRecordReader {
 public:
  TRecordReader(const json& J, size_t Index, int Line) : FJ(J), FIndex(Index), FLine(Line) {}

  // Never returns, so callers need no return or else after it. The key is added only if it is
  // there and a string, because this also reports records whose key is missing or of the wrong
  // kind. The index counts from 0.
  [[noreturn]] void Fail(const std::string& What) const {
    std::string Who = "record " + std::to_string(FIndex);
    if (FJ.contains("key") && FJ["key"].is_string()) Who += " \"" + FJ["key"].get<std::string>() + "\"";
    throw TDataError(Who + ": " + What, FLine);
  }

  // Looks only for names outside the set. Whether a required field is present is left to the code
  // that reads it.
  void CheckFields(const std::set<std::string>& Allowed) const {
    for (auto It = FJ.begin(); It != FJ.end(); ++It)
      if (!Allowed.count(It.key())) Fail("unknown field \"" + It.key() + "\"");
  }

  bool Has(const char* Name) const { return FJ.contains(Name); }

  std::string String(const char* Name) const {
    if (!Has(Name)) Fail(std::string("missing field \"") + Name + "\"");
    if (!FJ[Name].is_string()) Fail(std::string("\"") + Name + "\" must be a string");
    return FJ[Name].get<std::string>();
  }

  // The default is returned without a range check, so a default outside Min..Max can mark an
  // absent field. With a default of 0 and a minimum of 1, a 0 in the result means the field was
  // left out, as a written 0 is refused.
  int32_t Int(const char* Name, int32_t Default, int32_t Min, int32_t Max) const {
    if (!Has(Name)) return Default;
    return IntValue(FJ[Name], Name, Min, Max);
  }

  // An absent field gives 0 x 0. A written one has both sides at least 1, so a zero side cannot
  // come from the manifest itself.
  TSize2 Size(const char* Name, int32_t Max) const {
    if (!Has(Name)) return {};
    const json& V = FJ[Name];
    if (!V.is_array() || V.size() != 2) Fail(std::string("\"") + Name + "\" must be [width, height]");
    return {IntValue(V[0], Name, 1, Max), IntValue(V[1], Name, 1, Max)};
  }

  uint32_t Color(const json& V, const char* Name) const {
    // "#RRGGBB" (opaque) or "#AARRGGBB", as ARGB.
    if (!V.is_string()) Fail(std::string("\"") + Name + "\" must be a colour text");
    std::string S = V.get<std::string>();
    uint32_t C = 0;
    bool Ok = S.size() >= 1 && S[0] == '#' && (S.size() == 7 || S.size() == 9);
    if (Ok) {
      // The parse must end exactly at the end of the text: for "#12345G" it succeeds but stops at
      // the G, and the pointer test refuses it.
      auto R = std::from_chars(S.data() + 1, S.data() + S.size(), C, 16);
      Ok = R.ec == std::errc() && R.ptr == S.data() + S.size();
    }
    if (!Ok) Fail(std::string("\"") + Name + "\" must be #RRGGBB or #AARRGGBB, not \"" + S + "\"");
    // Six digits leave the top byte zero, so full alpha is put in: "#102030" becomes 0xFF102030.
    // "#80102030" keeps its own alpha of 0x80.
    return S.size() == 7 ? (C | 0xFF000000u) : C;
  }

  // Call Has first: indexing a const JSON object with a missing name is undefined.
  const json& At(const char* Name) const { return FJ[Name]; }

 private:
  int32_t IntValue(const json& V, const char* Name, int32_t Min, int32_t Max) const {
    if (!V.is_number_integer()) Fail(std::string("\"") + Name + "\" must be an integer");
    // The range is tested in 64 bits before narrowing; 5000000000 is refused here rather than
    // being cut down to some other 32-bit number.
    int64_t I = V.get<int64_t>();
    if (I < Min || I > Max)
      Fail(std::string("\"") + Name + "\" must lie in " + std::to_string(Min) + ".." + std::to_string(Max));
    return static_cast<int32_t>(I);
  }

  const json& FJ;
  size_t FIndex;
  int FLine;
};

// Sources stay inside their folder: a manifest names files, not arbitrary paths.
std::filesystem::path Resolve(const TRecordReader& R, const std::filesystem::path& Dir, const std::string& Name) {
  std::filesystem::path P(Name);
  // Joining an absolute path to Dir would discard Dir altogether, so it has to be refused before
  // the join.
  if (Name.empty() || P.is_absolute()) R.Fail("file \"" + Name + "\" must be a relative path");
  // Compares whole path components: "a/../b.png" is refused, while "a..b.png" is an ordinary name.
  for (const auto& Part : P)
    if (Part == "..") R.Fail("file \"" + Name + "\" must not leave its folder");
  return Dir / P;
}

// The prefix selects the folder and is then cut off, so "gen:maps/a.bin" becomes maps/a.bin under
// GenDir. Image sources and raw files come through here; font faces go directly to Resolve, where
// the prefix has no meaning.
std::filesystem::path ResolveSource(const TRecordReader& R, const TManifestPaths& Paths, const std::string& Name) {
  const std::string Gen = "gen:";
  if (Name.compare(0, Gen.size(), Gen) == 0) {
    if (Paths.GenDir.empty()) R.Fail("\"" + Name + "\" needs a generated-data folder (--gen)");
    return Resolve(R, Paths.GenDir, Name.substr(Gen.size()));
  }
  return Resolve(R, Paths.SourceDir, Name);
}

// The largest side, in pixels, accepted for any size field and for a font's texture width.
const int32_t MaxSide = 8192;

// Fields left out stay 0 in the entry, to be filled in once the picture's size is known. Only each
// field's own range is checked here, not whether visible, pattern and texture fit together.
TImageEntry ReadImage(const TRecordReader& R, const TManifestPaths& Paths) {
  R.CheckFields(ImageFields);
  TImageEntry E;
  E.Source = ResolveSource(R, Paths, R.String("source"));
  std::string Ext = LowerAscii(E.Source.extension().string());
  if (Ext != ".svg" && Ext != ".png") R.Fail("source must be an .svg or .png file");
  E.RenderSize = R.Size("size", MaxSide);
  if (Ext == ".png" && R.Has("size")) R.Fail("\"size\" applies to SVG sources only");
  E.Visible = R.Size("visible", MaxSide);
  E.Pattern = R.Size("pattern", MaxSide);
  E.PatternCount = R.Int("patterns", 0, 1, 1 << 20);
  E.Texture = R.Size("texture", MaxSide);
  E.TextureCount = R.Int("textures", 0, 1, 4096);
  E.Format = R.Int("format", 5, 0, 10);
  return E;
}

TFontEntry ReadFont(const TRecordReader& R, const TManifestPaths& Paths) {
  R.CheckFields(FontFields);
  TFontEntry E;
  E.Face = Resolve(R, Paths.FontDir, R.String("face"));
  // The default 0 lies below the minimum of 4, so a 0 here can only mean that the field is
  // missing.
  E.PixelSize = R.Int("size", 0, 4, 256);
  if (E.PixelSize == 0) R.Fail("missing field \"size\"");
  if (R.Has("range")) {
    const auto& V = R.At("range");
    if (!V.is_array() || V.size() != 2 || !V[0].is_number_integer() || !V[1].is_number_integer())
      R.Fail("\"range\" must be [first, last]");
    int64_t A = V[0].get<int64_t>(), B = V[1].get<int64_t>();
    // These three tests together bound both ends. A range of [65, 90] passes and gives 26 glyphs;
    // [90, 65] fails, and equal ends give a single glyph.
    if (A < 0 || B > 255 || A > B) R.Fail("\"range\" must be 0 <= first <= last <= 255");
    E.First = static_cast<int32_t>(A);
    E.Last = static_cast<int32_t>(B);
  }
  E.GlyphSpacing = R.Int("spacing", 0, -64, 64);
  if (R.Has("fill")) {
    const auto& V = R.At("fill");
    // Two colours are the top and bottom of the fill. Any other value is read as one colour for
    // both, so an array of another length is refused by Color as not being a text.
    if (V.is_array() && V.size() == 2) {
      E.TopColor = R.Color(V[0], "fill");
      E.BottomColor = R.Color(V[1], "fill");
    } else {
      E.TopColor = E.BottomColor = R.Color(V, "fill");
    }
  }
  E.OutlineWidth = R.Int("outline", 0, 0, 8);
  if (R.Has("outlineColor")) E.OutlineColor = R.Color(R.At("outlineColor"), "outlineColor");
  E.TextureWidth = R.Int("textureWidth", 512, 16, MaxSide);
  E.Format = R.Int("format", 5, 0, 10);
  return E;
}

TRawEntry ReadRaw(const TRecordReader& R, const TManifestPaths& Paths, const std::string& Key) {
  R.CheckFields(RawFields);
  TRawEntry E;
  // ParseManifest calls this only when the type is an integer, so the default is never used.
  E.Type = R.Int("type", 0, 0, 65535);
  E.File = ResolveSource(R, Paths, R.String("file"));
  // The image and font lists take every record of their type; a template there would stop them.
  bool Template = Key.size() >= 4 && Key.compare(Key.size() - 4, 4, ".pss") == 0;
  if (Template && (E.Type == 1 || E.Type == 3)) R.Fail("a .pss record must not have type 1 or 3");
  return E;
}

}  // namespace

// Records keep the order they have in the text. Faults in the JSON syntax are reported with the
// parser's own position, since the line lookup is built only after parsing succeeds.
TManifest ParseManifest(const std::string& Text, const TManifestPaths& Paths) {
  json J;
  try {
    J = json::parse(Text);
  } catch (const json::parse_error& E) {
    // The parser's message gives the line and column.
    throw TDataError(std::string("not valid JSON: ") + E.what());
  }
  const TJsonLines Lines(Text);
  if (!J.is_object() || !J.contains("records") || !J["records"].is_array())
    throw TDataError("the manifest must be an object with a \"records\" array", Lines.LineOf("/records"));
  for (auto It = J.begin(); It != J.end(); ++It)
    if (It.key() != "records")
      throw TDataError("unknown top-level field \"" + It.key() + "\"", Lines.LineOf(JsonMember("", It.key())));

  TManifest M;
  std::set<std::string> Seen;
  const json& Records = J["records"];
  for (size_t I = 0; I < Records.size(); ++I) {
    const json& RJ = Records[I];
    const int Line = Lines.LineOf(JsonElement("/records", I));
    if (!RJ.is_object()) throw TDataError("record " + std::to_string(I) + ": must be an object", Line);
    TRecordReader R(RJ, I, Line);
    TManifestRecord Rec;
    Rec.Line = Line;
    Rec.Key = R.String("key");
    if (Rec.Key.empty()) R.Fail("the key must not be empty");
    // The game finds records by key ignoring case; a second one would never be read.
    if (!Seen.insert(LowerAscii(Rec.Key)).second) R.Fail("duplicate key (keys are compared ignoring case)");
    if (!R.Has("type")) R.Fail("missing field \"type\"");
    const json& T = R.At("type");
    if (T.is_string() && T.get<std::string>() == "image") {
      Rec.Entry = ReadImage(R, Paths);
    } else if (T.is_string() && T.get<std::string>() == "font") {
      Rec.Entry = ReadFont(R, Paths);
    } else if (T.is_number_integer()) {
      Rec.Entry = ReadRaw(R, Paths, Rec.Key);
    } else {
      R.Fail("\"type\" must be \"image\", \"font\" or a record type number");
    }
    M.Records.push_back(std::move(Rec));
  }
  return M;
}

// Both kinds of failure leave as TDataError. ParseManifest does not know which file its text came
// from, so its errors are caught and thrown again with the file's name in the text.
TManifest LoadManifest(const std::filesystem::path& File, const TManifestPaths& Paths) {
  std::string Text;
  try {
    Text = ReadSourceFile(File);
  } catch (const TToolFileError& E) {
    throw TDataError(E.what());
  }
  try {
    return ParseManifest(Text, Paths);
  } catch (const TDataError& E) {
    throw TDataError(DataErrorText(File.string(), E));
  }
}
