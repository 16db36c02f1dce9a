// The market's local mirror against a loopback FTP server (listing and times) and a loopback HTTP server
// (the files and their Last-Modified headers): what is downloaded, swapped in, deleted and kept, run by run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/localization/device_locale.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/loopback_ftp_server.h"
#include "engine/loopback_http_server.h"
#include "engine/node.h"
#include "engine/scoped_persistent_folder.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "online/market/date_time_extension.h"
#include "online/market/manifest.h"
#include "online/market/market_name.h"

namespace online {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kApp = "com.example.app";
constexpr const char* kPassword = "pw-for-tests-only";
// 2026-03-01 12:00:00 UTC.
constexpr const char* kMdtm = "20260301120000";
// The same moment as kMdtm in the HTTP form. With equal times, a published copy counts as up to
// date.
constexpr const char* kHttpDate = "Sun, 01 Mar 2026 12:00:00 GMT";
// One day later: a file given this FTP time counts as changed against a mirror made with kMdtm.
constexpr const char* kLaterMdtm = "20260302120000";
// The same moment again in Unix seconds, which is how the local manifest stores it.
constexpr const char* kStamp = "1772366400";

// Runs the market mirror against two loopback servers and a temporary data folder. Publish sets
// the server side, Run plays one complete mirror run, and the readers compare the folder and the
// log afterwards. The servers and the folder keep their content between runs, so a test can change
// one thing and run again.
class MarketMirrorTest : public ::testing::Test {
 protected:
  std::string FtpFolder(const std::string& language) const {
    return std::string("/") + kApp + "/MarketV3/" + language;
  }
  // A file on both servers: its FTP time and its HTTP copy with a Last-Modified header.
  void Publish(const std::string& language, const std::string& name, const std::string& body,
               const std::string& mdtm = kMdtm, const std::string& lastModified = kHttpDate) {
    ftp.SetFile(FtpFolder(language) + "/" + name, mdtm);
    Strings headers;
    // An empty value leaves the header out altogether, which the mirror must treat differently
    // from an old date.
    if (!lastModified.empty()) headers.push_back("Last-Modified: " + lastModified);
    http.Set(FtpFolder(language) + "/" + name, {200, body, false, headers});
  }
  void PublishFixture() {
    // Besides three good files the listing holds img, which has neither a time nor an HTTP copy
    // here, and a name that points out of the folder. A run must skip both.
    ftp.SetListing(FtpFolder("English"),
                   "android_index.html\r\nandroid_style.css\r\nimg\r\npromo.png\r\n../x.html\r\n");
    Publish("English", "android_index.html", "<html>promo</html>");
    Publish("English", "android_style.css", "body{}");
    Publish("English", "promo.png", "PNG");
  }

  // One process start's mirror run, driven frame by frame until it ends.
  Manifest& Run(const std::string& ftpRoot = "", const std::string& password = kPassword) {
    // Each run gets a new node and component, as a new process start would. Earlier nodes are not
    // destroyed here, so the reference returned by a previous run can still be used.
    engine::Node* node = engine.GetWorld().CreateNode("Market" + std::to_string(runs++));
    Manifest* manifest = node->AddComponent<Manifest>();
    // An empty root selects the loopback server, so Run cannot stand for a game without a server;
    // that test configures its own Manifest.
    manifest->Configure(UrlBuilder(ftpRoot.empty() ? ftp.Url("/") : ftpRoot, http.Url("/"), kApp), password);
    manifest->StartRoutine(manifest->Init());
    // The limit of 400 frames keeps a stuck run from hanging the test; the expectation after the
    // loop then reports it.
    for (int frame = 0; frame < 400 && !manifest->Finished(); ++frame) {
      // Waiting in real time first lets the following frame pick up finished background work, so
      // the frame count does not depend on the speed of the network threads.
      manifest->WaitForBackgroundWork(std::chrono::seconds(20));
      engine.RunFrames(1, 0.033f);
    }
    EXPECT_TRUE(manifest->Finished());
    return *manifest;
  }

  fs::path Mirror(const std::string& language = "English") const { return data.Path() / "MarketV3" / language; }
  std::string Read(const std::string& name, const std::string& language = "English") const {
    // A missing file reads as a marker text, so it cannot be mistaken for an empty one.
    return engine::FileSystem::ReadAllText(Mirror(language) / name).value_or("<missing>");
  }
  Strings Files(const std::string& language = "English") const { return engine::FileSystem::List(Mirror(language)); }
  // Every file below the data folder, relative to it.
  Strings AllFiles() const {
    Strings files;
    for (const auto& entry : fs::recursive_directory_iterator(data.Path()))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), data.Path()).string());
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(files.begin(), files.end());
    return files;
  }
  std::size_t CountContaining(const std::string& part) const {
    std::size_t count = 0;
    for (const auto& line : log.Lines())
      if (line.message.find(part) != std::string::npos) ++count;
    return count;
  }

  // Declared before the persistent folder, which is built from its path; members are initialized
  // in this order.
  engine::TempFolder data;
  testing_support::ScopedPersistentFolder persistent{data.Path()};
  app::ScopedDeviceLocale english{app::SystemLanguage::English, "GB", "en"};
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  testing_support::LoopbackFtpServer ftp{"cdn_ro", kPassword};
  testing_support::LoopbackHttpServer http;
  // Numbers the nodes Market0, Market1 and so on.
  int runs = 0;
};

// The exact text of the manifest after a full run: names in alphabetical order, whole seconds and
// no spaces. It is compared as text, so a change of format breaks these tests.
const std::string kThreeFiles = std::string("{\"android_index.html\":") + kStamp + ",\"android_style.css\":" + kStamp +
                                ",\"promo.png\":" + kStamp + "}";

TEST_F(MarketMirrorTest, AFirstRunMirrorsTheListedFilesOnlyAndASecondDownloadsNothing) {
  PublishFixture();
  Manifest& manifest = Run();
  EXPECT_TRUE(manifest.Inited());
  // The manifest file lies in the mirror next to the files it lists.
  EXPECT_EQ(Files(), (Strings{"android_files.json", "android_index.html", "android_style.css", "promo.png"}));
  EXPECT_EQ(Read("android_files.json"), kThreeFiles);
  EXPECT_EQ(Read("promo.png"), "PNG");
  EXPECT_EQ(manifest.MarketURL(), "file://" + (Mirror() / "android_index.html").string());
  // Only ../x.html is refused by name; img is passed over without this warning.
  EXPECT_EQ(CountContaining("[Market] Name refused"), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Market] Name refused: ../x.html"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] Manifest downloaded: " + kThreeFiles));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] successfully inited: True"));
  // Listing the whole data folder also shows that nothing was written outside the language folder
  // or left behind by the download.
  EXPECT_EQ(AllFiles(), (Strings{"MarketV3/English/android_files.json", "MarketV3/English/android_index.html",
                                 "MarketV3/English/android_style.css", "MarketV3/English/promo.png"}));
  EXPECT_EQ(CountContaining(kPassword), 0u);
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

  // The count is taken after the first run, so any further request would come from the second one.
  const int requests = http.RequestCount();
  EXPECT_TRUE(Run().Inited());
  EXPECT_EQ(http.RequestCount(), requests) << "unchanged files are not downloaded again";
}

TEST_F(MarketMirrorTest, AFailedDownloadSwapsNothingInAndKeepsTheOldManifest) {
  // In each case the FTP time of the style sheet moves to 2 March, while its HTTP copy is stale,
  // undated, missing or one byte over 8 MiB. The error is the part of a log message that must
  // appear exactly once.
  struct Case {
    const char* what;
    testing_support::LoopbackHttpServer::Route newCopy;
    const char* error;
  } cases[] = {
      {"an HTTP copy older than the FTP time", {200, "NEW", false, {"Last-Modified: Sun, 01 Mar 2026 11:00:00 GMT"}},
       "has not yet been updated on the server. Please wait"},
      {"no Last-Modified", {200, "NEW", false, {}}, "has not yet been updated on the server. Please wait"},
      {"an error status", {404, "gone", false, {}}, "not found"},
      {"a file over 8 MiB",
       {200, std::string(8 * 1024 * 1024 + 1, 'x'), false, {"Last-Modified: Mon, 02 Mar 2026 12:00:00 GMT"}},
       "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with an empty mirror and republished files, so the run after it restores
    // the same known state.
    fs::remove_all(data.Path() / "MarketV3");
    PublishFixture();
    ASSERT_TRUE(Run().Inited());
    // The style sheet changed on the FTP server; its HTTP copy is the case's.
    ftp.SetFile(FtpFolder("English") + "/android_style.css", kLaterMdtm);
    // This file is changed correctly on both servers. It proves that one failed file holds back
    // the good ones too.
    Publish("English", "promo.png", "PNG2", kLaterMdtm, "Mon, 02 Mar 2026 12:00:00 GMT");
    http.Set(FtpFolder("English") + "/android_style.css", c.newCopy);
    // The log of the successful first run is dropped, so the counts below belong to the second run
    // alone.
    log.Clear();

    Manifest& manifest = Run();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] Update is successfully completed: False"));
    EXPECT_EQ(CountContaining(c.error), 1u);
    // The manifest must keep the old times: if it took the new ones, the next run would see both
    // files as current and leave the old content in place.
    EXPECT_EQ(Read("android_files.json"), kThreeFiles);
    EXPECT_EQ(Read("android_style.css"), "body{}");
    EXPECT_EQ(Read("promo.png"), "PNG") << "no file of a failed run is swapped in";
    EXPECT_EQ(Files(), (Strings{"android_files.json", "android_index.html", "android_style.css", "promo.png"}));
    EXPECT_TRUE(manifest.Inited()) << "the earlier complete copy still opens";
  }
}

TEST_F(MarketMirrorTest, AFolderOfMoreThanTwoHundredFilesDownloadsNothing) {
  std::string listing;
  // The bound is inclusive, so f0.png to f200.png make 201 files, one more than allowed.
  for (int i = 0; i <= 200; ++i) {
    const std::string name = "f" + std::to_string(i) + ".png";
    listing += name + "\r\n";
    Publish("English", name, "x");
  }
  ftp.SetListing(FtpFolder("English"), listing);
  Manifest& manifest = Run();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Market] Too many files to download: 201"));
  // The limit is checked before the first download, not while the files arrive.
  EXPECT_EQ(http.RequestCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] Update is successfully completed: False"));
  // There was no earlier copy to fall back on, so the market cannot open.
  EXPECT_FALSE(manifest.Inited());
}

TEST_F(MarketMirrorTest, AnEmptyServerFolderEmptiesTheMirror) {
  PublishFixture();
  ASSERT_TRUE(Run().Inited());
  // The files remain on both servers; only the listing is empty. The listing alone decides what
  // belongs in the mirror.
  ftp.SetListing(FtpFolder("English"), "");
  Manifest& manifest = Run();
  EXPECT_FALSE(manifest.Inited());
  // An empty listing is a valid answer and not a failure, so the manifest is rewritten as an empty
  // object and the three files are deleted.
  EXPECT_EQ(Read("android_files.json"), "{}");
  EXPECT_EQ(Files(), Strings{"android_files.json"});
  EXPECT_EQ(manifest.MarketURL(), "file://" + Mirror().string()) << "no index page: the folder itself";
}

TEST_F(MarketMirrorTest, AnotherLanguageFallsBackToEnglishOnlyWithoutALocalManifest) {
  // Takes the place of the fixture's English locale until the end of this test.
  app::ScopedDeviceLocale russian(app::SystemLanguage::Russian, "RU", "ru");
  PublishFixture();
  Manifest& fallback = Run();
  // Only the English folder is published, and there is no Russian manifest on the device, so the
  // run turns to English.
  EXPECT_EQ(fallback.Language(), "English");
  EXPECT_TRUE(fallback.Inited());
  EXPECT_EQ(Read("promo.png"), "PNG");

  // A Russian copy mirrored earlier: a failed listing keeps to it.
  fs::create_directories(Mirror("Russian"));
  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // reads it.
  std::ofstream(Mirror("Russian") / "android_files.json") << "{\"android_ru.html\":1}";
  std::ofstream(Mirror("Russian") / "android_ru.html") << "<html>ru</html>";
  log.Clear();
  Manifest& kept = Run();
  EXPECT_EQ(kept.Language(), "Russian");
  EXPECT_TRUE(kept.Inited());
  // The copy has no android_index.html; the page it does have is opened instead.
  EXPECT_EQ(kept.MarketURL(), "file://" + (Mirror("Russian") / "android_ru.html").string());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Market] Manifest not found"));
}

TEST_F(MarketMirrorTest, ARefusedLoginKeepsTheLocalCopyAndNeverLogsThePassword) {
  PublishFixture();
  ASSERT_TRUE(Run().Inited());
  log.Clear();
  // The server was built with kPassword, so this login is refused and no listing arrives.
  Manifest& manifest = Run("", "wrong-password");
  EXPECT_TRUE(manifest.Inited());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Market] Manifest not found"));
  EXPECT_EQ(CountContaining("wrong-password"), 0u);
  EXPECT_EQ(CountContaining(kPassword), 0u);
}

TEST_F(MarketMirrorTest, AHandDeletedFileIsFetchedAgainAndOnlyIt) {
  PublishFixture();
  ASSERT_TRUE(Run().Inited());
  // The manifest still lists this file with the right time, so the run must look at the disk as
  // well to notice that it is gone.
  fs::remove(Mirror() / "promo.png");
  // The space makes this a name the mirror does not accept, which is what marks the file as not
  // its own.
  std::ofstream(Mirror() / "my notes.txt") << "mine";
  const int requests = http.RequestCount();
  EXPECT_TRUE(Run().Inited());
  EXPECT_EQ(http.RequestCount(), requests + 1);
  EXPECT_EQ(Read("promo.png"), "PNG");
  EXPECT_EQ(Read("my notes.txt"), "mine") << "a file of a name the mirror never writes is left alone";
}

TEST_F(MarketMirrorTest, AnUnreadableOrHostileLocalManifestNeverStopsTheRun) {
  // Three kinds of failure: text that is not JSON, JSON that is not an object, and an object whose
  // time is not a number.
  const std::string bad[] = {"not json", "[1,2]", "{\"promo.png\":\"soon\"}"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    fs::remove_all(data.Path() / "MarketV3");
    PublishFixture();
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    fs::create_directories(Mirror());
    std::ofstream(Mirror() / "android_files.json") << text;
    log.Clear();
    EXPECT_TRUE(Run().Inited());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Market] Local manifest unreadable: discarded"));
    // With the local manifest discarded, the run starts from nothing and writes a complete new
    // one.
    EXPECT_EQ(Read("android_files.json"), kThreeFiles);
  }

  // Names that would leave the folder are refused when read, and nothing outside is touched.
  std::ofstream(data.Path() / "precious.txt") << "keep";
  std::ofstream(Mirror() / "android_files.json") << "{\"../precious.txt\":1,\"promo.png\":1}";
  log.Clear();
  Run();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Market] Name refused: ../precious.txt"));
  EXPECT_EQ(engine::FileSystem::ReadAllText(data.Path() / "precious.txt").value_or(""), "keep");
}

TEST_F(MarketMirrorTest, WithoutAServerTheMarketStaysOffButACompleteCopyStillOpens) {
  PublishFixture();
  ASSERT_TRUE(Run().Inited());
  log.Clear();
  engine::Node* node = engine.GetWorld().CreateNode("Off");
  Manifest* off = node->AddComponent<Manifest>();
  // An empty FTP root means that no market server is set.
  off->Configure(UrlBuilder("", http.Url("/"), kApp), "");
  off->StartRoutine(off->Init());
  // No frame has been stepped, so the routine must reach its end inside StartRoutine.
  EXPECT_TRUE(off->Finished()) << "nothing to wait for";
  // Being off stops the update only; the copy from the first run is still found and offered.
  EXPECT_TRUE(off->Inited());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] No market server is set: the market stays off"));
  EXPECT_EQ(CountContaining("[Market] Connecting"), 0u);
}

TEST(MarketSettingsTest, FoldersNamesAndAddresses) {
  // The roots carry a trailing slash and a doubled one, to show that addresses are joined with
  // single slashes. The FTP folder address ends in a slash and the HTTP one does not.
  const UrlBuilder urls("ftp://cdn.example.com/", "https://content.example.com//promo/", "com.example.app");
  EXPECT_EQ(urls.CreateFtpMarketRootFolderURL("German"), "ftp://cdn.example.com/com.example.app/MarketV3/German/");
  EXPECT_EQ(urls.CreateMarketRootFolderURL("German"), "https://content.example.com/promo/com.example.app/MarketV3/German");
  EXPECT_EQ(urls.Problem(), "");
  EXPECT_EQ(UrlBuilder::LanguageName(app::SystemLanguage::Unknown), "English");
  EXPECT_EQ(UrlBuilder::LanguageName(app::SystemLanguage::ChineseTraditional), "ChineseTraditional");

  struct Root {
    const char* root;
    bool accepted;
  } roots[] = {{"https://a.example", true},      {"http://127.0.0.1:8080/", true}, {"http://127.0.0.1", true},
               {"http://a.example", false},      {"http://127.0.0.10/", false},    {"file:///etc", false},
               {"https://", false}};
  for (const Root& r : roots) EXPECT_EQ(UrlBuilder::IsAcceptedContentRoot(r.root), r.accepted) << r.root;
  // Problem() returns an empty text for good settings. Here the FTP root has the wrong scheme, and
  // in the next line the application name would climb out of its folder.
  EXPECT_NE(UrlBuilder("http://cdn.example.com/", "https://c.example", "com.example.app").Problem(), "");
  EXPECT_NE(UrlBuilder("ftp://cdn.example.com/", "https://c.example", "../app").Problem(), "");
}

TEST(MarketSettingsTest, OnlyPlainNamesBecomeFilesAndTimesAreWholeSeconds) {
  // The length limit is 128 characters, tested on both sides. Two dots in a row are refused even
  // inside a name, and the name with a zero byte is given its length of 8, since it would
  // otherwise end at that byte.
  struct Name {
    std::string name;
    bool accepted;
  } names[] = {{"android_index.html", true}, {"promo-2.png", true},     {"a", true},
               {std::string(128, 'a'), true}, {std::string(129, 'a'), false}, {"", false},
               {".hidden", false},           {"a..b", false},          {"../x.html", false},
               {"img/promo.png", false},     {"img\\promo.png", false}, {"sp ace.png", false},
               {"caf\xc3\xa9.png", false},   {std::string("nul\0.png", 8), false}};
  for (const Name& n : names) EXPECT_EQ(MarketName::IsAccepted(n.name), n.accepted) << MarketName::Escape(n.name);
  // The percent sign itself is encoded too, so a%20b cannot be confused with a name that holds a
  // space.
  EXPECT_EQ(MarketName::PercentEncode("a b%.png"), "a%20b%25.png");

  using std::chrono::milliseconds;
  using Time = std::chrono::sys_time<milliseconds>;
  // The last 999 ms are dropped, not rounded up to the next second.
  EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(Time(milliseconds(1772366400999))), 1772366400);
  // Minus 1.5 s becomes -1; rounding down would give -2.
  EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(Time(milliseconds(-1500))), -1) << "toward zero";
  EXPECT_EQ(DateTimeExtension::ParseHttpDate(kHttpDate), 1772366400);
  // An unreadable date gives no value rather than 0, which would be a real time in 1970.
  EXPECT_EQ(DateTimeExtension::ParseHttpDate("yesterday"), std::nullopt);
}

}  // namespace
}  // namespace online
