/*
 * Lists folders and reads file times through FtpClient against a small FTP server on the loopback
 * address. The fixture fills the server with one folder and one file, and a test adds listings of
 * its own where it needs them. Results carry an error text beside the data: an empty error means
 * success, and a failure leaves the data empty. The server's record of connections and commands
 * shows what was really sent.
 */
#include "engine/ftp_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loopback_ftp_server.h"

namespace engine {
namespace {

using testing_support::LoopbackFtpServer;

class FtpClientTest : public ::testing::Test {
 protected:
  // Folders are stored without a closing slash, while the addresses asked for below have one.
  FtpClientTest() {
    server_.SetListing("/MarketV3/English", "android_index.html\r\nandroid_style.css\r\nimg\r\npromo.png\r\n");
    server_.SetFile("/MarketV3/English/promo.png", "20260301120000");
  }
  // Built before the constructor body runs, which needs it to store the listing and the file.
  LoopbackFtpServer server_{"cdn_ro", "s3cret"};
};

TEST_F(FtpClientTest, ListsAFolderOnAFreshConnection) {
  const FtpListing listing = FtpClient::ListNames(server_.Url("/MarketV3/English/"), "cdn_ro", "s3cret");
  EXPECT_EQ(listing.error, "");
  EXPECT_EQ(listing.names,
            (std::vector<std::string>{"android_index.html", "android_style.css", "img", "promo.png"}));
  // The result is ignored; the call is made only to see that a second connection is opened.
  FtpClient::ListNames(server_.Url("/MarketV3/English/"), "cdn_ro", "s3cret");
  EXPECT_EQ(server_.Connections(), 2) << "no connection is reused";
  const auto commands = server_.Commands();
  // The whole entry must equal NLST, so names are asked for without a path in the command. The
  // USER check shows that arguments would be recorded.
  EXPECT_NE(std::find(commands.begin(), commands.end(), "NLST"), commands.end());
  EXPECT_NE(std::find(commands.begin(), commands.end(), "USER cdn_ro"), commands.end());
}

TEST_F(FtpClientTest, AListingEndsAtTheFirstEmptyLine) {
  // Lines end in a bare \n here and in \r\n in the fixture; both are accepted. The name behind the
  // blank line is lost without an error.
  server_.SetListing("/short", "a.html\nb.css\n\nafter-the-gap.png\n");
  EXPECT_EQ(FtpClient::ListNames(server_.Url("/short/"), "cdn_ro", "s3cret").names,
            (std::vector<std::string>{"a.html", "b.css"}));
  server_.SetListing("/empty", "");
  const FtpListing empty = FtpClient::ListNames(server_.Url("/empty/"), "cdn_ro", "s3cret");
  // A folder with nothing in it is a success, so callers must look at the error and not at the
  // number of names.
  EXPECT_EQ(empty.error, "");
  EXPECT_TRUE(empty.names.empty());
}

TEST_F(FtpClientTest, ReadsAFileTimeAsUnixSeconds) {
  // The server's 20260301120000 is read as UTC: 1 January 2026 is 1767225600, 59 days add 5097600
  // and 12 hours add 43200, which makes 1772366400.
  const FtpFileTime time = FtpClient::ModificationTime(server_.Url("/MarketV3/English/promo.png"), "cdn_ro", "s3cret");
  EXPECT_EQ(time.error, "");
  EXPECT_EQ(time.unixSeconds, 1772366400) << "2026-03-01 12:00:00 UTC";
}

TEST_F(FtpClientTest, FailuresEndWithAnErrorAndNoResult) {
  std::string many;
  // Ten names of 11 bytes and two of 12, line ends included: 12 names and 134 bytes, above both
  // the 10 names and the 40 bytes allowed below.
  for (int i = 0; i < 12; ++i) many += "file" + std::to_string(i) + ".png\r\n";
  server_.SetListing("/many", many);
  FtpLimits few;
  few.maxNames = 10;
  FtpLimits small;
  small.maxListingBytes = 40;
  struct Case {
    const char* what;
    std::string url;
    const char* password;
    FtpLimits limits;
  };
  const Case listings[] = {
      {"wrong password", server_.Url("/MarketV3/English/"), "wrong", {}},
      {"missing folder", server_.Url("/MarketV3/Klingon/"), "s3cret", {}},
      {"too many names", server_.Url("/many/"), "s3cret", few},
      {"too many bytes", server_.Url("/many/"), "s3cret", small},
      {"nothing listens", "ftp://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/", "s3cret",
       {}},
      {"http address", "http://127.0.0.1/x/", "s3cret", {}},
      {"file address", "file:///etc/", "s3cret", {}},
  };
  for (const Case& c : listings) {
    SCOPED_TRACE(c.what);
    const FtpListing listing = FtpClient::ListNames(c.url, "cdn_ro", c.password, c.limits);
    EXPECT_NE(listing.error, "");
    // Passing a limit gives no names at all, not the first ten.
    EXPECT_TRUE(listing.names.empty());
  }
  const Case times[] = {
      {"missing file", server_.Url("/MarketV3/English/none.png"), "s3cret", {}},
      {"wrong password", server_.Url("/MarketV3/English/promo.png"), "wrong", {}},
      {"https address", "https://127.0.0.1/promo.png", "s3cret", {}},
  };
  for (const Case& c : times) {
    SCOPED_TRACE(c.what);
    const FtpFileTime time = FtpClient::ModificationTime(c.url, "cdn_ro", c.password, c.limits);
    EXPECT_NE(time.error, "");
    // A missing time is nullopt and not 0, which would be a valid time in 1970.
    EXPECT_EQ(time.unixSeconds, std::nullopt);
  }
}

TEST(FtpClientAddressTest, OnlyFtpAndFtpsAreSpoken) {
  // The scheme is matched in any case, but something must follow the slashes, and a leading space
  // is not trimmed away.
  EXPECT_TRUE(FtpClient::IsFtpUrl("ftp://a/"));
  EXPECT_TRUE(FtpClient::IsFtpUrl("FTPS://a/b"));
  EXPECT_FALSE(FtpClient::IsFtpUrl("ftp://"));
  EXPECT_FALSE(FtpClient::IsFtpUrl("sftp://a/"));
  EXPECT_FALSE(FtpClient::IsFtpUrl(" ftp://a/"));
}

}  // namespace
}  // namespace engine
