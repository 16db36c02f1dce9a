/*
 * Checks which table column is chosen from the device's system language, country and language
 * code. A case loads a table, builds a fixed locale and runs InitializeLanguage, then compares the
 * result, the selected language, the stored preference and the log. The table must be loaded
 * first, since a column it lacks turns the choice into English.
 */
#include "app/localization/localization_initializer.h"

#include <gtest/gtest.h>

#include "app/localization/localization.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "tests/app/localization/text_bytes.h"

namespace app {
namespace {

using engine::LogLevel;

using testing::Bytes;

// The cell texts play no part here; the tests compare column names only.
constexpr std::string_view kAllColumns =
    "KEY,English,Russian,Portuguese,Chinese (Simplified),Filipino,Hindi,Malay\nHELLO,a,b,c,d,e,f,g\n";

TEST(LocalizationInitializerTest, MapsTheDeviceLanguageToAColumn) {
  // Portuguese needs the country BR as well as a Portuguese column. PH with fil wins over a system
  // language of English, but IN with hi does not displace Russian. The country alone is not enough
  // either: IN with en gives English. Plain Chinese takes the simplified column, while traditional
  // Chinese gets English.
  const struct {
    SystemLanguage system;
    const char* country;
    const char* language;
    std::string_view table;
    const char* expected;
  } cases[] = {
      {SystemLanguage::Russian, "RU", "ru", kAllColumns, "Russian"},
      {SystemLanguage::Portuguese, "PT", "pt", kAllColumns, "English"},
      {SystemLanguage::Portuguese, "BR", "pt", kAllColumns, "Portuguese"},
      {SystemLanguage::Portuguese, "BR", "pt", "KEY,English,Russian\nHELLO,a,b\n", "English"},
      {SystemLanguage::English, "PH", "fil", kAllColumns, "Filipino"},
      {SystemLanguage::Unknown, "PH", "fil", kAllColumns, "Filipino"},
      {SystemLanguage::Unknown, "IN", "hi", kAllColumns, "Hindi"},
      {SystemLanguage::Unknown, "MY", "ms", kAllColumns, "Malay"},
      {SystemLanguage::Russian, "IN", "hi", kAllColumns, "Russian"},
      {SystemLanguage::Unknown, "IN", "en", kAllColumns, "English"},
      {SystemLanguage::ChineseSimplified, "CN", "zh", kAllColumns, "Chinese (Simplified)"},
      {SystemLanguage::Chinese, "CN", "zh", kAllColumns, "Chinese (Simplified)"},
      {SystemLanguage::ChineseTraditional, "TW", "zh", kAllColumns, "English"},
      {SystemLanguage::German, "DE", "de", kAllColumns, "English"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so that a stored language or a loaded table can't leak into the
    // next one.
    engine::ScopedPreferences prefs;
    ScopedLocalization localization;
    engine::LogCapture log;
    prefs.Store().SetString("Language", "Malay");
    ASSERT_TRUE(Localization::LoadCSV(Bytes(c.table)));
    FixedDeviceLocale locale(c.system, c.country, c.language);

    EXPECT_EQ(LocalizationInitializer(locale).InitializeLanguage(), c.expected)
        << ToString(c.system) << " " << c.country;
    EXPECT_EQ(Localization::language(), c.expected);
    EXPECT_EQ(prefs.Store().GetString("Language"), c.expected) << "the device wins over the stored choice";
    // The log shows the device's own values, not the chosen column, and the exact comparison
    // rejects any further info message.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Current system language is " + std::string(ToString(c.system)),
                                        std::string("Country: ") + c.country, std::string("Language: ") + c.language}));
  }
}

TEST(LocalizationInitializerTest, ReadsTheInstalledDeviceLocaleByDefault) {
  engine::ScopedPreferences prefs;
  ScopedLocalization localization;
  // Has to be in place before the initializer is made, which is given no locale of its own and
  // reads the installed one.
  ScopedDeviceLocale device(SystemLanguage::Russian, "RU", "ru");
  ASSERT_TRUE(Localization::LoadCSV(Bytes(kAllColumns)));
  LocalizationInitializer initializer;
  EXPECT_FALSE(initializer.IsBrazil());
  EXPECT_FALSE(initializer.NoSimplifiedChinese());
  EXPECT_EQ(initializer.InitializeLanguage(), "Russian");
}

}  // namespace
}  // namespace app
