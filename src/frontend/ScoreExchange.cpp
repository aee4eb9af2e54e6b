/*
 * Runs one exchange on a thread of its own; the destructor joins it because the worker uses this.
 */
#include "frontend/ScoreExchange.h"

#include <exception>
#include <utility>

TScoreExchange::TScoreExchange(std::string Base, TScoreEntry Entry, IHttpClient& Http) : FHttp(Http) {
  FWorker = std::thread([this, Base = std::move(Base), Entry = std::move(Entry)] {
    bool Ok = false;
    try {
      Ok = ExchangeScore(Base, Entry, FHttp);
    } catch (const std::exception&) {
      Ok = false;  // as any other failure of the exchange
    }
    FSucceeded = Ok;
    // Must come last: the release store publishes FSucceeded to whoever sees true.
    FFinished.store(true, std::memory_order_release);
  });
}

TScoreExchange::~TScoreExchange() {
  if (!Finished()) FHttp.Abandon();
  if (FWorker.joinable()) FWorker.join();
}
