/*
 * Checks the text forms of durations: one joins localised units from a small in-memory table, the
 * other prints minutes and seconds. The fixture redirects storage and localisation for the test
 * and puts the data path back afterwards.
 */
#include "app/scenes/time_to_string_converter.h"

#include <gtest/gtest.h>

#include "app/localization/localization.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

class TimeToStringConverterTest : public ::testing::Test {
 protected:
  TimeToStringConverterTest() {
    engine::FileSystem::SetPersistentDataPath(folder_.Path());
    // The quoted units carry the trailing space that separates the parts, and seconds have none:
    // 7200 gives "2h " with the space kept.
    constexpr std::string_view table =
        "KEY,English\n"
        "SCRIPTABLE_TEXTDB_TEXT_DAY,\"d \"\n"
        "SCRIPTABLE_TEXTDB_TEXT_HOUR,\"h \"\n"
        "SCRIPTABLE_TEXTDB_TEXT_MINUTE,\"m \"\n"
        "SCRIPTABLE_TEXTDB_TEXT_SECOND,s\n";
    Localization::LoadCSV({reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
    Localization::language("English");
  }
  ~TimeToStringConverterTest() override { engine::FileSystem::SetPersistentDataPath(previous_); }

  engine::TempFolder folder_;
  // Initialised before the constructor body redirects the path, so it holds the old value.
  std::filesystem::path previous_ = engine::FileSystem::PersistentDataPath();
  engine::ScopedPreferences prefs_;
  ScopedLocalization localization_;
};

TEST_F(TimeToStringConverterTest, EachPartAboveZeroIsItsNumberAndItsLocalisedUnit) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Zero parts are left out, so 0 and negative
  // input give empty text.
  const std::pair<int, const char*> cases[] = {{3661, "1h 1m 1s"}, {86400, "1d "},     {90061, "1d 1h 1m 1s"},
                                               {59, "59s"},        {7200, "2h "},      {0, ""},
                                               {-30, ""},          {172800 + 60, "2d 1m "}};
  engine::LogCapture log;
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeToStringConverter::SecondsToString(seconds), text) << seconds;
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TimeUtilsTest, MinutesAndSecondsOfTheWholeSeconds) {
  const std::pair<float, const char*> cases[] = {
      {95.7f, "01:35"}, {0.0f, "00:00"}, {5.99f, "00:05"}, {600.0f, "10:00"}, {6000.0f, "100:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtils::HumanReadableFloatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace app
