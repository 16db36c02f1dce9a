#include "app/startup/version_checker.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Parsed = VersionChecker::ParseResult;

TEST(VersionCheckerTest, ParsesTheTextAfterTheFirstMarker) {
  struct Case {
    const char* page;
    Parsed expected;
  };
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

}  // namespace
}  // namespace app
