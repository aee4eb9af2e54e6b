/*
 * Translates levels between a line-based text and the game's binary map. TParser fills a
 * TLevelSource and notes the source line of each block, fruit and entry, so that later checks can
 * name it; WriteMapBytes turns that structure into map bytes. SourceFromMap and FormatLevelSource
 * go the other way, from a loaded map to text the parser reads. The parser accepts more than the
 * game does: ranges, image names and the safe start are left to CheckOwnLevel, which neither the
 * parser nor the writer calls. Broken rules are reported by throwing TLevelError.
 */
#include "LevelSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ToolFiles.h"

namespace {

// The index is the kind number stored in the map, so the order is part of the format: "spring"
// must stay 2, which CheckSafeStart tests for. The two loops and lookups that use the table count
// on ten names. The last two, 8 and 9, can be parsed but are refused by CheckOwnLevel.
const char* const KindNames[] = {"decor", "platform", "spring", "brick", "block",
                                 "wall",  "halfup",   "halfdown", "rampup", "rampdown"};

// Safe starts, in pixels: the farmer's and a spring's width in the data set, how far every enemy
// starts from the farmer's start point, and how far a spring keeps from his sides.
constexpr int32_t FarmerWidth = 52;
constexpr int32_t SpringWidth = 32;
constexpr int32_t StartClearance = 150;
constexpr int32_t SpringClearance = 64;

// A source line with its number, counted from 1, so that an error found later can still name it.
struct TLine {
  std::string Text;
  int Number = 0;
};

// Quoted keeps apart texts that look alike: a quoted "path" or "a=b" is a plain argument, while
// the bare word starts a path or sets an option.
struct TToken {
  std::string Text;
  bool Quoted = false;
};

class TParser {
 public:
  TParser(const std::string& Name) : FName(Name) {}

  // Being noreturn, it lets callers such as TileKind end in a failure without returning a value.
  [[noreturn]] void Fail(int Line, const std::string& Why) const {
    throw TLevelError(FName + ":" + std::to_string(Line) + ": " + Why);
  }

  // Words, and "quoted" texts with \" and \\; "#" outside quotes starts a comment.
  std::vector<TToken> Split(const TLine& L) const {
    std::vector<TToken> out;
    const std::string& s = L.Text;
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      // A carriage return counts as a blank, because getline leaves it at the end of lines that
      // end in CR LF.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        TToken t;
        t.Quoted = true;
        ++i;
        bool closed = false;
        while (i < s.size()) {
          char d = s[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          // The character after a backslash is taken as it is, so \" gives a quote and \n gives
          // the letter n, not a line break.
          if (d == '\\' && i < s.size()) d = s[i++];
          t.Text += d;
        }
        if (!closed) Fail(L.Number, "unterminated quoted text");
        out.push_back(std::move(t));
      } else {
        // A bare word ends at a blank or at "#", even in the middle: abc#x gives abc. A quote
        // inside it is an ordinary character, so an option value cannot be quoted to hold blanks.
        TToken t;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '#') t.Text += s[i++];
        out.push_back(std::move(t));
      }
    }
    return out;
  }

  int32_t Int(const TLine& L, const std::string& T, const char* What) const {
    int32_t v = 0;
    const char* first = T.data();
    const char* last = first + T.size();
    // from_chars takes a minus sign but no plus sign, so the plus is skipped here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v, 10);
    // The number must use up the whole text: "12px", an empty text and 3000000000, which does not
    // fit 32 bits, all fail.
    if (first == last || ec != std::errc() || end != last)
      Fail(L.Number, std::string(What) + " must be an integer, not \"" + T + "\"");
    return v;
  }

  int32_t TileKind(const TLine& L, const std::string& T) const {
    for (int32_t k = 0; k < 10; ++k)
      if (T == KindNames[k]) return k;
    // A number is taken without a range check, so that kinds without a name, which TileKindName
    // writes as numbers, can be read back.
    if (!T.empty() && (std::isdigit(static_cast<unsigned char>(T[0])) || T[0] == '-')) return Int(L, T, "a tile kind");
    Fail(L.Number, "unknown tile kind \"" + T + "\"");
  }

  // Runs once over the lines, handling each command as it comes. Cell size and legend therefore
  // apply to the grids after them, and a grid swallows the lines up to its "end". The named
  // parameters may come in any order and are put together only after the last line.
  TLevelSource Parse(const std::string& Text) {
    std::vector<TLine> lines;
    {
      std::istringstream in(Text);
      std::string s;
      int n = 0;
      while (std::getline(in, s)) lines.push_back({s, ++n});
    }
    TLevelSource L;
    // The two ways to give parameters exclude each other: one "params" line with the full list, or
    // the named lines.
    bool haveParams = false, haveNamed = false;
    std::string p0, p1, p2;
    std::vector<std::string> extras;
    int32_t cellW = 32, cellH = 32;
    struct TLegend {
      int32_t Kind;
      std::string Image;
      int32_t Z;
    };
    // A second legend line for the same character replaces the first one for the grids that
    // follow.
    std::map<char, TLegend> legend;
    std::set<std::string> seen;

    for (size_t li = 0; li < lines.size(); ++li) {
      const TLine& line = lines[li];
      std::vector<TToken> t = Split(line);
      // A legend key may be any character, "#" included: it is read as it stands.
      {
        // For "legend # brick grass" the normal split would stop at the "#". Here the key is cut
        // out first, the rest is split alone, and both are joined to the tokens legend, #, brick,
        // grass.
        size_t at = line.Text.find_first_not_of(" \t");
        if (at != std::string::npos && line.Text.compare(at, 7, "legend ") == 0) {
          size_t key = line.Text.find_first_not_of(" \t", at + 7);
          if (key != std::string::npos) {
            TLine rest{line.Text.substr(key + 1), line.Number};
            t = Split(rest);
            t.insert(t.begin(), TToken{std::string(1, line.Text[key]), true});
            t.insert(t.begin(), TToken{"legend", false});
          }
        }
      }
      if (t.empty()) continue;
      const std::string& cmd = t[0].Text;
      // These commands set a single value, so a second one would silently replace the first. The
      // others, such as "param", "cell" or "block", may be repeated.
      static const std::set<std::string> once = {"title", "size", "background", "max-active", "param1", "clouds", "params"};
      if (once.count(cmd) && !seen.insert(cmd).second) Fail(line.Number, "\"" + cmd + "\" is given twice");
      // key=value options after the positional arguments
      std::map<std::string, std::string> opts;
      std::vector<std::string> words;
      std::vector<std::string> args;
      std::vector<TPoint> path;
      bool inPath = false;
      for (size_t i = 1; i < t.size(); ++i) {
        const std::string& w = t[i].Text;
        size_t eq = w.find('=');
        // After the word "path" each token must be a waypoint, so options have to stand before it:
        // "path 10,20 z=3" fails at z=3.
        if (inPath) {
          size_t comma = w.find(',');
          if (comma == std::string::npos) Fail(line.Number, "a waypoint is X,Y, not \"" + w + "\"");
          path.push_back({Int(line, w.substr(0, comma), "a waypoint X"), Int(line, w.substr(comma + 1), "a waypoint Y")});
        } else if (!t[i].Quoted && w == "path") {
          inPath = true;
        } else if (!t[i].Quoted && eq != std::string::npos && eq > 0) {
          opts[w.substr(0, eq)] = w.substr(eq + 1);
        } else {
          args.push_back(w);
        }
      }
      auto need = [&](size_t n, const char* usage) {
        if (args.size() != n) Fail(line.Number, std::string("usage: ") + usage);
      };
      // Takes the option out of the map once it is read. What is left when noMoreOpts runs is
      // unknown to the command, so each opt call must come before it.
      auto opt = [&](const char* key, int32_t def) {
        auto it = opts.find(key);
        if (it == opts.end()) return def;
        int32_t v = Int(line, it->second, key);
        opts.erase(it);
        return v;
      };
      // inPath is tested as well, so that a bare "path" without waypoints is also refused outside
      // an enemy line.
      auto noMoreOpts = [&]() {
        if (!opts.empty()) Fail(line.Number, "unknown option \"" + opts.begin()->first + "\"");
        if (!path.empty() || inPath) Fail(line.Number, "only an enemy has a path");
      };

      if (cmd == "title") {
        need(1, "title TEXT");
        noMoreOpts();
        L.Title = args[0];
      } else if (cmd == "size") {
        need(2, "size WIDTH HEIGHT");
        noMoreOpts();
        L.Width = Int(line, args[0], "the width");
        L.Height = Int(line, args[1], "the height");
      } else if (cmd == "background") {
        need(1, "background IMAGE");
        noMoreOpts();
        L.Background = args[0];
      } else if (cmd == "max-active" || cmd == "param1" || cmd == "clouds" || cmd == "param") {
        need(1, (cmd + " TEXT").c_str());
        noMoreOpts();
        // Needed besides the seen set, which catches only the same command twice, not a "params"
        // line followed by a named one.
        if (haveParams) Fail(line.Number, "\"params\" already gave every parameter");
        haveNamed = true;
        if (cmd == "max-active") p0 = args[0];
        else if (cmd == "param1") p1 = args[0];
        else if (cmd == "clouds") p2 = args[0];
        else extras.push_back(args[0]);
      } else if (cmd == "params") {
        noMoreOpts();
        if (haveNamed || haveParams) Fail(line.Number, "the parameters are already given");
        haveParams = true;
        L.Params = args;
      } else if (cmd == "cell") {
        need(2, "cell WIDTH HEIGHT");
        noMoreOpts();
        cellW = Int(line, args[0], "the cell width");
        cellH = Int(line, args[1], "the cell height");
      } else if (cmd == "legend") {
        need(3, "legend CHAR KIND IMAGE [z=N]");
        // The dot is reserved for an empty grid cell.
        if (args[0].size() != 1 || args[0] == ".") Fail(line.Number, "a legend key is one character other than \".\"");
        TLegend g{TileKind(line, args[1]), args[2], opt("z", 0)};
        noMoreOpts();
        legend[args[0][0]] = g;
      } else if (cmd == "grid") {
        need(2, "grid X Y, then rows, then end");
        noMoreOpts();
        int32_t gx = Int(line, args[0], "the grid X"), gy = Int(line, args[1], "the grid Y");
        int32_t row = 0;
        bool ended = false;
        // Moves the outer loop's index, so the rows are not read again as commands; after "end"
        // the outer loop goes on with the next line.
        for (++li; li < lines.size(); ++li) {
          const TLine& r = lines[li];
          // Only the end of the row is trimmed. Blanks at the start count as empty cells, because
          // the position in the line is the column.
          std::string s = r.Text;
          while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
          if (s == "end") {
            ended = true;
            break;
          }
          for (size_t c = 0; c < s.size(); ++c) {
            if (s[c] == '.' || s[c] == ' ') continue;
            auto it = legend.find(s[c]);
            if (it == legend.end()) Fail(r.Number, std::string("no legend for \"") + s[c] + "\"");
            TBlockInfo b;
            // With "grid 0 100" and 32 x 32 cells, the character at column 3 of row 2 becomes a
            // block at 96, 164.
            b.X = gx + static_cast<int32_t>(c) * cellW;
            b.Y = gy + row * cellH;
            b.Z = it->second.Z;
            b.Kind = it->second.Kind;
            b.Image = it->second.Image;
            L.Blocks.push_back(b);
            // Blocks and BlockLines grow together: the same index must mean the same block. Fruits
            // and entries keep their lines the same way.
            L.BlockLines.push_back(r.Number);
          }
          // An empty line counts as a row too and moves the following ones down by a cell height.
          ++row;
        }
        if (!ended) Fail(line.Number, "the grid has no \"end\"");
      } else if (cmd == "block") {
        need(4, "block KIND IMAGE X Y [z=N]");
        TBlockInfo b;
        b.Kind = TileKind(line, args[0]);
        b.Image = args[1];
        b.X = Int(line, args[2], "X");
        b.Y = Int(line, args[3], "Y");
        b.Z = opt("z", 0);
        noMoreOpts();
        L.Blocks.push_back(b);
        L.BlockLines.push_back(line.Number);
      } else if (cmd == "fruit") {
        need(3, "fruit KIND X Y [z=N]");
        TFruitInfo f;
        f.Kind = Int(line, args[0], "the fruit kind");
        f.X = Int(line, args[1], "X");
        f.Y = Int(line, args[2], "Y");
        f.Z = opt("z", 1);
        f.Reserved = opt("reserved", 0);
        noMoreOpts();
        L.Fruits.push_back(f);
        L.FruitLines.push_back(line.Number);
      } else if (cmd == "player") {
        if (args.size() < 2 || args.size() > 3) Fail(line.Number, "usage: player X Y [left|right] [z=N]");
        TEnemyInfo e;
        // The player start is stored among the enemies and told apart by this exact Kind; its
        // Param is the facing, 1 for right and -1 for left.
        e.Kind = MapPlayerStartKind;
        e.X = Int(line, args[0], "X");
        e.Y = Int(line, args[1], "Y");
        e.Param = 1;
        if (args.size() == 3) {
          if (args[2] == "left") e.Param = -1;
          else if (args[2] != "right") Fail(line.Number, "the player faces left or right");
        }
        // An explicit param= wins over the facing word, which lets FormatLevelSource write values
        // other than 1 and -1.
        e.Param = opt("param", e.Param);
        e.Z = opt("z", 3);
        noMoreOpts();
        L.Entries.push_back(e);
        L.EntryLines.push_back(line.Number);
      } else if (cmd == "enemy") {
        TEnemyInfo e;
        int32_t flags = 0;
        std::vector<std::string> pos;
        // The flag words may stand anywhere between the numbers; what remains must be exactly
        // kind, X and Y.
        for (const std::string& a : args) {
          if (a == "chase") flags |= MapTypeChase;
          else if (a == "follow") flags |= MapTypeFollowVertical;
          else if (a == "always") flags |= MapTypeAlwaysAct;
          else pos.push_back(a);
        }
        if (pos.size() != 3)
          Fail(line.Number, "usage: enemy KIND X Y [step=N] [z=N] [chase] [follow] [always] [path X,Y ...]");
        int32_t kind = Int(line, pos[0], "the enemy kind");
        // The kind takes the low four bits of the stored number, and the flags and "bits" are
        // combined with it.
        if (kind < 0 || kind > 15) Fail(line.Number, "an enemy kind is 0..15 (the game has 1..8)");
        e.X = Int(line, pos[1], "X");
        e.Y = Int(line, pos[2], "Y");
        e.Param = opt("step", 1);
        e.Z = opt("z", 2);
        int32_t bits = opt("bits", 0);
        e.Kind = kind | flags | bits;
        // The start is recognised by its whole Kind value, so an enemy with the same number would
        // be taken for the player.
        if (e.Kind == MapPlayerStartKind) Fail(line.Number, "these bits make the player start");
        // The path is taken over and cleared before noMoreOpts, which would otherwise refuse it.
        e.Path = path;
        path.clear();
        inPath = false;
        noMoreOpts();
        L.Entries.push_back(e);
        L.EntryLines.push_back(line.Number);
      } else {
        Fail(line.Number, "unknown line \"" + cmd + "\"");
      }
    }
    // The first three places are fixed as max-active, param1 and clouds, and a missing one becomes
    // an empty text. A lone "param x" therefore gives four parameters, with x as the fourth.
    if (haveNamed) {
      L.Params = {p0, p1, p2};
      L.Params.insert(L.Params.end(), extras.begin(), extras.end());
    }
    return L;
  }

 private:
  std::string FName;
};

// Writes the lowest byte first, whatever the machine's own order: -2 becomes FE FF FF FF.
void PutInt(std::vector<uint8_t>& Out, int32_t V) {
  uint32_t u = static_cast<uint32_t>(V);
  for (int i = 0; i < 4; ++i) Out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// The length is stored in one byte in front of the text. Without the check a text of 300 bytes
// would be written with length 44 and everything after it would be read from the wrong place.
void PutString(std::vector<uint8_t>& Out, const std::string& S, const std::string& What) {
  if (S.size() > 255) throw TLevelError(What + " \"" + S.substr(0, 20) + "...\" is longer than 255 bytes");
  if (S.find('\0') != std::string::npos) throw TLevelError(What + " holds a NUL byte");
  Out.push_back(static_cast<uint8_t>(S.size()));
  Out.insert(Out.end(), S.begin(), S.end());
}

// Counts are stored as signed 32-bit numbers, so the limit is the largest positive one.
void PutCount(std::vector<uint8_t>& Out, size_t N, const char* What) {
  if (N > 0x7FFFFFFF) throw TLevelError(std::string("too many ") + What);
  PutInt(Out, static_cast<int32_t>(N));
}

// A text that reads back as the same token.
std::string Quote(const std::string& S) {
  // An empty text needs its quotes, or the token would vanish from the line. The characters tested
  // below would end the word, start a comment or make it an option.
  bool plain = !S.empty();
  for (char c : S)
    if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\' || c == '=' || c == '\r' || c == '\n' ||
        static_cast<unsigned char>(c) < 32)
      plain = false;
  if (S == "path" || S == "chase" || S == "follow" || S == "always" || S == "left" || S == "right") plain = false;
  if (plain) return S;
  std::string out = "\"";
  for (char c : S) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Gives only the name when no line is known, as for a source made by SourceFromMap, which has no
// line lists.
std::string Where(const std::string& Name, const std::vector<int>& Lines, size_t I) {
  int line = I < Lines.size() ? Lines[I] : 0;
  return line > 0 ? Name + ":" + std::to_string(line) : Name;
}

// The farmer starts, and starts again after each lost life, clear of every enemy, active or
// waiting, and of springs, which would throw him at his first step.
void CheckSafeStart(const TLevelSource& L, const std::string& Name) {
  // Relies on CheckOwnLevel having counted exactly one player start before the call; start is used
  // below without a test.
  auto start = std::find_if(L.Entries.begin(), L.Entries.end(),
                            [](const TEnemyInfo& e) { return e.Kind == MapPlayerStartKind; });
  for (size_t i = 0; i < L.Entries.size(); ++i) {
    const TEnemyInfo& e = L.Entries[i];
    if (e.Kind == MapPlayerStartKind) continue;
    // Measured between the two stored positions, not between the edges of the figures. An enemy 90
    // px to the side and 120 px below is exactly 150 away and passes.
    const double d = std::hypot(e.X - start->X, e.Y - start->Y);
    if (d < StartClearance)
      throw TLevelError(Where(Name, L.EntryLines, i) + ": the enemy starts " + std::to_string(static_cast<int>(d)) +
                        " px from the farmer's start (at least " + std::to_string(StartClearance) + ")");
  }
  for (size_t i = 0; i < L.Blocks.size(); ++i) {
    const TBlockInfo& b = L.Blocks[i];
    // Y grows downward, so this means any spring lower than the start, however deep. With the
    // start at X 100, springs with X from 5 to 215 are refused.
    if (b.Kind == 2 && b.Y > start->Y && b.X < start->X + FarmerWidth + SpringClearance &&
        b.X + SpringWidth > start->X - SpringClearance)
      throw TLevelError(Where(Name, L.BlockLines, i) + ": a spring under or beside the farmer's start");
  }
}

}  // namespace

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string LowerName(const std::string& S) {
  std::string out = S;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string TileKindName(int32_t Kind) {
  if (Kind >= 0 && Kind < 10) return KindNames[Kind];
  return std::to_string(Kind);
}

TLevelSource ParseLevelSource(const std::string& Text, const std::string& Name) {
  TParser p(Name);
  return p.Parse(Text);
}

// Stops at the first broken rule. The parameters and the background come first, then tiles, fruits
// and entries, and the safe start last, because it needs the single player start established
// before it.
void CheckOwnLevel(const TLevelSource& L, const std::set<std::string>& Images, const std::string& Name) {
  auto fail = [&](const std::string& where, const std::string& why) { throw TLevelError(where + ": " + why); };
  // An empty set stands for names that are not known, and then any image passes; the cloud and
  // background names must still not be empty.
  auto known = [&](const std::string& image) { return Images.empty() || Images.count(LowerName(image)) > 0; };

  if (L.Params.size() < 3) fail(Name, "a level needs max-active and clouds (3 parameters)");
  int32_t maxActive = 0;
  if (!ParseMapDecimal(L.Params[0], maxActive) || maxActive < 1)
    fail(Name, "max-active must be a decimal number of at least 1, not \"" + L.Params[0] + "\"");
  if (L.Params[2].empty() || !known(L.Params[2])) fail(Name, "unknown cloud image \"" + L.Params[2] + "\"");
  if (L.Background.empty() || !known(L.Background)) fail(Name, "unknown background image \"" + L.Background + "\"");
  for (size_t i = 0; i < L.Blocks.size(); ++i) {
    const TBlockInfo& b = L.Blocks[i];
    // Narrower than the parser, which also takes the two ramp kinds and plain numbers.
    if (b.Kind < 0 || b.Kind > 7)
      fail(Where(Name, L.BlockLines, i), "tile kind " + std::to_string(b.Kind) + " is out of range 0..7");
    if (!known(b.Image)) fail(Where(Name, L.BlockLines, i), "unknown tile image \"" + b.Image + "\"");
  }
  for (size_t i = 0; i < L.Fruits.size(); ++i)
    if (L.Fruits[i].Kind < 1 || L.Fruits[i].Kind > 4)
      fail(Where(Name, L.FruitLines, i), "a fruit kind is 1..4");
  int players = 0, enemies = 0;
  for (size_t i = 0; i < L.Entries.size(); ++i) {
    const TEnemyInfo& e = L.Entries[i];
    if (e.Kind == MapPlayerStartKind) {
      ++players;
      continue;
    }
    ++enemies;
    // Drops the flags and extra bits, so that a chasing enemy of kind 3 is still checked as 3.
    int32_t kind = e.Kind & 15;
    if (kind < 1 || kind > 8) fail(Where(Name, L.EntryLines, i), "an enemy kind is 1..8");
    if (e.Path.size() > 255) fail(Where(Name, L.EntryLines, i), "a path holds at most 255 waypoints");
  }
  if (players == 0) fail(Name, "no player start");
  if (players > 1) fail(Name, "more than one player start");
  if (enemies == 0) fail(Name, "no enemy: the level could never be won");
  CheckSafeStart(L, Name);
}

// The order of the calls is the file format: there are no tags, only counts and lengths, so a
// field moved or left out shifts everything after it. Ranges are not checked here beyond what the
// length and count fields can hold.
std::vector<uint8_t> WriteMapBytes(const TLevelSource& L) {
  std::vector<uint8_t> out;
  PutString(out, L.Title, "the title");
  PutInt(out, L.Width);
  PutInt(out, L.Height);
  PutCount(out, L.Params.size(), "parameters");
  for (const std::string& p : L.Params) PutString(out, p, "a parameter");
  PutString(out, L.Background, "the background name");
  // Blocks and fruits: the game creates them in file order.
  PutCount(out, L.Blocks.size(), "blocks");
  for (const TBlockInfo& b : L.Blocks) {
    PutInt(out, b.X);
    PutInt(out, b.Y);
    PutInt(out, b.Z);
    PutInt(out, b.Kind);
    PutString(out, b.Image, "a tile image name");
  }
  PutCount(out, L.Fruits.size(), "fruits");
  for (const TFruitInfo& f : L.Fruits) {
    PutInt(out, f.X);
    PutInt(out, f.Y);
    PutInt(out, f.Z);
    PutInt(out, f.Kind);
    PutInt(out, f.Reserved);
  }
  // Enemies are created from the last file entry back, and each path is read back to front.
  PutCount(out, L.Entries.size(), "enemies");
  // Entries A, B, C are written as C, B, A, so a reader going from the last one back creates A
  // first. The waypoints of each path are turned round in the same way.
  for (auto it = L.Entries.rbegin(); it != L.Entries.rend(); ++it) {
    PutInt(out, it->X);
    PutInt(out, it->Y);
    PutInt(out, it->Z);
    PutInt(out, it->Kind);
    PutInt(out, it->Param);
    // Repeated from CheckOwnLevel because a source can be written without that check, and the
    // count has only one byte.
    if (it->Path.size() > 255) throw TLevelError("a path holds at most 255 waypoints");
    out.push_back(static_cast<uint8_t>(it->Path.size()));
    for (auto p = it->Path.rbegin(); p != it->Path.rend(); ++p) {
      PutInt(out, p->X);
      PutInt(out, p->Y);
    }
  }
  return out;
}

TLevelSource SourceFromMap(const TMapLoader& Map) {
  TLevelSource L;
  L.Title = Map.Info.Title;
  L.Width = Map.Info.Width;
  L.Height = Map.Info.Height;
  L.Params = Map.Info.Params;
  L.Background = Map.Info.Background;
  // Blocks and fruits are turned round here because WriteMapBytes writes them front to back. The
  // entries are not: the writer reverses those itself, and doing it twice would change their order
  // in the map.
  L.Blocks.assign(Map.Blocks.rbegin(), Map.Blocks.rend());
  L.Fruits.assign(Map.Fruits.rbegin(), Map.Fruits.rend());
  L.Entries = Map.Enemies;  // already in creation order, paths in patrol order
  return L;
}

// Writes text from which ParseLevelSource can rebuild the level, leaving out values that match
// what the parser assumes. Grids are not restored: each block gets its own line.
std::string FormatLevelSource(const TLevelSource& L) {
  std::ostringstream o;
  o << "title " << Quote(L.Title) << "\n";
  // Without a size line the parsed level keeps the size a new TLevelSource starts with.
  if (L.Width != 800 || L.Height != 600) o << "size " << L.Width << " " << L.Height << "\n";
  o << "background " << Quote(L.Background) << "\n";
  // The named form would fill up to three parameters when read, so a shorter list is written as
  // "params" to keep its length.
  if (L.Params.size() >= 3) {
    o << "max-active " << Quote(L.Params[0]) << "\n";
    if (!L.Params[1].empty()) o << "param1 " << Quote(L.Params[1]) << "\n";
    o << "clouds " << Quote(L.Params[2]) << "\n";
    for (size_t i = 3; i < L.Params.size(); ++i) o << "param " << Quote(L.Params[i]) << "\n";
  } else {
    o << "params";
    for (const std::string& p : L.Params) o << " " << Quote(p);
    o << "\n";
  }
  if (!L.Blocks.empty()) o << "\n";
  for (const TBlockInfo& b : L.Blocks)
    o << "block " << TileKindName(b.Kind) << " " << Quote(b.Image) << " " << b.X << " " << b.Y << " z=" << b.Z
      << "\n";
  if (!L.Fruits.empty()) o << "\n";
  for (const TFruitInfo& f : L.Fruits) {
    o << "fruit " << f.Kind << " " << f.X << " " << f.Y << " z=" << f.Z;
    if (f.Reserved != 0) o << " reserved=" << f.Reserved;
    o << "\n";
  }
  if (!L.Entries.empty()) o << "\n";
  for (const TEnemyInfo& e : L.Entries) {
    if (e.Kind == MapPlayerStartKind) {
      o << "player " << e.X << " " << e.Y << " " << (e.Param < 0 ? "left" : "right") << " z=" << e.Z;
      // Keeps unusual values: -3 is written as "left" with param=-3, and the parser lets param=
      // win.
      if (e.Param != 1 && e.Param != -1) o << " param=" << e.Param;
      o << "\n";
      continue;
    }
    int32_t flags = e.Kind & (MapTypeChase | MapTypeFollowVertical | MapTypeAlwaysAct);
    // Whatever is neither the kind nor a flag with its own word goes out as a number, so that no
    // bit of Kind is lost.
    int32_t bits = e.Kind & ~(15 | MapTypeChase | MapTypeFollowVertical | MapTypeAlwaysAct);
    o << "enemy " << (e.Kind & 15) << " " << e.X << " " << e.Y << " step=" << e.Param << " z=" << e.Z;
    if (flags & MapTypeChase) o << " chase";
    if (flags & MapTypeFollowVertical) o << " follow";
    if (flags & MapTypeAlwaysAct) o << " always";
    if (bits != 0) o << " bits=" << bits;
    // The path has to be last on the line, because the parser reads everything after it as
    // waypoints.
    if (!e.Path.empty()) {
      o << " path";
      for (const TPoint& p : e.Path) o << " " << p.X << "," << p.Y;
    }
    o << "\n";
  }
  return o.str();
}

std::set<std::string> LoadImageNames(const std::vector<std::string>& Sources) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  std::vector<fs::path> files;
  for (const std::string& s : Sources) {
    fs::path p(s);
    // A folder gives its own .json files, without subfolders; a path named directly is read
    // whatever its extension.
    if (fs::is_directory(p)) {
      for (const auto& e : fs::directory_iterator(p))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  // A folder is listed in no fixed order. Sorting makes the same file fail first on each run when
  // several are broken.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(ReadSourceFile(f));
    } catch (const TToolFileError& e) {
      throw TLevelError(e.what());
    } catch (const nlohmann::json::exception& e) {
      throw TLevelError(f.string() + ": " + e.what());
    }
    // A JSON file without a list of records adds no names and is not an error.
    if (!j.is_object() || !j.contains("records") || !j["records"].is_array()) continue;
    for (const auto& r : j["records"])
      if (r.is_object() && r.value("type", nlohmann::json()) == "image" && r.contains("key") && r["key"].is_string())
        names.insert(LowerName(r["key"].get<std::string>()));
  }
  return names;
}
