/*
 * Answers HTTP requests with scripted replies from a background thread that the constructor starts
 * and the destructor joins. Run accepts a connection and hands it to Serve, which reads the
 * request head, records the target, picks the reply and sends it or holds the connection open.
 * Settings and recorded targets are shared with the test's thread under FLock. Every poll also
 * watches the stop pipe, whose byte is never read, so it stays readable and ends nested waits too.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Binding to port 0 lets the kernel choose, and getsockname then tells which port it was. The
// caller owns the returned descriptor.
int ListenLoopback(int& Port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("bind");
  }
  Port = ntohs(a.sin_port);
  return fd;
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into an error return instead of a SIGPIPE that would end the test program.
void SendAll(int Fd, const std::string& Data) {
  size_t done = 0;
  while (done < Data.size()) {
    const ssize_t n = ::send(Fd, Data.data() + done, Data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string Reply(int Status, const std::string& Body) {
  return "HTTP/1.1 " + std::to_string(Status) + (Status == 200 ? " OK" : " Internal Server Error") +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(Body.size()) +
         "\r\nConnection: close\r\n\r\n" + Body;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  FListen = ListenLoopback(FPort);
  if (::pipe2(FStop, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  // Started last, because Run uses the listening socket and the stop pipe at once.
  FThread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char c = 'x';
  (void)!::write(FStop[1], &c, 1);
  // The join comes before the closes, so the thread never polls a closed or reused descriptor.
  FThread.join();
  ::close(FListen);
  ::close(FStop[0]);
  ::close(FStop[1]);
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FPort); }

void LoopbackHttpServer::SetVersionMode(TMode Mode) {
  std::lock_guard<std::mutex> g(FLock);
  FVersionMode = Mode;
}

void LoopbackHttpServer::SetSubmissionMode(TMode Mode) {
  std::lock_guard<std::mutex> g(FLock);
  FSubmissionMode = Mode;
}

void LoopbackHttpServer::SetVersionReply(std::string Body) {
  std::lock_guard<std::mutex> g(FLock);
  FVersionReply = std::move(Body);
}

void LoopbackHttpServer::SetAnswer(TAnswer Answer) {
  std::lock_guard<std::mutex> g(FLock);
  FAnswer = std::move(Answer);
}

std::vector<std::string> LoopbackHttpServer::Targets() const {
  std::lock_guard<std::mutex> g(FLock);
  return FTargets;
}

// Takes the text after "&inf=" up to the end, undecoded: "/s?hs&n=1&inf=AB" gives "AB". A
// submission without it gives an empty string, so the number of entries still matches the
// submissions.
std::vector<std::string> LoopbackHttpServer::Submissions() const {
  std::vector<std::string> out;
  for (const std::string& t : Targets()) {
    const size_t q = t.find('?');
    if (q == std::string::npos || t.compare(q + 1, 3, "hs&") != 0) continue;
    const size_t inf = t.find("&inf=");
    out.push_back(inf == std::string::npos ? std::string() : t.substr(inf + 5));
  }
  return out;
}

void LoopbackHttpServer::Run() {
  for (;;) {
    pollfd p[2] = {{FListen, POLLIN, 0}, {FStop[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) continue;
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    const int client = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Serve(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Serve(int Client) {
  // The request head; the body of a GET is empty.
  std::string head;
  // Reads until the blank line or 64 KiB. The 5 seconds apply to each wait, not to the whole head,
  // and a connection dropped here leaves no recorded target.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p[2] = {{Client, POLLIN, 0}, {FStop[0], POLLIN, 0}};
    if (::poll(p, 2, 5000) <= 0 || p[1].revents) return;
    char buf[4096];
    const ssize_t n = ::recv(Client, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  const size_t sp1 = head.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? std::string::npos : head.find(' ', sp1 + 1);
  // "GET /a?version HTTP/1.1" gives "/a?version"; a head without two spaces gives an empty target,
  // which is still recorded.
  const std::string target = sp2 == std::string::npos ? std::string() : head.substr(sp1 + 1, sp2 - sp1 - 1);

  TMode mode;
  std::string version;
  TAnswer answer;
  {
    // Everything needed is copied under the lock, so a slow send or a held connection does not
    // block the test's thread, and the answer function may itself call the setters.
    std::lock_guard<std::mutex> g(FLock);
    FTargets.push_back(target);
    const bool isVersion = target.find("?version") != std::string::npos;
    mode = isVersion ? FVersionMode : FSubmissionMode;
    version = isVersion ? FVersionReply : "OK";
    answer = FAnswer;
  }
  if (answer) {
    if (const std::optional<std::string> reply = answer(target))
      SendAll(Client, *reply);
    else
      Hold(Client);
    return;
  }
  switch (mode) {
    case TMode::Answer:
      SendAll(Client, Reply(200, version));
      break;
    case TMode::Fail:
      SendAll(Client, Reply(500, "no"));
      break;
    case TMode::Garbage:
      // The length is spelled out because the text contains a zero byte: 3 + 7 + 4 + 2 = 16.
      SendAll(Client, std::string("\x01\xff\x7fgarbage\r\n\r\n\x00\x02", 16));
      break;
    case TMode::Huge:
      SendAll(Client, Reply(200, version + std::string(1 << 20, 'x')));
      break;
    case TMode::Stall:
      Hold(Client);
      break;
  }
}

void LoopbackHttpServer::Hold(int Client) {
  // The connection stays open until the client gives up or the server stops.
  for (;;) {
    pollfd p[2] = {{Client, POLLIN, 0}, {FStop[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) continue;
    if (p[1].revents) return;
    char buf[256];
    // Bytes that arrive are read and dropped; left unread, they would make poll return at once
    // each time.
    if (::recv(Client, buf, sizeof buf, 0) <= 0) return;
  }
}

int UnusedLoopbackPort() {
  int port = 0;
  const int fd = ListenLoopback(port);
  ::close(fd);
  return port;
}
