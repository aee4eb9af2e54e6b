#include "JsonLines.h"

#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Walks the text one character at a time, as the parser reads it, counting the lines passed.
class TLineCountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TLineCountingIterator(const char* At, int* Line) : FAt(At), FLine(Line) {}
  reference operator*() const { return *FAt; }
  TLineCountingIterator& operator++() {
    if (*FAt == '\n') ++*FLine;
    ++FAt;
    return *this;
  }
  bool operator==(const TLineCountingIterator& O) const { return FAt == O.FAt; }
  bool operator!=(const TLineCountingIterator& O) const { return FAt != O.FAt; }

 private:
  const char* FAt;
  int* FLine;
};

// Keeps the pointer of the value being read. The parser reports a key once its closing quote
// is read and an object or array once its bracket is: the line then is the value's own.
class TLineRecorder {
 public:
  TLineRecorder(std::map<std::string, int>& Lines, const int& Line) : FLines(Lines), FLine(Line) {}

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(json::number_integer_t) { return Scalar(); }
  bool number_unsigned(json::number_unsigned_t) { return Scalar(); }
  bool number_float(json::number_float_t, const json::string_t&) { return Scalar(); }
  bool string(json::string_t&) { return Scalar(); }
  bool binary(json::binary_t&) { return Scalar(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool key(json::string_t& Name) {
    FKey = JsonMember(FPath.back().Pointer, Name);
    FLines.emplace(FKey, FLine);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  struct TFrame {
    std::string Pointer;
    bool Array;
    size_t Next = 0;
  };
  // The pointer of the value that starts now: a member's, an element's or the whole text's.
  std::string Current() {
    if (FPath.empty()) return "";
    TFrame& F = FPath.back();
    return F.Array ? JsonElement(F.Pointer, F.Next++) : FKey;
  }
  // A member's line is its key's; an element of a list has its own.
  bool Scalar() {
    const bool element = !FPath.empty() && FPath.back().Array;
    std::string P = Current();
    if (element) FLines.emplace(std::move(P), FLine);
    return true;
  }
  bool Open(bool Array) {
    std::string P = Current();
    FLines[P] = FLine;
    FPath.push_back({std::move(P), Array});
    return true;
  }
  bool Close() {
    FPath.pop_back();
    return true;
  }

  std::map<std::string, int>& FLines;
  const int& FLine;
  std::vector<TFrame> FPath;
  std::string FKey;
};

}  // namespace

TJsonLines::TJsonLines(std::string_view Text) {
  int line = 1;
  TLineRecorder recorder(FLines, line);
  try {
    json::sax_parse(TLineCountingIterator(Text.data(), &line), TLineCountingIterator(Text.data() + Text.size(), &line),
                    &recorder);
  } catch (const std::exception&) {
    // What was read before the fault is kept.
  }
}

int TJsonLines::LineOf(std::string Pointer) const {
  for (;;) {
    const auto it = FLines.find(Pointer);
    if (it != FLines.end()) return it->second;
    const size_t slash = Pointer.rfind('/');
    if (slash == std::string::npos) return 0;
    Pointer.resize(slash);
  }
}

std::string JsonMember(const std::string& Pointer, std::string_view Name) {
  std::string out = Pointer + "/";
  for (const char c : Name) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string JsonElement(const std::string& Pointer, size_t Index) { return Pointer + "/" + std::to_string(Index); }

std::string JsonWhere(const std::string& File, const TJsonLines& Lines, const std::string& Pointer) {
  const int line = Lines.LineOf(Pointer);
  return line > 0 ? File + ":" + std::to_string(line) + ": " : File + ": ";
}
