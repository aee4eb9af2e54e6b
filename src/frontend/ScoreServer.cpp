#include "frontend/ScoreServer.h"

#include <fstream>
#include <system_error>

#include "assets/TextCode.h"
#include "platform/GamePath.h"
#include "platform/HttpClient.h"

namespace {

std::string Script(std::string_view Base) {
  std::string s(Base);
  s += ScoreScript;
  return s;
}

std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\r')) S.remove_suffix(1);
  return S;
}

}  // namespace

std::string ScoreServerBase(std::string_view Text) {
  const size_t eol = Text.find('\n');
  std::string base(Trim(Text.substr(0, eol)));
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The script path and the query are appended: a base that carries its own would change them.
  if (base.find_first_of("?#") != std::string::npos) return {};
  return IsWebUrl(base) ? base : std::string();
}

std::string ReadScoreServerSetting(const std::string& FileName) {
  std::ifstream f(ResolveGamePath(FileName), std::ios::binary);
  if (!f) return {};
  std::string text(4096, '\0');
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(f.gcount()));
  return ScoreServerBase(text);
}

std::string VersionQueryUrl(std::string_view Base) {
  return Script(Base) + "?version&prg=" + std::string(ScoreProduct);
}

std::string SubmissionUrl(std::string_view Base, std::string_view Code) {
  return Script(Base) + "?hs&prg=" + std::string(ScoreProduct) + "&inf=" + std::string(Code);
}

std::string OnlineTableUrl(std::string_view Base, int32_t Tab) {
  return Script(Base) + "?prg=" + std::string(ScoreProduct) + "&show&type=" + std::to_string(Tab);
}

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

bool SubmitScore(std::string_view Base, const TScoreEntry& Entry, IHttpClient& Http, IMessageBox& Messages) {
  const auto fail = [&] {
    Messages.Show(TMessageKind::mkInformation, ScoreMessageCaption, ConnectFailedText);
    return false;
  };
  if (Base.empty()) return fail();
  std::string reply;
  if (!Http.Get(VersionQueryUrl(Base), reply)) return fail();
  if (reply.compare(0, 2, "OK") != 0) return fail();
  const std::string code = TextCodeEncode(SubmissionRecord(Entry, ReplyToken(reply)));
  std::string answer;
  if (!Http.Get(SubmissionUrl(Base, code), answer)) return fail();
  return true;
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
