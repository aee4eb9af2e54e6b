// The on-line score table: a version query that hands out a token, then the submission of one
// score as a single coded query value, and the link that shows a table in the browser.
//
// The server's base address is a setting: "score-server.txt" beside the game, one line with an
// http or https URL. Without it nothing is sent and nothing is opened. The record's key letter
// and its text coding only mark a submission as the game's for the server; they are no secret
// and no authentication.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Services.h"

inline constexpr std::string_view ScoreProduct = "Veglantis";
inline constexpr std::string_view ScoreScript = "/cgi/version.pl";
inline constexpr char ScoreKey = 'V';
inline constexpr const char* ScoreServerFileName = "score-server.txt";
inline constexpr const char* ConnectFailedText = "Can't connect to server!";
inline constexpr const char* ScoreMessageCaption = "Veglantis";

// The base address held by the setting file (trailing "/" removed), or "" when the file is
// missing or holds no usable http(s) address; why an address is refused goes to stderr, once.
std::string ReadScoreServerSetting(const std::string& FileName = ScoreServerFileName);
// "" unless Text (its first line that is not blank, blanks around it and a leading byte-order
// mark ignored) is an http(s) base address without a query or fragment; Why then says what is
// wrong with it.
std::string ScoreServerBase(std::string_view Text, std::string* Why = nullptr);

std::string VersionQueryUrl(std::string_view Base);
std::string SubmissionUrl(std::string_view Base, std::string_view Code);
// The browser's view of one table: Tab 0 easy, 1 medium, 2 hard.
std::string OnlineTableUrl(std::string_view Base, int32_t Tab);

// The fifth "|"-separated field of a version reply: the text between its fourth and fifth "|"
// (empty when there are fewer than five).
std::string ReplyToken(std::string_view Reply);

// Drops "|", "=" and control characters, so a value can never start a field of its own.
std::string RecordValue(std::string_view Text);

struct TScoreEntry {
  int32_t Difficulty = 0;  // 0..2
  std::string PlayerName;
  int64_t Score = 0;
  std::string Country;
};

// "type=..|name=..|score=..|key=..|p=..|add=..|z=" and "0" up to a multiple of five bytes.
std::string SubmissionRecord(const TScoreEntry& Entry, std::string_view Token);

// The two requests, blocking, without a word: true when both succeeded.
bool ExchangeScore(std::string_view Base, const TScoreEntry& Entry, IHttpClient& Http);

// The whole exchange, blocking. Any failure (no address set, transport, timeout, error status,
// a version reply that does not start with "OK") shows "Can't connect to server!"; success is
// silent. True when both requests succeeded.
bool SubmitScore(std::string_view Base, const TScoreEntry& Entry, IHttpClient& Http, IMessageBox& Messages);
// The same with the base address of "score-server.txt" beside the game.
bool SubmitScore(const TScoreEntry& Entry, IHttpClient& Http, IMessageBox& Messages);

// Opens an http(s) URL through the desktop's handler; anything else is refused.
bool OpenUrl(const std::string& Url, IShellOpener& Shell);
// The on-line table of Tab in the browser; nothing without a server address.
bool OpenOnlineTable(std::string_view Base, int32_t Tab, IShellOpener& Shell);
bool OpenOnlineTable(int32_t Tab, IShellOpener& Shell);
