#include "DataBuilder.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "DataError.h"
#include "FontRecord.h"
#include "ImageRecord.h"
#include "Raster.h"
#include "assets/AssetDb.h"

namespace {

template <class... T>
struct TOverload : T... {
  using T::operator()...;
};
template <class... T>
TOverload(T...) -> TOverload<T...>;

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& File) {
  std::ifstream In(File, std::ios::binary);
  if (!In) throw TDataError(File.string() + ": cannot be read");
  std::vector<uint8_t> Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (In.bad()) throw TDataError(File.string() + ": read error");
  return Data;
}

// Writes beside the target and renames, so a failed build never leaves half an archive.
void WriteWholeFile(const std::filesystem::path& File, const void* Data, size_t Size) {
  std::filesystem::path Tmp = File;
  Tmp += ".tmp";
  {
    std::ofstream Out(Tmp, std::ios::binary | std::ios::trunc);
    if (!Out) throw TDataError(Tmp.string() + ": cannot be created");
    Out.write(static_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    Out.close();
    if (!Out) throw TDataError(Tmp.string() + ": write error");
  }
  std::error_code Ec;
  std::filesystem::rename(Tmp, File, Ec);
  if (Ec) {
    std::filesystem::remove(Tmp, Ec);
    throw TDataError(File.string() + ": cannot be replaced");
  }
}

std::vector<uint8_t> BuildImage(const TImageEntry& E) {
  std::string Ext = LowerAscii(E.Source.extension().string());
  TRaster Picture = Ext == ".svg" ? RenderSvg(E.Source, E.RenderSize.W, E.RenderSize.H) : LoadPng(E.Source);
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
      throw TDataError("record \"" + R.Key + "\": " + E.what());
    }
    Out.push_back(std::move(B));
  }
  return Out;
}

std::vector<uint8_t> BuildArchiveBytes(const std::vector<TBuiltRecord>& Records) {
  TAssetDbWriter W;
  for (const TBuiltRecord& R : Records) {
    if (R.Data.empty()) throw TDataError("record \"" + R.Key + "\": empty records cannot be read back");
    if (R.Data.size() > MaxRecordSize) throw TDataError("record \"" + R.Key + "\": too large");
    if (!W.Add(R.Key, R.Type, R.Data, 0.0))
      throw TDataError("record \"" + R.Key + "\": refused (duplicate key ignoring case?)");
  }
  std::vector<uint8_t> Out;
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
    throw TDataError(Options.Manifest.string() + ": " + E.what());
  }
  WriteWholeFile(Options.Output, Bytes.data(), Bytes.size());
  if (!Options.DepFile.empty()) {
    std::ostringstream D;
    D << DepName(std::filesystem::absolute(Options.Output)) << ":";
    for (const auto& P : ManifestInputs(Options.Manifest, M)) D << " \\\n  " << DepName(std::filesystem::absolute(P));
    D << "\n";
    std::string Text = D.str();
    WriteWholeFile(Options.DepFile, Text.data(), Text.size());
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
  // ReadRecord re-reads the table, so copy the entries first.
  const std::vector<TRecordInfo> Records = Db.Records();
  Out << "key\ttype\tsize\tstored\tcheck\tcontent\n";
  for (const TRecordInfo& R : Records) {
    std::vector<uint8_t> Data;
    bool Ok = Db.ReadRecord(R.Key, Data);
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
  if (Db.IndexOf(Key) < 0) throw TDataError(Archive.string() + ": no record \"" + Key + "\"");
  std::vector<uint8_t> Data;
  if (!Db.ReadRecord(Key, Data))
    throw TDataError(Archive.string() + ": record \"" + Key + "\" does not inflate to its size or digest");
  WriteWholeFile(Out, Data.data(), Data.size());
}
