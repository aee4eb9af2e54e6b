// A stand-in score server on 127.0.0.1 (an ephemeral port) for tests: it answers the version
// query with a scripted reply, records every request target and can be told to fail (status
// 500), stall (read the request and never answer), answer garbage (bytes that are no HTTP) or
// answer with an oversized body. One connection at a time, on its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  enum class TMode : uint8_t { Answer, Fail, Stall, Garbage, Huge };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return FPort; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

  // How the version query ("?version...") and every other request are answered.
  void SetVersionMode(TMode Mode);
  void SetSubmissionMode(TMode Mode);
  void SetVersionReply(std::string Body);

  // In place of the modes: every request is answered by the raw reply Answer gives for its
  // target, or held open unanswered when it gives none. Runs on the server's thread.
  using TAnswer = std::function<std::optional<std::string>(const std::string& Target)>;
  void SetAnswer(TAnswer Answer);

  // Request targets ("/cgi/version.pl?..."), in the order they arrived.
  std::vector<std::string> Targets() const;
  // The inf= values of the submissions received.
  std::vector<std::string> Submissions() const;

 private:
  void Run();
  void Serve(int Client);
  void Hold(int Client);

  int FListen = -1;
  int FStop[2] = {-1, -1};
  int FPort = 0;
  mutable std::mutex FLock;
  TMode FVersionMode = TMode::Answer;
  TMode FSubmissionMode = TMode::Answer;
  std::string FVersionReply = "OK|1|2|3|T0K3N|";
  TAnswer FAnswer;
  std::vector<std::string> FTargets;
  std::thread FThread;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
int UnusedLoopbackPort();
