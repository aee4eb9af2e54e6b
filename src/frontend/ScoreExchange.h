// The score exchange on a worker thread, so the frames go on while a slow server answers: the
// version query and the submission, within the client's own limits. The answer is read on the
// main thread once the worker is done.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "frontend/ScoreServer.h"

class TScoreExchange {
 public:
  // Starts at once. Http must outlive the exchange and is used by no one else meanwhile.
  TScoreExchange(std::string Base, TScoreEntry Entry, IHttpClient& Http);
  // A running exchange is abandoned (the client gives up within a second) and waited for.
  ~TScoreExchange();
  TScoreExchange(const TScoreExchange&) = delete;
  TScoreExchange& operator=(const TScoreExchange&) = delete;

  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  // Both requests succeeded; meaningful once Finished.
  bool Succeeded() const { return FSucceeded; }

 private:
  IHttpClient& FHttp;
  bool FSucceeded = false;  // written by the worker before FFinished
  std::atomic<bool> FFinished{false};
  std::thread FWorker;
};
