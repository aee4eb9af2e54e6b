// The score server's version reply from arbitrary bytes: whatever it says, at most one
// submission follows, its record has exactly its seven fields and decodes back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/TextCode.h"
#include "frontend/ScoreServer.h"
#include "support/FuzzServices.h"

namespace {

class TReplyHttp : public IHttpClient {
 public:
  std::string Reply;
  int Calls = 0;
  std::string Submitted;
  bool Get(const std::string& Url, std::string& Body) override {
    if (++Calls == 1) {
      Body = Reply;
    } else {
      Submitted = Url.substr(Url.find("&inf=") + 5);
      Body = "OK";
    }
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReplyHttp http;
  http.Reply.assign(reinterpret_cast<const char*>(data), size);
  TQuietMessages messages;
  const bool sent = SubmitScore("http://127.0.0.1:9", TScoreEntry{1, "a|b=c", 100, "X\n|"}, http, messages);
  if (sent != (http.Calls == 2) || sent == (messages.Shown == 1) || http.Calls > 2) std::abort();
  if (sent) {
    const std::string record = TextCodeDecode(http.Submitted);
    if (record.size() % 5 != 0) std::abort();
    if (record.rfind("type=1|name=abc|score=100|key=", 0) != 0) std::abort();
    // Only the token (the server's own) lies between "p=" and "|add=".
    if (record.find("|add=X|z=") == std::string::npos) std::abort();
  }
  return 0;
}
