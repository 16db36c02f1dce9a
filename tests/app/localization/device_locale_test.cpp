/*
 * Checks how a POSIX locale name is split into a system language, a country and a language code,
 * how a device locale is replaced for a scope, and how language values convert to names and back.
 * The parsing cases pass the name directly, so they do not depend on the environment.
 */
#include "app/localization/device_locale.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(DeviceLocaleTest, ParsesPosixLocaleNames) {
  // A language can be Unknown and still keep its codes, as fil and PH do. For Chinese the country
  // decides between the simplified and traditional values. A country in lower case is raised, so
  // de_de gives DE.
  const struct {
    std::string_view name;
    SystemLanguage system;
    const char* country;
    const char* language;
  } cases[] = {
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "BR", "pt"},
      {"pt_PT", SystemLanguage::Portuguese, "PT", "pt"},
      {"ru_RU.KOI8-R", SystemLanguage::Russian, "RU", "ru"},
      {"en", SystemLanguage::English, "", "en"},
      {"fil_PH.UTF-8", SystemLanguage::Unknown, "PH", "fil"},
      {"hi_IN", SystemLanguage::Unknown, "IN", "hi"},
      {"ms_MY.UTF-8", SystemLanguage::Unknown, "MY", "ms"},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "CN", "zh"},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional, "TW", "zh"},
      {"sr_RS@latin", SystemLanguage::SerboCroatian, "RS", "sr"},
      {"de_de", SystemLanguage::German, "DE", "de"},
      {"C", SystemLanguage::Unknown, "", ""},
      {"C.UTF-8", SystemLanguage::Unknown, "", ""},
      {"POSIX", SystemLanguage::Unknown, "", ""},
      {"", SystemLanguage::Unknown, "", ""},
  };
  for (const auto& c : cases) {
    const FixedDeviceLocale locale = EnvironmentDeviceLocale::Parse(c.name);
    EXPECT_EQ(locale.GetSystemLanguage(), c.system) << c.name;
    EXPECT_EQ(locale.Country(), c.country) << c.name;
    EXPECT_EQ(locale.Language(), c.language) << c.name;
  }
}

TEST(DeviceLocaleTest, AnInstalledLocaleLastsForItsScope) {
  // Addresses are compared, so the test shows that the same object is back, not just one with
  // equal values.
  const IDeviceLocale* before = &DeviceLocale::Current();
  {
    ScopedDeviceLocale device(SystemLanguage::Portuguese, "BR", "pt");
    EXPECT_EQ(DeviceLocale::Current().GetSystemLanguage(), SystemLanguage::Portuguese);
    EXPECT_EQ(DeviceLocale::Current().Country(), "BR");
  }
  EXPECT_EQ(&DeviceLocale::Current(), before);
}

TEST(SystemLanguageTest, NamesRoundTrip) {
  // The loop relies on Unknown being the last value and on the values running from 0 without gaps;
  // a language added after Unknown would not be covered.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(SystemLanguageFromName(ToString(language)), language) << i;
  }
  EXPECT_EQ(SystemLanguageFromName("Klingon"), std::nullopt);
  EXPECT_EQ(SystemLanguageFromName("english"), std::nullopt);
}

}  // namespace
}  // namespace app
