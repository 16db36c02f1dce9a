/*
 * Checks text lookup in the device's language, with Russian as the fallback. The fixture points
 * resources at a temporary folder, Write puts the JSON there, and the log is captured for the
 * whole test. The fallback works by language and not by key: a language without a table leads to
 * Russian, but a key missing from an existing table gives an empty text.
 */
#include "app/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/localization/device_locale.h"
#include "core/di/container.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

using engine::LogLevel;

class LocalizationManagerTest : public ::testing::Test {
 protected:
  void Write(std::string_view json) {
    std::filesystem::create_directories(folder_ / "Config");
    std::ofstream(folder_ / "Config/Localization.json") << json;
  }

  // root_ takes its path from folder_, so folder_ must be declared first; it is then also
  // destroyed after root_.
  engine::TempFolder folder_;
  engine::ScopedResourceRoot root_{folder_.Path()};
  engine::LogCapture log_;
};

TEST_F(LocalizationManagerTest, LooksUpTheDeviceLanguageThenRussian) {
  Write(R"({"Languages":{"Russian":{"K":"Privet","R":"Tolko"},"English":{"K":"Hi"}}})");
  const struct {
    SystemLanguage device;
    std::string_view key;
    std::string expected;
    std::vector<std::string> errors;
  } cases[] = {
      {SystemLanguage::English, "K", "Hi", {}},
      {SystemLanguage::Russian, "K", "Privet", {}},
      {SystemLanguage::German, "K", "Privet", {"Cant find localization language records for key German"}},
      {SystemLanguage::English, "R", "", {"Cant find localization string for key R in language English"}},
      {SystemLanguage::German,
       "X",
       "",
       {"Cant find localization language records for key German",
        "Cant find localization string for key X in language Russian"}},
  };
  // One manager serves all the cases while the device locale changes, so the language is looked up
  // on each call and not fixed when the manager is built.
  LocalizationManager manager;
  for (const auto& c : cases) {
    ScopedDeviceLocale device(c.device, "", "");
    log_.Clear();
    EXPECT_EQ(manager.GetLocalizedString(c.key), c.expected) << ToString(c.device) << " " << c.key;
    EXPECT_EQ(log_.Messages(LogLevel::Error), c.errors) << ToString(c.device) << " " << c.key;
  }
}

TEST_F(LocalizationManagerTest, AMissingDefaultLanguageIsReportedNotFatal) {
  Write(R"({"Languages":{"English":{"K":"Hi"}}})");
  ScopedDeviceLocale device(SystemLanguage::German, "DE", "de");
  core::di::Container container;
  container.RegisterSingleton<ILocalizationManager, LocalizationManager>();
  EXPECT_EQ(container.Resolve<ILocalizationManager>()->GetLocalizedString("K"), "");
  // Both missing tables are reported, the device language first. No error about the key follows,
  // as there is no table left to search.
  EXPECT_EQ(log_.Messages(LogLevel::Error),
            (std::vector<std::string>{"Cant find localization language records for key German",
                                      "Cant find localization language records for key Russian"}));
}

}  // namespace
}  // namespace app
