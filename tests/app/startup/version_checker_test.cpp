/*
 * Checks the parts of VersionChecker that need no server: cutting the version out of a store page,
 * accepting or refusing the store address, and the moment at which a refused request is reported.
 * The first two are static functions fed from tables. The third runs an engine on a manual clock,
 * where one component makes the request and a recorder notes the frame of each result.
 */
#include "app/startup/version_checker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace app {
namespace {

using Parsed = VersionChecker::ParseResult;

TEST(VersionCheckerTest, ParsesTheTextAfterTheFirstMarker) {
  struct Case {
    const char* page;
    Parsed expected;
  };
  // The word after the marker is returned even when it is refused, as with "Varies". "12" has no
  // dot and is refused, while "2.0" is accepted.
  const Case cases[] = {
      {R"(<div itemprop="softwareVersion"> 1.4.2 </div>)", {true, "1.4.2"}},
      {"<div itemprop=\"softwareVersion\">\n\t  2.0\n</div>", {true, "2.0"}},
      {R"(a itemprop="softwareVersion">1.5.0 b itemprop="softwareVersion">9.9.9 )", {true, "1.5.0"}},
      // Without a blank the closing tag is part of the match; it still counts as found.
      {R"(<div itemprop="softwareVersion">1.4.2</div>)", {true, "1.4.2</div>"}},
      {R"(<div itemprop="softwareVersion"> Varies with device </div>)", {false, "Varies"}},
      {R"(<div itemprop="softwareVersion"> 12 </div>)", {false, "12"}},
      {R"(<div itemprop="softwareVersion">   )", {false, ""}},
      {R"(<div itemprop="softwareVersion">)", {false, ""}},
      {R"(<div itemprop="version"> 1.4.2 </div>)", {false, ""}},
      {"", {false, ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionChecker::ParsePage(c.page), c.expected) << c.page;
  }
}

TEST(VersionCheckerTest, TheStoreAddressMustBeOneShortHttpLine) {
  EXPECT_EQ(VersionChecker::ReadStoreUrl("  https://store.example/app\r\n"), "https://store.example/app");
  EXPECT_EQ(VersionChecker::ReadStoreUrl("http://127.0.0.1:8080/p"), "http://127.0.0.1:8080/p");
  const std::string refused[] = {
      "",
      "   \n",
      "file:///etc/passwd",
      "ftp://example/x",
      "http://a/\nhttp://b/",
      std::string("http://a/\0b", 11),
      "http://a/" + std::string(VersionChecker::MaxStoreUrlLength, 'x'),
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(VersionChecker::ReadStoreUrl(text).has_value()) << text;
  }
}

// Starts the check from its start hook, before the checker's update in the same frame.
class CheckStarter : public engine::Behaviour {
 public:
  VersionChecker* checker = nullptr;
  int requestFrame = 0;

 protected:
  void OnStart() override {
    checker->ChekVersion("file:///etc/");
    requestFrame = GetEngine().GetTime().frameCount;
  }
};

TEST(VersionCheckerTest, ARefusedAddressIsReportedOnALaterFrame) {
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::Node* node = engine.GetWorld().CreateNode("Checker");
  auto* checker = node->AddComponent<VersionChecker>();
  struct Recorder {
    engine::Engine* engine;
    std::vector<int> frames;
    void OnResult(bool success, std::string version) {
      EXPECT_FALSE(success);
      EXPECT_EQ(version, "");
      frames.push_back(engine->GetTime().frameCount);
    }
  } recorder{&engine, {}};
  // The delegate is bound to the recorder's address, so the recorder has to live through all the
  // frames run below.
  checker->Result += engine::MakeDelegate(&recorder, &Recorder::OnResult);
  auto* starter = node->AddComponent<CheckStarter>();
  starter->checker = checker;
  engine.RunFrames(3, 0.1f);
  // Zero would mean that the start hook never ran, and the comparison below would prove nothing.
  ASSERT_GT(starter->requestFrame, 0);
  // One entry, exactly one frame after the request: the result comes once and never inside the
  // call that asked for it, although the checker updates later in that same frame.
  EXPECT_EQ(recorder.frames, (std::vector<int>{starter->requestFrame + 1}));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "only http and https"));
}

}  // namespace
}  // namespace app
