/*
 * Checks how language tables are read from a JSON document and from the Config/Localization
 * resource. Parse refuses a document of the wrong shape as a whole and gives a reason, while
 * GetLocRecords logs the failure and returns an empty map. The resource root must point at the
 * wanted folder before GetLocRecords is first called, because its result is kept.
 */
#include "app/localization/loc_file_serializer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

using Languages = std::map<std::string, LocFileSerializer::Records, std::less<>>;

TEST(LocFileSerializerTest, ReadsTheDocumentStrictly) {
  // Null counts as empty at each level: no languages, a language without texts, or an empty text.
  // A value of another type, or a member beside Languages, spoils the whole document.
  const struct {
    const char* text;
    std::optional<Languages> expected;
  } cases[] = {
      {R"({"Languages":{"Russian":{"K":"Privet"},"English":{"K":"Hi","L":"x"}}})",
       Languages{{"Russian", {{"K", "Privet"}}}, {"English", {{"K", "Hi"}, {"L", "x"}}}}},
      {R"({})", Languages{}},
      {R"({"Languages":null})", Languages{}},
      {R"({"Languages":{"Russian":null,"English":{"K":null}}})", Languages{{"Russian", {}}, {"English", {{"K", ""}}}}},
      {R"({"Languages":{},"Version":1})", std::nullopt},
      {R"({"Languages":[]})", std::nullopt},
      {R"({"Languages":{"Russian":["Privet"]}})", std::nullopt},
      {R"({"Languages":{"Russian":{"K":5}}})", std::nullopt},
      {R"([])", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string why;
    auto parsed = LocFileSerializer::Parse(nlohmann::json::parse(c.text), &why);
    // This has to be an ASSERT: after a mismatch the code below could dereference an empty
    // expected value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->Languages, *c.expected) << c.text;
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(LocFileSerializerTest, ABadOrMissingResourceGivesNoLanguages) {
  engine::TempFolder folder;
  engine::ScopedResourceRoot root(folder.Path());
  engine::LogCapture log;
  EXPECT_TRUE(LocFileSerializer().GetLocRecords().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LocFileSerializer] No resource Config/Localization"));

  std::filesystem::create_directories(folder / "Config");
  std::ofstream(folder / "Config/Localization.json") << R"({"Languages":{},"Extra":true})";
  log.Clear();
  // A named object is needed, since the second call must reach the same instance. Even a failed
  // read is kept, so the error is logged once.
  LocFileSerializer serializer;
  EXPECT_TRUE(serializer.GetLocRecords().empty());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error,
                                    "[LocFileSerializer] Can't read Config/Localization: unknown member 'Extra'"));
  log.Clear();
  serializer.GetLocRecords();
  EXPECT_EQ(log.Lines().size(), 0u) << "read once and kept";
}

TEST(LocFileSerializerTest, TheShippedTablesHaveBothLanguages) {
  engine::ScopedResourceRoot shipped(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
  engine::LogCapture log;
  LocFileSerializer serializer;
  const auto& languages = serializer.GetLocRecords();
  EXPECT_TRUE(languages.contains("Russian"));
  EXPECT_TRUE(languages.contains("English"));
  // An empty log shows that the shipped document also passes the strict reading rules.
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace app
