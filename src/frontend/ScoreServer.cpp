/*
 * Turns one finished score into two blocking web requests and builds the address that shows a
 * table. ReadScoreServerSetting yields a checked base, and the URL functions append the script and
 * a query to it. ExchangeScore keeps the order the protocol needs: the version reply comes first
 * because its token goes into the record that the second request carries in coded form. An empty
 * base means that no server is set, and nothing is sent or opened then.
 */
#include "frontend/ScoreServer.h"

#include <cstdio>

#include "assets/TextCode.h"
#include "platform/GamePath.h"
#include "platform/HttpClient.h"
#include "platform/RegularFile.h"

namespace {

std::string Script(std::string_view Base) {
  std::string s(Base);
  s += ScoreScript;
  return s;
}

// The carriage return counts as a blank, so lines ending in CR LF lose their CR here.
std::string_view Trim(std::string_view S) {
  constexpr std::string_view Blanks = " \t\r\v\f";
  const size_t first = S.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return S.substr(first, S.find_last_not_of(Blanks) - first + 1);
}

// A setting far larger than one address is not one.
constexpr uint64_t MaxSettingBytes = 64 * 1024;

}  // namespace

std::string ScoreServerBase(std::string_view Text, std::string* Why) {
  auto refuse = [&](std::string Reason) {
    if (Why) *Why = std::move(Reason);
    return std::string();
  };
  // Editors may save a byte-order mark; blank lines before the address are allowed.
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  std::string_view line;
  // Each pass takes one line off Text; a last line without a line feed is taken whole and empties
  // Text, which ends the loop.
  while (!Text.empty() && line.empty()) {
    const size_t eol = Text.find('\n');
    line = Trim(Text.substr(0, eol));
    Text.remove_prefix(eol == std::string_view::npos ? Text.size() : eol + 1);
  }
  // Trailing slashes go because the script path begins with one.
  std::string base(line);
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return refuse("it holds no address");
  if (!IsWebUrl(base)) return refuse("\"" + base + "\" is not an http or https address");
  // The script path and the query are appended: a base that carries its own would change them.
  if (base.find_first_of("?#") != std::string::npos)
    return refuse("\"" + base + "\" carries a query or a fragment");
  if (Why) Why->clear();
  return base;
}

std::string ReadScoreServerSetting(const std::string& FileName) {
  const std::string path = ResolveGamePath(FileName);
  // No file: no server set up, which is no fault.
  if (!IsRegularFile(path)) return {};
  std::string text, why, base;
  if (!ReadRegularFile(path, MaxSettingBytes, text))
    why = "it cannot be read or is too large";
  else
    base = ScoreServerBase(text, &why);
  // Read at every exchange: the same complaint is made only once.
  static std::string told;
  // Only the latest complaint is remembered: a different reason prints again, while a good setting
  // in between does not reset it.
  if (base.empty() && why != told) {
    told = why;
    std::fprintf(stderr, "Veglantis: %s: %s; no scores are sent\n", FileName.c_str(), why.c_str());
  }
  return base;
}

std::string VersionQueryUrl(std::string_view Base) {
  return Script(Base) + "?version&prg=" + std::string(ScoreProduct);
}

// Code goes in unescaped, so it must already fit a query value.
std::string SubmissionUrl(std::string_view Base, std::string_view Code) {
  return Script(Base) + "?hs&prg=" + std::string(ScoreProduct) + "&inf=" + std::string(Code);
}

std::string OnlineTableUrl(std::string_view Base, int32_t Tab) {
  return Script(Base) + "?prg=" + std::string(ScoreProduct) + "&show&type=" + std::to_string(Tab);
}

// Each pass cuts one field off the front and the fifth cut is the answer: "OK|a|b|c|T|" gives "T".
// In "OK|a|b|c|T" the fifth pass finds no bar and clears the token.
std::string ReplyToken(std::string_view Reply) {
  std::string token;
  for (int i = 0; i < 5; ++i) {
    const size_t bar = Reply.find('|');
    if (bar == std::string_view::npos) {
      token.clear();
      continue;
    }
    token = std::string(Reply.substr(0, bar));
    Reply.remove_prefix(bar + 1);
  }
  return token;
}

std::string RecordValue(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    // Unsigned, because a plain char may be negative: bytes from 128 up, as in UTF-8 letters,
    // would then count as below 32 and be dropped.
    const auto u = static_cast<unsigned char>(c);
    if (c == '|' || c == '=' || u < 32 || u == 127) continue;
    out.push_back(c);
  }
  return out;
}

std::string SubmissionRecord(const TScoreEntry& Entry, std::string_view Token) {
  std::string r = "type=" + std::to_string(Entry.Difficulty);
  r += "|name=" + RecordValue(Entry.PlayerName);
  r += "|score=" + std::to_string(Entry.Score);
  r += "|key=";
  r += ScoreKey;
  r += "|p=" + std::string(Token);
  r += "|add=" + RecordValue(Entry.Country);
  r += "|z=";
  while (r.size() % 5 != 0) r.push_back('0');
  return r;
}

// An "OK" reply with too few fields still leads to a submission, with an empty token. The text of
// the second answer is not looked at; only the result of Get counts.
bool ExchangeScore(std::string_view Base, const TScoreEntry& Entry, IHttpClient& Http) {
  if (Base.empty()) return false;
  std::string reply;
  if (!Http.Get(VersionQueryUrl(Base), reply)) return false;
  if (reply.compare(0, 2, "OK") != 0) return false;
  const std::string code = TextCodeEncode(SubmissionRecord(Entry, ReplyToken(reply)));
  std::string answer;
  return Http.Get(SubmissionUrl(Base, code), answer);
}

bool SubmitScore(std::string_view Base, const TScoreEntry& Entry, IHttpClient& Http, IMessageBox& Messages) {
  if (ExchangeScore(Base, Entry, Http)) return true;
  Messages.Show(TMessageKind::mkInformation, ScoreMessageCaption, ConnectFailedText);
  return false;
}

bool SubmitScore(const TScoreEntry& Entry, IHttpClient& Http, IMessageBox& Messages) {
  return SubmitScore(ReadScoreServerSetting(), Entry, Http, Messages);
}

bool OpenUrl(const std::string& Url, IShellOpener& Shell) {
  if (!IsWebUrl(Url)) return false;
  return Shell.Open(Url);
}

bool OpenOnlineTable(std::string_view Base, int32_t Tab, IShellOpener& Shell) {
  if (Base.empty()) return false;
  return OpenUrl(OnlineTableUrl(Base, Tab), Shell);
}

bool OpenOnlineTable(int32_t Tab, IShellOpener& Shell) { return OpenOnlineTable(ReadScoreServerSetting(), Tab, Shell); }
