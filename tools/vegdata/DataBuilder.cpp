/*
 * Turns a parsed manifest into an archive in stages: each record is rendered or read into bytes,
 * the records are packed into one archive in memory, and only then is the output written, followed
 * by the depfile if one was asked for. Failures travel as TDataError: the file helpers convert
 * TToolFileError to it, BuildRecords adds the record's key and line, and BuildArchive puts the
 * manifest's name in front. Listing and extraction go the other way, opening an archive read-only
 * and reading its records back through TAssetDb.
 */
#include "DataBuilder.h"

#include <ostream>
#include <sstream>
#include <span>

#include "DataError.h"
#include "FontRecord.h"
#include "ImageRecord.h"
#include "Raster.h"
#include "ToolFiles.h"
#include "assets/AssetDb.h"
#include "assets/Stream.h"

namespace {

// Joins several lambdas into one callable that picks the overload by argument type, so std::visit
// can have one handler per entry type. An entry type without a matching handler fails to compile.
template <class... T>
struct TOverload : T... {
  using T::operator()...;
};
template <class... T>
TOverload(T...) -> TOverload<T...>;

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& File) {
  try {
    const std::string Text = ReadSourceFile(File);
    return std::vector<uint8_t>(Text.begin(), Text.end());
  } catch (const TToolFileError& E) {
    // BuildRecords catches TDataError alone, so a read failure has to leave here as one to be
    // given its record's key and line.
    throw TDataError(E.what());
  }
}

// Through a temporary and a rename, so a failed build never leaves half an archive.
void WriteWholeFile(const std::filesystem::path& File, std::span<const uint8_t> Data) {
  try {
    WriteOutputFile(File, Data);
  } catch (const TToolFileError& E) {
    throw TDataError(E.what());
  }
}

// The row's own record, read at its own offset: a second key that differs only in case would
// find the first one's record by name.
bool RecordReadsBack(const std::filesystem::path& Archive, const TRecordInfo& R, std::vector<uint8_t>& Data) {
  Data.clear();
  TFileStream F;
  return F.Open(Archive.string(), TFileStream::TMode::fmRead) && TAssetDb::ReadRecordAt(F, R, Data);
}

std::vector<uint8_t> BuildImage(const TImageEntry& E) {
  std::string Ext = LowerAscii(E.Source.extension().string());
  // The extension is compared in lower case, so "A.SVG" is drawn at RenderSize too; a file with
  // another extension goes to the PNG loader.
  TRaster Picture = Ext == ".svg" ? RenderSvg(E.Source, E.RenderSize.W, E.RenderSize.H) : LoadPng(E.Source);
  // Without a visible size the whole picture is one frame. With 32x32 in a 128x64 picture,
  // CutFrames yields 4 x 2 = 8 frames, and CompleteGeometry takes that count as both the default
  // and the upper limit for patterns.
  TSize2 Visible = E.Visible.W > 0 ? E.Visible : TSize2{Picture.Width, Picture.Height};
  std::vector<TRaster> Frames = CutFrames(Picture, Visible);
  TImageGeometry G = CompleteGeometry(E, Visible, static_cast<int32_t>(Frames.size()));
  return EncodeImageRecord(G, Frames);
}

// Makefile-style: spaces in names are escaped.
std::string DepName(const std::filesystem::path& P) {
  std::string Out;
  for (char C : P.string()) {
    if (C == ' ' || C == '#') Out += '\\';
    if (C == '$') Out += '$';
    Out += C;
  }
  return Out;
}

}  // namespace

std::vector<std::filesystem::path> ManifestInputs(const std::filesystem::path& ManifestFile, const TManifest& M) {
  // Repeats are kept: a source used by two records is listed twice.
  std::vector<std::filesystem::path> In{ManifestFile};
  for (const TManifestRecord& R : M.Records)
    std::visit(TOverload{[&](const TImageEntry& E) { In.push_back(E.Source); },
                         [&](const TFontEntry& E) { In.push_back(E.Face); },
                         [&](const TRawEntry& E) { In.push_back(E.File); }},
               R.Entry);
  return In;
}

std::vector<TBuiltRecord> BuildRecords(const TManifest& M) {
  std::vector<TBuiltRecord> Out;
  for (const TManifestRecord& R : M.Records) {
    TBuiltRecord B;
    B.Key = R.Key;
    B.Line = R.Line;
    try {
      std::visit(TOverload{[&](const TImageEntry& E) {
                             B.Type = rtImage;
                             B.Data = BuildImage(E);
                           },
                           [&](const TFontEntry& E) {
                             B.Type = rtFont;
                             B.Data = EncodeFontRecord(E, RenderFont(E));
                           },
                           [&](const TRawEntry& E) {
                             B.Type = E.Type;
                             B.Data = ReadWholeFile(E.File);
                           }},
                 R.Entry);
    } catch (const TDataError& E) {
      // The code that fails knows the fault but not the record it belongs to, so both are joined
      // here. The first bad record ends the build.
      throw TDataError("record \"" + R.Key + "\": " + E.what(), R.Line);
    }
    Out.push_back(std::move(B));
  }
  return Out;
}

std::vector<uint8_t> BuildArchiveBytes(const std::vector<TBuiltRecord>& Records) {
  TAssetDbWriter W;
  for (const TBuiltRecord& R : Records) {
    if (R.Data.empty()) throw TDataError("record \"" + R.Key + "\": empty records cannot be read back", R.Line);
    if (R.Data.size() > MaxRecordSize) throw TDataError("record \"" + R.Key + "\": too large", R.Line);
    // The constant time stamp keeps the time of the build out of the archive's bytes.
    if (!W.Add(R.Key, R.Type, R.Data, 0.0))
      throw TDataError("record \"" + R.Key + "\": refused (duplicate key ignoring case?)", R.Line);
  }
  std::vector<uint8_t> Out;
  // No line is passed on: the limit concerns the sum of the records, not a single one.
  if (!W.Build(Out)) throw TDataError("the archive would exceed 4 GiB");
  return Out;
}

void BuildArchive(const TBuildOptions& Options) {
  TManifestPaths Paths;
  Paths.SourceDir = Options.Manifest.parent_path();
  Paths.GenDir = Options.GenDir;
  Paths.FontDir = Options.FontDir;
  TManifest M = LoadManifest(Options.Manifest, Paths);
  std::vector<uint8_t> Bytes;
  try {
    Bytes = BuildArchiveBytes(BuildRecords(M));
  } catch (const TDataError& E) {
    // The line number moves into the text and the new error's Line stays 0, so it is not printed a
    // second time if the error is formatted again. Errors from LoadManifest and from the writes
    // below pass through unchanged.
    throw TDataError(DataErrorText(Options.Manifest.string(), E));
  }
  // Reached only with the complete archive in memory, so a bad record leaves an existing output
  // untouched, and the depfile is written only after the archive.
  WriteWholeFile(Options.Output, Bytes);
  if (!Options.DepFile.empty()) {
    std::ostringstream D;
    // Absolute paths keep the rule valid whatever directory the depfile is later read from.
    D << DepName(std::filesystem::absolute(Options.Output)) << ":";
    for (const auto& P : ManifestInputs(Options.Manifest, M)) D << " \\\n  " << DepName(std::filesystem::absolute(P));
    D << "\n";
    const std::string Text = D.str();
    WriteWholeFile(Options.DepFile, std::span(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()));
  }
}

bool ListArchive(const std::filesystem::path& Archive, std::ostream& Out) {
  TAssetDb Db;
  Db.SetFileName(Archive.string());
  Db.SetOpenMode(TOpenModes::opReadOnly);
  if (!Db.Refresh()) {
    Out << Archive.string() << ": not a readable archive\n";
    return false;
  }
  bool AllGood = true;
  const std::vector<TRecordInfo>& Records = Db.Records();
  Out << "key\ttype\tsize\tstored\tcheck\tcontent\n";
  for (const TRecordInfo& R : Records) {
    std::vector<uint8_t> Data;
    const bool Ok = RecordReadsBack(Archive, R, Data);
    // A bad record doesn't stop the listing; it is marked in its row and makes the final result
    // false.
    AllGood = AllGood && Ok;
    Out << R.Key << '\t' << R.RecordType << '\t' << R.OrigSize << '\t' << R.PhysSize << '\t'
        << (Ok ? "ok" : "BAD") << '\t';
    TImageGeometry G;
    int32_t First = 0;
    std::vector<TGlyphSize> Sizes;
    size_t ImageAt = 0;
    auto Describe = [&Out](const TImageGeometry& I) {
      Out << "format " << I.Format << ", pattern " << I.Pattern.W << 'x' << I.Pattern.H << ", visible "
          << I.Visible.W << 'x' << I.Visible.H << ", " << I.PatternCount << " patterns, " << I.TextureCount
          << " textures of " << I.Texture.W << 'x' << I.Texture.H;
    };
    // Data is decoded only after a good read. A font's glyph image starts behind its glyph table,
    // hence the second decode at ImageAt. A record of another type, or one whose header doesn't
    // decode, keeps an empty content column and still counts as good.
    if (Ok && R.RecordType == rtImage && DecodeImageHeader(Data.data(), Data.size(), G)) {
      Out << "image: ";
      Describe(G);
    } else if (Ok && R.RecordType == rtFont && DecodeFontHeader(Data.data(), Data.size(), First, Sizes, ImageAt) &&
               DecodeImageHeader(Data.data() + ImageAt, Data.size() - ImageAt, G)) {
      Out << "font: " << Sizes.size() << " glyphs from " << First << ", ";
      Describe(G);
    } else if (!Ok) {
      Out << "does not inflate to its size or digest";
    }
    Out << '\n';
  }
  return AllGood;
}

void ExtractRecord(const std::filesystem::path& Archive, const std::string& Key, const std::filesystem::path& Out) {
  TAssetDb Db;
  Db.SetFileName(Archive.string());
  Db.SetOpenMode(TOpenModes::opReadOnly);
  if (!Db.Refresh()) throw TDataError(Archive.string() + ": not a readable archive");
  // Asked before reading, so that a missing key and a damaged record get different messages.
  if (Db.IndexOf(Key) < 0) throw TDataError(Archive.string() + ": no record \"" + Key + "\"");
  std::vector<uint8_t> Data;
  if (!Db.ReadRecord(Key, Data))
    throw TDataError(Archive.string() + ": record \"" + Key + "\" does not inflate to its size or digest");
  WriteWholeFile(Out, Data);
}
