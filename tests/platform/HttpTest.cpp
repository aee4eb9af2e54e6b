#include "platform/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <atomic>
#include <string>
#include <thread>

namespace {

// A one-thread HTTP server on 127.0.0.1 with a fixed answer per path:
// /ok, /missing (404), /moved (302), /big (over 64 KiB), /stall (never answers).
class LoopbackServer {
 public:
  LoopbackServer() {
    setenv("no_proxy", "127.0.0.1", 1);  // a proxy from the environment must not stand in between
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(FSocket, 8) != 0) return;
    socklen_t len = sizeof a;
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
    FThread = std::thread([this] { Run(); });
  }
  ~LoopbackServer() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    close(FSocket);
  }
  std::string Url(const std::string& Path) const { return "http://127.0.0.1:" + std::to_string(FPort) + Path; }
  int Requests() const { return FRequests; }

 private:
  bool WaitReadable(int Fd) {
    while (!FStop) {
      pollfd p{Fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  void Run() {
    while (WaitReadable(FSocket)) {
      const int c = accept(FSocket, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[1024];
      while (req.find("\r\n\r\n") == std::string::npos && WaitReadable(c)) {
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      ++FRequests;
      const std::string path = req.substr(4, req.find(' ', 4) - 4);
      std::string head = "200 OK", body = "hello", extra;
      if (path == "/missing") head = "404 Not Found", body = "nope";
      if (path == "/moved") head = "302 Found", body = "moved", extra = "Location: /ok\r\n";
      if (path == "/big") body.assign(70 * 1024, 'x');
      if (path == "/stall") {
        while (!FStop) usleep(10000);  // holds the connection open, answering nothing
      } else {
        const std::string out = "HTTP/1.1 " + head + "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\n" + extra + "Connection: close\r\n\r\n" + body;
        size_t sent = 0;
        while (sent < out.size()) {
          const ssize_t n = write(c, out.data() + sent, out.size() - sent);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
      }
      close(c);
    }
  }
  int FSocket = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<int> FRequests{0};
  std::thread FThread;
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
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  EXPECT_FALSE(http.Get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/", body));
}

}  // namespace
