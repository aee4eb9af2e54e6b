// The score-server exchange against a stand-in server on loopback, through the real HTTP client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/TextCode.h"
#include "frontend/ScoreServer.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace {

const std::string VersionTarget = "/cgi/version.pl?version&prg=Veglantis";
const std::string SubmissionPrefix = "/cgi/version.pl?hs&prg=Veglantis&inf=";

// Starts with one empty field, so n separators always give n + 1 fields and empty ones are kept.
// "z=" splits into "z" and "", which still counts as two parts.
std::vector<std::string> Split(const std::string& S, char Sep) {
  std::vector<std::string> out(1);
  for (char c : S) {
    if (c == Sep)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

// Each test has its own loopback server, client and message recorder. Tests change Entry or the
// server's replies first and then call Submit, which runs the whole exchange before it returns.
class ScoreServerTest : public ::testing::Test {
 protected:
  LoopbackHttpServer Server;
  // Short limits, so that a stalled server costs the test well under a second.
  CurlHttpClient Http{300, 600};
  RecordingMessages Messages;
  TScoreEntry Entry{1, "Ann", 1234, "NZ"};

  bool Submit() { return SubmitScore(Server.BaseUrl(), Entry, Http, Messages); }
  // Decodes only when exactly one submission arrived. None or several give an empty string, which
  // fails the comparison in the calling test.
  std::string SentRecord() {
    const std::vector<std::string> sent = Server.Submissions();
    return sent.size() == 1 ? TextCodeDecode(sent[0]) : std::string();
  }
};

// The exchange is two requests in a fixed order: the version request brings the token in its fifth
// field, here T0K3N, and the submission sends it back as p.
TEST_F(ScoreServerTest, GoodSubmissionIsSilentAndCarriesTheRecord) {
  Server.SetVersionReply("OK|a|b|c|T0K3N|rest");
  EXPECT_TRUE(Submit());
  EXPECT_TRUE(Messages.Shown.empty());
  const std::vector<std::string> targets = Server.Targets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], VersionTarget);
  // With a start position of 0, rfind can match only at the beginning, so this is a test for the
  // prefix.
  ASSERT_EQ(targets[1].rfind(SubmissionPrefix, 0), 0u);
  const std::string code = targets[1].substr(SubmissionPrefix.size());
  EXPECT_EQ(code.size() % 8, 0u);
  EXPECT_EQ(code.find_first_not_of(CodeAlphabet), std::string::npos);
  const std::string record = "type=1|name=Ann|score=1234|key=V|p=T0K3N|add=NZ|z=";
  // The record is filled with zeros after "z=" to a multiple of five characters. This one is
  // exactly 50 long, so no zero is added; the outer % 5 turns a fill of five into none.
  EXPECT_EQ(SentRecord(), record + std::string((5 - record.size() % 5) % 5, '0'));
}

// The record is split at '|' and '=', so both are removed from the name and the country, and
// control characters too. "x|score=999999" arrives as "xscore999999" inside the name field, and
// the real score stays 1234.
TEST_F(ScoreServerTest, NameAndCountryCannotForgeFields) {
  Entry.PlayerName = "x|score=999999";
  Entry.Country = "N=Z|key=Q\x01\t";
  EXPECT_TRUE(Submit());
  const std::vector<std::string> fields = Split(SentRecord(), '|');
  ASSERT_EQ(fields.size(), 7u);
  const char* tags[] = {"type", "name", "score", "key", "p", "add", "z"};
  for (size_t i = 0; i < 7; ++i) {
    const std::vector<std::string> kv = Split(fields[i], '=');
    ASSERT_EQ(kv.size(), 2u) << fields[i];
    EXPECT_EQ(kv[0], tags[i]);
  }
  EXPECT_EQ(fields[1], "name=xscore999999");
  EXPECT_EQ(fields[2], "score=1234");
  EXPECT_EQ(fields[5], "add=NZkeyQ");
}

// Requests is 1 when the exchange ends at the version reply and 2 when the submission was sent as
// well. Reply matters only where Version is Answer.
struct TFailureCase {
  const char* Name;
  LoopbackHttpServer::TMode Version;
  LoopbackHttpServer::TMode Submission;
  const char* Reply;
  size_t Requests;  // how many reached the server
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as TFailureCase.
// It prints the row's name instead of its bytes.
void PrintTo(const TFailureCase& C, std::ostream* Os) { *Os << C.Name; }

class ScoreServerFailureTest : public ScoreServerTest, public ::testing::WithParamInterface<TFailureCase> {};

// Whatever goes wrong, and in whichever of the two requests, the player sees the same single
// information box.
TEST_P(ScoreServerFailureTest, ShowsTheBoxOnce) {
  const TFailureCase& c = GetParam();
  Server.SetVersionMode(c.Version);
  Server.SetSubmissionMode(c.Submission);
  Server.SetVersionReply(c.Reply);
  // A stalled server never answers: only the client's own limits end the exchange.
  EXPECT_FALSE(Submit());
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Kind, TMessageKind::mkInformation);
  EXPECT_EQ(Messages.Shown[0].Text, "Can't connect to server!");
  EXPECT_EQ(Server.Targets().size(), c.Requests);
}

using M = LoopbackHttpServer::TMode;
// When the version step fails, the submission must not be sent. Its mode is Answer in those rows,
// so a wrongly sent one would show up as a second request. The reply must begin with a capital
// "OK"; "ok" is refused.
const TFailureCase FailureCases[] = {
    {"VersionError", M::Fail, M::Answer, "OK|a|b|c|T|", 1},
    {"VersionStalls", M::Stall, M::Answer, "OK|a|b|c|T|", 1},
    {"VersionGarbage", M::Garbage, M::Answer, "OK|a|b|c|T|", 1},
    {"VersionTooLong", M::Huge, M::Answer, "OK|a|b|c|T|", 1},
    {"VersionLowerCase", M::Answer, M::Answer, "ok|a|b|c|T|", 1},
    {"VersionNotOk", M::Answer, M::Answer, "<html>busy</html>", 1},
    {"SubmissionError", M::Answer, M::Fail, "OK|a|b|c|T|", 2},
    {"SubmissionStalls", M::Answer, M::Stall, "OK|a|b|c|T|", 2},
    {"SubmissionGarbage", M::Answer, M::Garbage, "OK|a|b|c|T|", 2},
};

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Server, ScoreServerFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ScoreServer, ServerDownAndNoAddress) {
  CurlHttpClient http{300, 600};
  RecordingMessages messages;
  const TScoreEntry entry{0, "Ann", 10, ""};
  EXPECT_FALSE(SubmitScore("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()), entry, http, messages));
  ScriptedHttp scripted;
  scripted.Answer(true, "OK|a|b|c|T|");
  // The scripted client would have given a good reply. That its request list stays empty shows
  // that an empty address is refused before any request is made.
  EXPECT_FALSE(SubmitScore("", entry, scripted, messages));
  EXPECT_TRUE(scripted.Requests.empty());
  ASSERT_EQ(messages.Shown.size(), 2u);
  for (const auto& m : messages.Shown) EXPECT_EQ(m.Text, "Can't connect to server!");
}

// The address comes from "score-server.txt" beside the game; the game folder ships none.
TEST_F(ScoreServerTest, AddressFromTheSettingFile) {
  TempDir dir;
  dir.Enter();
  RecordingShell shell;
  // There is no setting file yet, so both calls fail and the server sees nothing. Only the
  // submission shows a box; the table just returns false.
  EXPECT_FALSE(SubmitScore(Entry, Http, Messages));
  EXPECT_FALSE(OpenOnlineTable(2, shell));
  EXPECT_TRUE(Server.Targets().empty());
  // The final slash and the line break have to be removed, or the opened address would contain
  // "//cgi".
  dir.WriteFile("score-server.txt", Server.BaseUrl() + "/\n");
  EXPECT_TRUE(SubmitScore(Entry, Http, Messages));
  EXPECT_TRUE(OpenOnlineTable(2, shell));
  dir.Leave();
  // These are the version request and the submission. The online table goes to the shell and never
  // asks the server itself.
  EXPECT_EQ(Server.Targets().size(), 2u);
  EXPECT_EQ(Messages.Shown.size(), 1u);  // only the first, addressless, attempt
  EXPECT_EQ(shell.Opened, std::vector<std::string>{Server.BaseUrl() + "/cgi/version.pl?prg=Veglantis&show&type=2"});
}

TEST(ScoreServer, ReplyTokenIsTheFifthField) {
  // The fifth field counts only when another '|' closes it: "OK|a|b|c|T" gives no token, while the
  // same text with a '|' at the end gives "T".
  const std::pair<const char*, const char*> cases[] = {
      {"OK|a|b|c|T|x", "T"}, {"OK|a|b|c|T|", "T"}, {"OK|a|b|c|T", ""}, {"OK", ""}, {"OK|||||", ""}, {"", ""}};
  for (const auto& [reply, token] : cases) EXPECT_EQ(ReplyToken(reply), token) << reply;
}

TEST(ScoreServer, RecordIsPaddedToWholeCodeGroups) {
  std::vector<bool> seen(5, false);
  // Each extra letter in the name makes the record one longer, so the five lengths need five
  // different fills. The unfilled length is 42 for an empty name, which takes 3 zeros; names of
  // one to four letters take 2, 1, 0 and 4.
  for (size_t n = 0; n < 5; ++n) {
    const std::string r = SubmissionRecord(TScoreEntry{2, std::string(n, 'n'), 7, "AT"}, "tok");
    ASSERT_EQ(r.size() % 5, 0u);
    // The fill starts three characters after the last "|z=", so everything from there to the end
    // must be zeros.
    const size_t z = r.rfind("|z=") + 3;
    seen[r.size() - z] = true;
    EXPECT_EQ(r.find_first_not_of('0', z), std::string::npos);
    EXPECT_EQ(TextCodeDecode(TextCodeEncode(r)), r);
  }
  for (size_t z = 0; z < 5; ++z) EXPECT_TRUE(seen[z]) << z << " zeros";
}

TEST(ScoreServer, BaseAddressSetting) {
  // The first line that is not blank is used. A byte order mark, blanks around the address and
  // slashes at its end are dropped. Other schemes, a query and a space inside the address are
  // refused.
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"  https://scores.example.org/game//  \r\nignored", "https://scores.example.org/game"},
      {"\xEF\xBB\xBFhttp://scores.example.org\r\n", "http://scores.example.org"},
      {"\n \t\r\n\n\thttp://scores.example.org \nignored", "http://scores.example.org"},
      {"ftp://scores.example.org", ""},
      {"file:///etc/passwd", ""},
      {"http://scores.example.org/?x=1", ""},
      {"http://scores example.org", ""},
      {"\xEF\xBB\xBF\r\n  \n", ""},
      {"", ""},
  };
  for (const auto& [text, base] : cases) {
    // The starting text proves that an accepted address clears the reason; if it were left alone,
    // the check below would fail.
    std::string why = "unset";
    EXPECT_EQ(ScoreServerBase(text, &why), base) << text;
    EXPECT_EQ(why.empty(), !std::string(base).empty()) << "a refusal says why: " << text;
  }
}

TEST(ScoreServer, ARefusedSettingSaysWhyOnce) {
  TempDir Dir;
  Dir.WriteFile("refused.txt", "gopher://scores.example.org\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadScoreServerSetting((Dir / "refused.txt").string()), "");
  // The same bad setting is read again and must add nothing to the output, since the setting is
  // read for each use without an address given.
  EXPECT_EQ(ReadScoreServerSetting((Dir / "refused.txt").string()), "");
  EXPECT_EQ(ReadScoreServerSetting((Dir / "none.txt").string()), "") << "no file: no server, no complaint";
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"gopher://scores.example.org\" is not an http or https address"), std::string::npos) << err;
  // The first and the last place of the word are the same only if it occurs once.
  EXPECT_EQ(err.find("gopher"), err.rfind("gopher")) << "once: " << err;
}

TEST(ScoreServer, OnlineTableOpensOnlyWebAddresses) {
  RecordingShell shell;
  for (int32_t tab = 0; tab < 3; ++tab) EXPECT_TRUE(OpenOnlineTable("http://h", tab, shell));
  EXPECT_FALSE(OpenOnlineTable("", 1, shell));
  EXPECT_FALSE(OpenUrl("file:///bin/sh", shell));
  EXPECT_FALSE(OpenUrl("javascript:alert(1)", shell));
  // The tab number goes into the address as the type. Refused addresses must not reach the shell
  // at all, so exactly these three are recorded.
  const std::vector<std::string> expected = {"http://h/cgi/version.pl?prg=Veglantis&show&type=0",
                                             "http://h/cgi/version.pl?prg=Veglantis&show&type=1",
                                             "http://h/cgi/version.pl?prg=Veglantis&show&type=2"};
  EXPECT_EQ(shell.Opened, expected);
}

}  // namespace
