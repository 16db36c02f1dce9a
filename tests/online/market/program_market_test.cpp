// The market through the real program: off in the packaged scene; with a copy of the assets whose start
// scene names loopback servers, a mirror of the served folder that a second run leaves as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/loopback_ftp_server.h"
#include "engine/loopback_http_server.h"
#include "engine/temp_folder.h"
#include "game/program_process.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Shared by the FTP server and the program's environment, and searched for in the program's log,
// so all three uses must stay the same text.
constexpr const char* kProgramFtpPassword = "pw-from-the-environment";

// Each search resumes one character after the last hit, so overlapping matches count too: "aa" in
// "aaa" is found at 0 and 1, giving 2.
std::size_t ProgramLogCount(const std::string& log, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++count;
  return count;
}

TEST(ProgramMarketTest, ThePackagedMarketStaysOffWithoutErrors) {
  engine::TempFolder folder;
  // 120 frames of 0.0333 s give the program about four seconds of game time.
  const auto run = testing_support::RunProgram(folder.Path() / "device", {"--frames", "120", "--fixed-dt", "0.0333"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(ProgramLogCount(run.log, "[Market] No market server is set: the market stays off"), 1u) << run.log;
  EXPECT_EQ(ProgramLogCount(run.log, "[Market] successfully inited: False"), 1u);
  // Only error lines that mention the market fail the test; errors from other parts of the program
  // are left to other tests.
  for (const std::string& line : testing_support::Lines(run.log, "[E] "))
    EXPECT_EQ(line.find("Market"), std::string::npos) << line;
}

TEST(ProgramMarketTest, AConfiguredMarketMirrorsTheServedFolderInsideItsOwnFolder) {
  testing_support::LoopbackFtpServer ftp("cdn_ro", kProgramFtpPassword);
  testing_support::LoopbackHttpServer http;
  const std::string folder = "/com.example.promo/MarketV3/English";
  // Five names are listed but only three get a date and a body below. `img` has neither and
  // `../x.html` points outside the folder, so both must be absent from the mirror.
  ftp.SetListing(folder, "android_index.html\r\nandroid_style.css\r\nimg\r\npromo.png\r\n../x.html\r\n");
  for (const char* name : {"android_index.html", "android_style.css", "promo.png"}) {
    // The FTP date and the HTTP Last-Modified header name the same moment, noon UTC on 1 March
    // 2026. As Unix time that is 1772366400, the number the manifest must hold for each file.
    ftp.SetFile(folder + "/" + name, "20260301120000");
    http.Set(folder + "/" + name, {200, std::string("body of ") + name, false,
                                   {"Last-Modified: Sun, 01 Mar 2026 12:00:00 GMT"}});
  }

  engine::TempFolder temp;
  const fs::path assets = temp.Path() / "assets";
  // The scene is edited below, so the program gets its own copy and the source tree stays
  // untouched.
  fs::copy(fs::path(GLIMMER_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  const fs::path start = assets / "Scenes" / "_Start.scene";
  std::string scene = engine::FileSystem::ReadAllText(start).value_or("");
  // Must match the scene's text exactly, spaces included. The assertion below stops the test if
  // the scene was reformatted, before replace is given a position that does not exist.
  const std::string unset = R"("_ftpRoot": "", "_contentRoot": "", "_applicationIdentifier": "")";
  ASSERT_NE(scene.find(unset), std::string::npos);
  scene.replace(scene.find(unset), unset.size(),
                "\"_ftpRoot\": \"" + ftp.Url("/") + "\", \"_contentRoot\": \"" + http.Url("/") +
                    "\", \"_applicationIdentifier\": \"com.example.promo\"");
  std::ofstream(start) << scene;
  const fs::path script = temp.Path() / "market.script";
  // The program quits as soon as the market reports success instead of after a fixed number of
  // frames.
  std::ofstream(script) << "wait-until log \"[Market] successfully inited: True\" 20\nquit\n";

  ::setenv("GLIMMER_MARKET_FTP_PASSWORD", kProgramFtpPassword, 1);
  // Both runs use this folder, which is how the second one finds the mirror left by the first.
  const fs::path data = temp.Path() / "device";
  const Strings args = {"--assets", assets.string(), "--fixed-dt", "0.0333", "--input-script", script.string()};
  const auto first = testing_support::RunProgram(data, args);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(ProgramLogCount(first.log, "[Market] successfully inited: True"), 1u) << first.log;
  // One refusal is expected, for the name with `../`; `img` is skipped without this message.
  EXPECT_EQ(ProgramLogCount(first.log, "[Market] Name refused"), 1u);
  EXPECT_EQ(ProgramLogCount(first.log, kProgramFtpPassword), 0u);
  const fs::path mirror = data / "MarketV3" / "English";
  EXPECT_EQ(engine::FileSystem::ReadAllText(mirror / "android_files.json").value_or(""),
            "{\"android_index.html\":1772366400,\"android_style.css\":1772366400,\"promo.png\":1772366400}");
  EXPECT_EQ(engine::FileSystem::ReadAllText(mirror / "promo.png").value_or(""), "body of promo.png");
  // Whatever the mirror wrote lies in its folder; the hostile name wrote nothing anywhere.
  const Strings mirrored = {"android_files.json", "android_index.html", "android_style.css", "promo.png", "x.html"};
  for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
    const fs::path path = entry.path();
    // The asset copy also lies under the temporary folder but was put there by the test, so its
    // files are left out of the search.
    if (!entry.is_regular_file() || path.string().starts_with(assets.string())) continue;
    const std::string name = path.filename().string();
    // `x.html` is in the list although it must never be written: outside the mirror it fails here,
    // and inside it fails the exact listing below.
    if (std::find(mirrored.begin(), mirrored.end(), name) != mirrored.end() || name.ends_with(".downloading"))
      EXPECT_EQ(path.parent_path(), mirror) << path;
  }
  Strings files;
  for (const auto& entry : fs::directory_iterator(mirror)) files.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Strings{"android_files.json", "android_index.html", "android_style.css", "promo.png"}));

  // Taken after the first run as a baseline. Only HTTP requests are counted, so the second run may
  // still ask the FTP server for names and dates.
  const int requests = http.RequestCount();
  const auto second = testing_support::RunProgram(data, args);
  ::unsetenv("GLIMMER_MARKET_FTP_PASSWORD");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(ProgramLogCount(second.log, "[Market] successfully inited: True"), 1u);
  EXPECT_EQ(http.RequestCount(), requests) << "a second run downloads nothing";
}

}  // namespace
}  // namespace online
