// "score-server.txt" from arbitrary bytes: the address read from it is either none or one http or
// https base without query, fragment or trailing "/", and every request of a score's exchange
// goes to its script there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/ScoreServer.h"
#include "platform/HttpClient.h"
#include "support/FuzzFile.h"
#include "support/FuzzServices.h"

namespace {

class TRecordingHttp : public IHttpClient {
 public:
  std::vector<std::string> Urls;
  bool Get(const std::string& Url, std::string& Body) override {
    Urls.push_back(Url);
    Body = "OK|a|b|c|token|";
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string base = ReadScoreServerSetting(WriteFuzzFile("score-server.txt", Data, Size));
  if (!base.empty()) {
    if (!IsWebUrl(base) || base.find_first_of("?#") != std::string::npos || base.back() == '/') std::abort();
  }
  TRecordingHttp http;
  TQuietMessages messages;
  const bool sent = SubmitScore(base, TScoreEntry{2, "name", 1234, "land"}, http, messages);
  if (sent == base.empty() || http.Urls.size() != (sent ? 2u : 0u)) std::abort();
  const std::string script = base + std::string(ScoreScript) + "?";
  for (const std::string& u : http.Urls)
    if (u.rfind(script, 0) != 0 || !IsWebUrl(u)) std::abort();
  return 0;
}
