#include "platform/GamePath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::vector<std::string> SplitComponents(std::string_view Name, bool& Absolute) {
  std::string s(Name);
  std::replace(s.begin(), s.end(), '\\', '/');
  Absolute = !s.empty() && s[0] == '/';
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    std::string part = s.substr(i, j - i);
    // Empty components (doubled slashes) and "." say nothing about the file.
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    i = j + 1;
  }
  return parts;
}

// The directory entry in Dir spelled like Part: exactly first, else ignoring case.
bool FindEntry(const fs::path& Dir, const std::string& Part, std::string& Found) {
  std::error_code ec;
  if (Part == "..") {
    Found = Part;
    return true;
  }
  if (fs::exists(Dir / Part, ec)) {
    Found = Part;
    return true;
  }
  std::vector<std::string> matches;
  fs::directory_iterator it(Dir.empty() ? fs::path(".") : Dir, ec);
  if (ec) return false;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string n = it->path().filename().string();
    if (EqualNoCase(n, Part)) matches.push_back(std::move(n));
  }
  if (matches.empty()) return false;
  std::sort(matches.begin(), matches.end());
  Found = matches.front();
  return true;
}

}  // namespace

// A file to be created needs no different treatment: its parent is resolved like any other
// component and a missing last component stays as given.
std::string ResolveGamePath(std::string_view Name, bool /*ForCreate*/) {
  bool absolute = false;
  const std::vector<std::string> parts = SplitComponents(Name, absolute);
  if (parts.empty()) return absolute ? "/" : std::string(Name.empty() ? "" : ".");

  fs::path result = absolute ? fs::path("/") : fs::path();
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string found;
    if (resolving && FindEntry(result, parts[i], found)) {
      result /= found;
    } else {
      // Nothing below a missing component can exist: keep the rest as given.
      resolving = false;
      result /= parts[i];
    }
  }
  return result.string();
}
