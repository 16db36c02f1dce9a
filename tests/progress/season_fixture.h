#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/json_utils.h"
#include "core/date_time.h"
#include "progress/seasons_manager.h"
#include "tests/app/packaged_settings.h"
#include "tests/app/time/time_fixture.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/reward/reward_popup_fixture.h"

namespace progress::testing {

// A reply's Data list from the fixture files of tests/progress/fixtures, by file and member path
// ("rewards.json", "malformed/short"); kept as the server's replies so that a loopback server can replay them.
inline std::vector<app::Json> ReplyFixture(const std::string& file, const std::string& path) {
  std::ifstream in(std::string(GLIMMER_SOURCE_DIR) + "/tests/progress/fixtures/" + file);
  app::Json node = app::Json::parse(in, nullptr, false);
  std::string rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string key = rest.substr(0, slash);
    rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    if (!node.is_object() || !node.contains(key)) {
      ADD_FAILURE() << "no fixture " << file << ":" << path;
      return {};
    }
    node = app::Json(node[key]);
  }
  return node.get<std::vector<app::Json>>();
}

// Moments of the fixture season (Friday 18:00 to Sunday 20:00 UTC) on the device clock.
inline core::DateTime SeasonSaturdayNoon() { return app::testing::Utc(2024, 6, 22, 12); }
inline core::DateTime SeasonMondayNoon() { return app::testing::Utc(2024, 6, 24, 12); }

// The seasons manager on "Singletones/Server" over the reward popup's fixture, the fake server client on
// "TaskManager", the packaged project settings and a device clock on the season's Saturday noon.
struct SeasonsFixture : RewardPopupFixture {
  core::ScopedDeviceClock device{SeasonSaturdayNoon(), core::TimeSpan()};
  std::shared_ptr<app::ProjectSettingsDB> settings = app::testing::PackagedSettings();
  FakeTaskManager* tasks = nullptr;
  SeasonsManager* seasons = nullptr;

  SeasonsFixture() {
    container.RegisterSceneObject<online::ITaskManager>("TaskManager");
    container.RegisterInstance(settings);
    tasks = world.CreateNode("TaskManager")->AddComponent<FakeTaskManager>();
    // Minutes() steps a whole minute per frame.
    engine.SetMaximumDeltaTime(60.f);
    engine.SetFixedDeltaTime(1.f);
  }
  // The manager created (its start comes with the next frame).
  SeasonsManager& CreateSeasons() {
    engine::Node* server = world.CreateNode("Server", Find("Singletones"));
    seasons = server->AddComponent<SeasonsManager>();
    return *seasons;
  }
  void ScriptSeason() {
    tasks->Script(app::PackageType::SeasonData, ReplyFixture("season.json", "SeasonData"));
    tasks->Script(app::PackageType::LeaguesData, ReplyFixture("season.json", "LeaguesData"));
  }
  // Whole minutes of game time, one frame each.
  void Minutes(int minutes) {
    for (int i = 0; i < minutes; ++i) engine.Step(60.f);
  }
};

}  // namespace progress::testing
