/*
 * Fetches one http or https address with a blocking libcurl transfer and hands back the body only
 * for a 2xx reply. Get checks the address, then runs the transfer, during which libcurl calls
 * WriteBody to collect the answer up to the cap and AbandonedCheck to see whether Abandon was
 * called. The flag is atomic, so Abandon can come from another thread while Get blocks.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

struct TSink {
  std::string* Body;
  size_t Max;
};

size_t WriteBody(char* Data, size_t Size, size_t Count, void* User) {
  auto* sink = static_cast<TSink*>(User);
  const size_t n = Size * Count;
  // Returning less than given aborts the transfer: an answer this long is not the server's.
  if (sink->Body->size() + n > sink->Max) return 0;
  sink->Body->append(Data, n);
  return n;
}

int AbandonedCheck(void* Flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(Flag)->load() ? 1 : 0;  // non-zero aborts the transfer
}

// Prefix must be in lower case, since only S is folded.
bool StartsWithNoCase(const std::string& S, const char* Prefix) {
  size_t i = 0;
  for (; Prefix[i]; ++i) {
    if (i >= S.size()) return false;
    char c = S[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != Prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebUrl(const std::string& Url) {
  size_t rest;
  if (StartsWithNoCase(Url, "http://")) rest = 7;
  else if (StartsWithNoCase(Url, "https://")) rest = 8;
  else return false;
  if (Url.size() <= rest) return false;
  // Taken as unsigned, bytes from 128 up do not turn negative and so pass the control character
  // test.
  for (unsigned char c : Url)
    if (c <= 32 || c == 127) return false;
  return true;
}

CurlHttpClient::CurlHttpClient(int32_t ConnectTimeoutMs, int32_t TotalTimeoutMs, size_t MaxBodyBytes)
    : FConnectTimeoutMs(ConnectTimeoutMs), FTotalTimeoutMs(TotalTimeoutMs), FMaxBodyBytes(MaxBodyBytes) {
  // The global set-up of libcurl runs once per process, however many clients are made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool CurlHttpClient::Get(const std::string& Url, std::string& Body) {
  Body.clear();
  // The flag is not reset, so after Abandon each later Get fails at once.
  if (!IsWebUrl(Url) || FAbandoned) return false;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return false;
  TSink sink{&Body, FMaxBodyBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, Url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConnectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(FTotalTimeoutMs));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Veglantis");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // Without this libcurl leaves the progress callback uncalled, and a running transfer would miss
  // Abandon.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AbandonedCheck);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &FAbandoned);
  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are not followed, so only a 2xx reply carries the answer.
  if (rc != CURLE_OK || status < 200 || status > 299) {
    if (rc != CURLE_OK) std::fprintf(stderr, "HTTP request failed: %s\n", curl_easy_strerror(rc));
    // Part of the answer may already have been appended.
    Body.clear();
    return false;
  }
  return true;
}
