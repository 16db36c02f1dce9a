#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/definitions/project_settings_db.h"

namespace app::testing {

// The text of a file of the packaged assets, "" when it is missing.
inline std::string PackagedText(const std::string& path) {
  std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/assets/" + path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The packaged project settings with the members of `changes` set over them. Settings that do not load
// fail the test and read as the defaults.
inline std::shared_ptr<ProjectSettingsDB> PackagedSettings(const nlohmann::ordered_json& changes = {}) {
  auto json = nlohmann::ordered_json::parse(PackagedText("Definitions/ProjectSettingsDB.json"));
  if (changes.is_object())
    for (const auto& [member, value] : changes.items()) json[member] = value;
  auto settings = ProjectSettingsDB::FromJson(json.dump());
  EXPECT_TRUE(settings.has_value()) << "the packaged project settings do not load";
  return settings ? std::make_shared<ProjectSettingsDB>(std::move(*settings)) : std::make_shared<ProjectSettingsDB>();
}

}  // namespace app::testing
