// The data builder's core: a manifest in, one archive out, plus the listing and extraction that
// read an archive back through the game's own loader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "Manifest.h"

struct TBuiltRecord {
  std::string Key;
  int Line = 0;  // of its manifest record
  int32_t Type = 0;
  std::vector<uint8_t> Data;
};

struct TBuildOptions {
  std::filesystem::path Manifest;
  std::filesystem::path Output;
  std::filesystem::path GenDir;
  std::filesystem::path FontDir = "/usr/share/fonts/truetype/dejavu";
  std::filesystem::path DepFile;  // empty: none written
};

// Every file a manifest reads, the manifest first: what the build must watch.
std::vector<std::filesystem::path> ManifestInputs(const std::filesystem::path& ManifestFile, const TManifest& M);

// Turns each record into its stored data, in manifest order. Throws TDataError.
std::vector<TBuiltRecord> BuildRecords(const TManifest& M);

// The archive bytes for the records (time stamps 0, fixed compression). Throws TDataError.
std::vector<uint8_t> BuildArchiveBytes(const std::vector<TBuiltRecord>& Records);

// Manifest to archive file (written whole or not at all) and, when asked, its depfile.
void BuildArchive(const TBuildOptions& Options);

// One line per record: key, type, unpacked and stored sizes, whether it inflates and matches its
// digest, and the sizes an image or font record declares. False when the archive or a record is bad.
bool ListArchive(const std::filesystem::path& Archive, std::ostream& Out);
// Writes one record's data to a file. Throws TDataError.
void ExtractRecord(const std::filesystem::path& Archive, const std::string& Key, const std::filesystem::path& Out);
