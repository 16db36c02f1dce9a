/*
 * Asks an FTP server for a folder's names or a file's time through blocking curl calls. Both
 * requests take the same path: the address is checked, OpenFtp prepares a handle, the method adds
 * its own options and performs the transfer, and failures come back as text in the result's error
 * instead of being thrown. No state is kept between calls, since the handle and the buffers belong
 * to the call that made them.
 */
#include "engine/ftp_client.h"

#include <curl/curl.h>

#include <memory>

#include "engine/curl_support.h"

namespace engine {
namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// A handle set up for one exchange with the server: credentials, limits, protocols, no reuse.
CurlHandle OpenFtp(std::string_view url, std::string_view user, std::string_view password, const FtpLimits& limits,
                   char* errorBuffer) {
  curl_support::InitOnce();
  CurlHandle curl(curl_easy_init());
  if (!curl) return curl;
  CURL* c = curl.get();
  // The view need not end in a null character, so a string is made for the call. Curl copies
  // string options, so the temporary may go right afterwards.
  curl_easy_setopt(c, CURLOPT_URL, std::string(url).c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(c, CURLOPT_USERNAME, std::string(user).c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, std::string(password).c_str());
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Keeps curl from using signals for timeouts, which matters in a process with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Curl keeps this pointer, so the buffer must outlive the handle. Both callers declare the
  // buffer first, so it is destroyed last.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  if (curl_support::StartsWithIgnoringCase(url, "ftps://")) {
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  }
  return curl;
}

// The pseudo-headers curl hands out for a time query ("Last-Modified: ...") would otherwise go to stdout.
std::size_t DiscardFtpData(char*, std::size_t size, std::size_t count, void*) { return size * count; }

std::string CurlFailure(CURLcode code, const char* errorBuffer) {
  // The callers zero the buffer, so an empty first character means that curl wrote no details and
  // its general text for the code is used.
  return errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

std::string RefusedFtpAddress(std::string_view url) {
  return "Refused address (only ftp and ftps are allowed): " + std::string(url);
}

}  // namespace

bool FtpClient::IsFtpUrl(std::string_view url) {
  return curl_support::StartsWithIgnoringCase(url, "ftp://") || curl_support::StartsWithIgnoringCase(url, "ftps://");
}

FtpListing FtpClient::ListNames(std::string_view folderUrl, std::string_view user, std::string_view password,
                                FtpLimits limits) {
  FtpListing result;
  if (!IsFtpUrl(folderUrl)) {
    result.error = RefusedFtpAddress(folderUrl);
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CurlHandle curl = OpenFtp(folderUrl, user, password, limits, errorBuffer);
  if (!curl) {
    result.error = "Cannot start the FTP request";
    return result;
  }
  curl_support::CappedBody transfer;
  transfer.cap = limits.maxListingBytes;
  curl_easy_setopt(curl.get(), CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &curl_support::CappedBody::Write);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(curl.get());
  // Tested before the curl code, so that the caller reads about the limit and not about a general
  // transfer error.
  if (transfer.overflow) {
    result.error = "Listing larger than " + std::to_string(limits.maxListingBytes) + " bytes";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = CurlFailure(code, errorBuffer);
    return result;
  }
  // Walks the text without copying: "a.txt\r\nb.txt\n" gives "a.txt" and "b.txt", with the
  // carriage return cut off below.
  std::string_view rest = transfer.text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Without a final newline end is npos, and substr then takes all that is left.
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;
    // Checked before adding, so exactly maxNames names are accepted. With the default of 1000, the
    // 1001st name empties the result and sets the error.
    if (result.names.size() == limits.maxNames) {
      result.names.clear();
      result.error = "Listing has more than " + std::to_string(limits.maxNames) + " names";
      return result;
    }
    result.names.emplace_back(line);
  }
  return result;
}

FtpFileTime FtpClient::ModificationTime(std::string_view fileUrl, std::string_view user, std::string_view password,
                                        FtpLimits limits) {
  FtpFileTime result;
  if (!IsFtpUrl(fileUrl)) {
    result.error = RefusedFtpAddress(fileUrl);
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CurlHandle curl = OpenFtp(fileUrl, user, password, limits, errorBuffer);
  if (!curl) {
    result.error = "Cannot start the FTP request";
    return result;
  }
  // No content is transferred; only the file's time is asked for.
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_FILETIME, 1L);
  // Returning the full byte count tells curl that the data was consumed; a smaller number would
  // fail the transfer.
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &DiscardFtpData);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &DiscardFtpData);
  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) {
    result.error = CurlFailure(code, errorBuffer);
    return result;
  }
  curl_off_t seconds = -1;
  // Curl reports -1 for an unknown time even when the transfer succeeded. Zero passes, being the
  // first second of 1970.
  if (curl_easy_getinfo(curl.get(), CURLINFO_FILETIME_T, &seconds) != CURLE_OK || seconds < 0) {
    result.error = "The server gave no modification time for " + std::string(fileUrl);
    return result;
  }
  result.unixSeconds = static_cast<std::int64_t>(seconds);
  return result;
}

}  // namespace engine
