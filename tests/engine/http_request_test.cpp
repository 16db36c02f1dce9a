/*
 * Fetches pages with HttpRequest from a small web server on the loopback address. Get returns at
 * once, and each test waits for the end before it reads the error, status, headers or body. A
 * failed request has an error text and an empty body, while the status and headers of an answer
 * that did arrive can still be read. The limits on size and time are lowered where a test needs to
 * reach them.
 */
#include "engine/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/loopback_http_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;

// Every wait is bounded; a request that has not ended by then fails the test instead of hanging it.
constexpr auto kBound = 10s;

TEST(HttpRequestTest, ReadsTheBodyOfALoopbackPage) {
  LoopbackHttpServer server;
  server.Set("/page", {200, "hello page", false});
  auto request = HttpRequest::Get(server.Url("/page"));
  // An ASSERT, because the results below mean nothing while the request is still running.
  ASSERT_TRUE(request->WaitUntilDone(kBound));
  EXPECT_EQ(request->GetError(), "");
  EXPECT_EQ(request->GetText(), "hello page");
}

TEST(HttpRequestTest, FailuresEndWithAnErrorAndNoBody) {
  LoopbackHttpServer server;
  server.Set("/missing", {404, "no such page", false});
  server.Set("/large", {200, std::string(5000, 'x'), false});
  server.Set("/hang", {200, "", true});
  HttpLimits small;
  small.maxBodyBytes = 1000;
  // Far below kBound, so the hanging page ends by the request's own timeout and not by the test's
  // patience.
  small.totalTimeoutMs = 300;
  struct Case {
    const char* what;
    std::string url;
    std::string errorPart;
  };
  // An empty errorPart is found in any text, so those rows only ask for some error and leave its
  // wording open.
  const Case cases[] = {
      {"error status", server.Url("/missing"), "404"},
      {"nothing listens", LoopbackHttpServer::ClosedUrl(), ""},
      {"oversize body", server.Url("/large"), "Response larger than 1000 bytes"},
      {"no answer in time", server.Url("/hang"), ""},
      {"file address", "file:///etc/passwd", "only http and https"},
      {"other scheme", "ftp://127.0.0.1/x", "only http and https"},
      {"no scheme", "127.0.0.1/x", "only http and https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = HttpRequest::Get(c.url, small);
    ASSERT_TRUE(request->WaitUntilDone(kBound));
    EXPECT_NE(request->GetError(), "");
    EXPECT_NE(request->GetError().find(c.errorPart), std::string::npos) << request->GetError();
    // Holds for the 404 page too, although the server did send a body with it.
    EXPECT_EQ(request->GetText(), "");
  }
}

TEST(HttpRequestTest, KeepsTheStatusHeadersAndBodyBytes) {
  LoopbackHttpServer server;
  // The length is given because the bytes contain a zero; built from the bare literal, the string
  // would stop after four bytes.
  const std::string binary("\x89PNG\0\xff", 6);
  server.Set("/promo.png", {200, binary, false,
                            {"Last-Modified: Wed, 21 Oct 2026 07:28:00 GMT", "X-Twice: first", "x-twice:  second  "}});
  server.Set("/gone", {404, "no", false, {"Last-Modified: Thu, 01 Jan 2026 00:00:00 GMT"}});
  auto ok = HttpRequest::Get(server.Url("/promo.png"));
  ASSERT_TRUE(ok->WaitUntilDone(kBound));
  EXPECT_EQ(ok->GetError(), "");
  EXPECT_EQ(ok->GetStatus(), 200);
  ASSERT_EQ(ok->GetBytes().size(), binary.size());
  // The zero and the byte behind it arrive unchanged, so the body is not handled as a C string.
  EXPECT_EQ(ok->GetBytes()[4], 0);
  EXPECT_EQ(ok->GetBytes()[5], 0xff);
  EXPECT_EQ(ok->GetHeader("last-modified"), "Wed, 21 Oct 2026 07:28:00 GMT");
  EXPECT_EQ(ok->GetHeader("LAST-MODIFIED"), "Wed, 21 Oct 2026 07:28:00 GMT");
  // The two spellings count as one header; the later value replaces the first and loses its
  // surrounding spaces.
  EXPECT_EQ(ok->GetHeader("X-Twice"), "second") << "the last of repeated values, trimmed";
  // Not among the headers set above: the server adds it, and it matches the six bytes of the body.
  EXPECT_EQ(ok->GetHeader("Content-Length"), "6");
  EXPECT_EQ(ok->GetHeader("Missing"), std::nullopt);

  auto missing = HttpRequest::Get(server.Url("/gone"));
  ASSERT_TRUE(missing->WaitUntilDone(kBound));
  EXPECT_NE(missing->GetError(), "");
  // The status outlives the failure, so a caller can tell a missing page from a broken connection.
  EXPECT_EQ(missing->GetStatus(), 404);
  EXPECT_TRUE(missing->GetBytes().empty());

  auto refused = HttpRequest::Get(LoopbackHttpServer::ClosedUrl());
  ASSERT_TRUE(refused->WaitUntilDone(kBound));
  // Zero means that no answer came, as nothing listens at that address.
  EXPECT_EQ(refused->GetStatus(), 0);
  EXPECT_EQ(refused->GetHeader("Content-Length"), std::nullopt);
}

TEST(HttpRequestTest, EndlessHeadersEndTheRequest) {
  LoopbackHttpServer server;
  // 2000 lines of 70 characters make 140000 characters of headers before a four-byte body, so only
  // a limit on headers can end this one.
  std::vector<std::string> many(2000, "X-Filler: " + std::string(60, 'f'));
  server.Set("/headers", {200, "body", false, many});
  auto request = HttpRequest::Get(server.Url("/headers"));
  ASSERT_TRUE(request->WaitUntilDone(kBound));
  EXPECT_NE(request->GetError().find("headers larger than"), std::string::npos) << request->GetError();
  EXPECT_EQ(request->GetText(), "");
}

TEST(HttpRequestTest, AbortEndsAHangingRequest) {
  LoopbackHttpServer server;
  server.Set("/hang", {200, "", true});
  auto request = HttpRequest::Get(server.Url("/hang"));
  // Can't have ended yet, as the page never answers. This proves that the abort below is what ends
  // it.
  EXPECT_FALSE(request->IsDone());
  request->Abort();
  // Abort may return before the request has ended, so the test still waits.
  ASSERT_TRUE(request->WaitUntilDone(kBound));
  EXPECT_EQ(request->GetError(), "Aborted");
}

TEST(HttpRequestTest, OnlyHttpAndHttpsAddressesAreAccepted) {
  // Same rules as for FTP addresses: any case, something after the slashes, no leading space.
  EXPECT_TRUE(HttpRequest::IsHttpUrl("http://a"));
  EXPECT_TRUE(HttpRequest::IsHttpUrl("HTTPS://a/b"));
  EXPECT_FALSE(HttpRequest::IsHttpUrl("http://"));
  EXPECT_FALSE(HttpRequest::IsHttpUrl("javascript:alert(1)"));
  EXPECT_FALSE(HttpRequest::IsHttpUrl(" http://a"));
}

}  // namespace
}  // namespace engine
