// One blocking HTTP GET over libcurl, bounded in time and size, never following redirects.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Services.h"

// True for "http://..." and "https://..." (scheme in any case) with no spaces or control characters.
bool IsWebUrl(const std::string& Url);

class CurlHttpClient : public IHttpClient {
 public:
  explicit CurlHttpClient(int32_t ConnectTimeoutMs = 5000, int32_t TotalTimeoutMs = 10000,
                          size_t MaxBodyBytes = 64 * 1024);
  // False for other schemes, transport errors, timeouts, a body over the cap and any status outside 2xx.
  bool Get(const std::string& Url, std::string& Body) override;
  // Seen by a running transfer within a second (curl's progress calls come at least that often).
  void Abandon() override { FAbandoned = true; }

 private:
  int32_t FConnectTimeoutMs;
  int32_t FTotalTimeoutMs;
  size_t FMaxBodyBytes;
  std::atomic<bool> FAbandoned{false};
};
