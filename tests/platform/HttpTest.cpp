#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/LoopbackHttpServer.h"

namespace {

// The loopback server with a fixed answer per path: /ok, /missing (404), /moved (302),
// /big (over 64 KiB), /stall (never answers).
class LoopbackServer {
 public:
  LoopbackServer() {
    setenv("no_proxy", "127.0.0.1", 1);  // a proxy from the environment must not stand in between
    FServer.SetAnswer([](const std::string& Path) -> std::optional<std::string> {
      std::string head = "200 OK", body = "hello", extra;
      if (Path == "/missing") head = "404 Not Found", body = "nope";
      if (Path == "/moved") head = "302 Found", body = "moved", extra = "Location: /ok\r\n";
      if (Path == "/big") body.assign(70 * 1024, 'x');
      if (Path == "/stall") return std::nullopt;
      return "HTTP/1.1 " + head + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
             "Connection: close\r\n\r\n" + body;
    });
  }
  std::string Url(const std::string& Path) const { return FServer.BaseUrl() + Path; }
  int Requests() const { return static_cast<int>(FServer.Targets().size()); }

 private:
  LoopbackHttpServer FServer;
};

TEST(Http, AnswersByStatus) {
  LoopbackServer server;
  CurlHttpClient http(1000, 2000);
  const struct {
    const char* Path;
    bool Ok;
    std::string Body;
  } cases[] = {
      {"/ok", true, "hello"},
      {"/missing", false, ""},
      {"/moved", false, ""},     // not followed, and no answer
      {"/big", false, ""},        // over the cap
  };
  for (const auto& c : cases) {
    std::string body = "stale";
    EXPECT_EQ(http.Get(server.Url(c.Path), body), c.Ok) << c.Path;
    EXPECT_EQ(body, c.Body) << c.Path;
  }
  EXPECT_EQ(server.Requests(), 4);  // the redirect made no second request
}

TEST(Http, StalledServerTimesOut) {
  LoopbackServer server;
  CurlHttpClient http(500, 1000);
  std::string body;
  EXPECT_FALSE(http.Get(server.Url("/stall"), body));
  EXPECT_TRUE(body.empty());
}

TEST(Http, RefusesOtherSchemesAndDeadPorts) {
  CurlHttpClient http(500, 1000);
  std::string body;
  EXPECT_FALSE(http.Get("file:///etc/hostname", body));
  EXPECT_FALSE(http.Get("ftp://127.0.0.1/", body));
  // A port bound and released again: nobody listens there.
  EXPECT_FALSE(http.Get("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/", body));
}

}  // namespace
