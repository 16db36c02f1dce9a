/*
 * Downloads one address on a detached thread and hands the outcome back through a State shared by
 * the request object and that thread. Get checks the address and starts Run, which lets curl fill
 * a Transfer through callbacks and then publishes the outcome once through Finish. Abort only
 * raises a flag that the progress callback polls. Because the thread owns a share of the State and
 * never touches the request object, the caller may drop the request at any moment.
 */
#include "engine/http_request.h"

#include <curl/curl.h>

#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/curl_support.h"

namespace engine {
namespace {

// Lives on the worker's stack and is filled by callbacks inside curl_easy_perform on the same
// thread, so it needs no lock.
struct Transfer {
  curl_support::CappedBody body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t headerBytes = 0;
};

// Header bytes are bounded like the body: a hostile server could otherwise stream headers for ever.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

std::string_view TrimHeaderSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The sum runs over a whole redirect chain and is not reset with the headers: 40 KiB from a
  // redirect and 30 KiB from its target exceed the 64 KiB limit.
  t.headerBytes += n;
  // Any return other than n makes curl end the transfer.
  if (t.headerBytes > kMaxHeaderBytes) return 0;
  const std::string_view line(data, n);
  // Each response of a redirect chain starts with its status line: only the last response's headers count.
  if (line.starts_with("HTTP/")) {
    t.headers.clear();
    return n;
  }
  const std::size_t colon = line.find(':');
  // Skips the blank line that closes the headers and lines without a name.
  if (colon == std::string_view::npos || colon == 0) return n;
  // Only the first colon splits, so "X-Time: 10:20\r\n" becomes "X-Time" and "10:20".
  t.headers.emplace_back(std::string(TrimHeaderSpaces(line.substr(0, colon))),
                         std::string(TrimHeaderSpaces(line.substr(colon + 1))));
  return n;
}


int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes curl stop. Relaxed order is enough, as the flag guards no other data.
  return static_cast<std::atomic<bool>*>(user)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

bool HttpRequest::IsHttpUrl(std::string_view url) {
  return curl_support::StartsWithIgnoringCase(url, "http://") || curl_support::StartsWithIgnoringCase(url, "https://");
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpLimits limits) {
  auto state = std::make_shared<State>();
  std::shared_ptr<HttpRequest> request(new HttpRequest(url, state));
  if (!IsHttpUrl(url)) {
    // The request is returned already done, so callers handle a refusal like any other failure.
    Finish(*state, "Refused address (only http and https are allowed): " + url, "");
    return request;
  }
  // Done before the thread exists, so the worker finds curl initialised.
  curl_support::InitOnce();
  std::thread(&HttpRequest::Run, std::move(url), limits, std::move(state)).detach();
  return request;
}

// Does not wait for the worker, which ends by itself once it sees the flag.
HttpRequest::~HttpRequest() { Abort(); }

void HttpRequest::Abort() { state_->abort.store(true, std::memory_order_relaxed); }

bool HttpRequest::WaitUntilDone(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  // The predicate is tested before waiting and after each wake-up, so a finished request returns
  // at once and a stray wake-up does not count.
  return state_->finished.wait_for(lock, timeout, [&] { return IsDone(); });
}

std::optional<std::string> HttpRequest::GetHeader(std::string_view name) const {
  const auto& headers = state_->headers;
  // Searched from the back, so the last of several equal names wins. No lock is taken: read
  // headers only once the request is done.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (curl_support::EqualsIgnoringCase(it->first, name)) return it->second;
  return std::nullopt;
}

void HttpRequest::Finish(State& state, std::string error, std::string body, long status,
                         std::vector<std::pair<std::string, std::string>> headers) {
  {
    std::lock_guard lock(state.mutex);
    state.error = std::move(error);
    state.body = std::move(body);
    state.status = status;
    state.headers = std::move(headers);
    // Set after the results, with release order, so a thread that sees it through an acquire load
    // also sees them. Holding the mutex keeps a waiter from missing the notification between its
    // test and its sleep.
    state.done.store(true, std::memory_order_release);
  }
  state.finished.notify_all();
}

void HttpRequest::Run(std::string url, HttpLimits limits, std::shared_ptr<State> state) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    Finish(*state, "Cannot start the download", "");
    return;
  }
  Transfer transfer;
  transfer.body.cap = limits.maxBodyBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Statuses from 400 up become curl errors. The body is then dropped, but the status and headers
  // still reach the caller.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Acts on the length the server announces; the cap in the body writer covers responses that
  // announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &curl_support::CappedBody::Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // Progress reporting is off by default, and without this line OnProgress would not be called and
  // Abort would have no effect on a running transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state->abort);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // Must be read before the cleanup frees the handle. It stays 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // The specific causes are tested before the general code, since stopping curl from a callback
  // also yields an error code. An abort that arrives just after a complete download is still
  // reported as aborted.
  if (state->abort.load(std::memory_order_relaxed)) {
    Finish(*state, "Aborted", "");
  } else if (transfer.body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    Finish(*state, "Response larger than " + std::to_string(limits.maxBodyBytes) + " bytes", "", status);
  } else if (transfer.headerBytes > kMaxHeaderBytes) {
    Finish(*state, "Response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes", "", status);
  } else if (code != CURLE_OK) {
    Finish(*state, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code), "", status,
           std::move(transfer.headers));
  } else {
    Finish(*state, "", std::move(transfer.body.text), status, std::move(transfer.headers));
  }
}

}  // namespace engine
