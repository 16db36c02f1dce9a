// What the season costs a frame. IsSeasonOpen is asked every frame by the HUD, the shops and the charge
// window: measured beside the step-by-step walk the borders were first found by. One spawn decision's chance
// work: the rarity bonus of 40 candidate groups against 100 common and 100 personal modifiers, then the
// re-weighting of the 40 weights, beside a plain pass that sums the same modifiers' values. Targets: 0.1 %
// of this machine's frame budget for IsSeasonOpen (33.3 ms / 20 x 0.001, about 1.7 us), 2 % for the spawn
// decision (about 33 us).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/state/json_utils.h"
#include "app/state/season_records.h"
#include "app/state/season_utils.h"
#include "bench/side_by_side.h"
#include "core/date_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/world.h"
#include "progress/subseasons_manager.h"
#include "tests/app/state/walked_border.h"

namespace {

app::Season WeekendSeason() {
  app::Season season;
  season.StartDay = core::DayOfWeek::Friday;
  season.StartTime = core::TimeSpan(18, 0, 0);
  season.EndDay = core::DayOfWeek::Sunday;
  season.EndTime = core::TimeSpan(20, 0, 0);
  return season;
}

void BM_IsSeasonOpen(benchmark::State& state) {
  // Monday noon plus half a second: the walk's long way round, from mid-second to the Friday.
  core::ScopedDeviceClock clock(core::DateTime(2024, 6, 24, 12, 0, 0, 500, core::DateTimeKind::Utc), core::TimeSpan());
  const app::Season season = WeekendSeason();
  bench::SideBySide(
      state, [&] { return app::SeasonUtils::IsSeasonOn(&season); },
      [&] {
        using app::testing::WalkedBorder;
        using Border = app::SeasonUtils::Border;
        return WalkedBorder(season.EndTime, season.EndDay, Border::NextEnd) <=
               WalkedBorder(season.StartTime, season.StartDay, Border::NextStart);
      });
}
BENCHMARK(BM_IsSeasonOpen);

// Appended rather than `"c" + std::to_string(i)`, over which GCC 12 warns falsely (-Wrestrict).
std::string SeasonBenchName(const char* prefix, int i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

std::vector<app::Json> SeasonBenchModifiers() {
  app::Json common = app::Json::array();
  app::Json personal = app::Json::array();
  for (int i = 0; i < 100; ++i) {
    common.push_back({{"ModName", SeasonBenchName("c", i)},
                      {"Modificator", {{"ModType", i % 3}, {"Value", i % 7}}},
                      {"Filters", 15},
                      {"GroupTypeFilter", 1 + i % 3},
                      {"LocationTypeFilter", 1 << (i % 6)},
                      {"LightCycleFilter", 1 << (i % 4)},
                      {"WeatherFilter", 1 + i % 3}});
    personal.push_back({{"ModName", SeasonBenchName("p", i)},
                        {"Names", SeasonBenchName("group", i % 40) + ", " + SeasonBenchName("group", (i * 7) % 40)},
                        {"Modificator", {{"ModType", 1 + i % 2}, {"Value", 1 + i % 5}}}});
  }
  return {"[]", app::JsonUtils::Dump(common), app::JsonUtils::Dump(personal)};
}

void BM_SpawnChanceDecision(benchmark::State& state) {
  const auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  auto groups = std::make_shared<app::CollectableGroupsDB>();
  for (int i = 0; i < 40; ++i) {
    app::CollectibleGroup group;
    group.Name = "group" + std::to_string(i);
    group.GroupType = static_cast<app::CollectibleGroupType>(1 + i % 2);
    group.Location = static_cast<app::Location>(1 << (i % 6));
    group.LightCycle = static_cast<app::LightCycle>(i % 5 == 0 ? 1 << (i % 4) : -1);
    group.Weather = static_cast<app::Weather>(i % 5 == 0 ? 1 + i % 2 : -1);
    group.Weight = 1 + i % 9;
    groups->CollectibleGroups.push_back(group);
  }
  auto* manager = engine.GetWorld().CreateNode("Server")->AddComponent<progress::SubseasonsManager>();
  manager->CollectableGroupsDb = groups;
  app::Package reply;
  reply.Data = SeasonBenchModifiers();
  manager->ParseSubseasonsInfo(reply);
  std::vector<std::int32_t> weights(40), extra(40);
  bench::SideBySide(
      state,
      [&] {
        for (std::size_t i = 0; i < groups->CollectibleGroups.size(); ++i) {
          weights[i] = groups->CollectibleGroups[i].Weight;
          extra[i] = manager->GetAdditionalChance(groups->CollectibleGroups[i], progress::ModType::Rarity);
        }
        return manager->RecalcWeights(weights, extra)[0];
      },
      [&] {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < groups->CollectibleGroups.size(); ++i) {
          for (const auto& m : manager->CommonModificators()) sum += m.Modificator.Value;
          for (const auto& m : manager->PersonalModificators()) sum += m.Modificator.Value;
        }
        return sum;
      });
  engine::Log::SetSink(previousSink);
}
BENCHMARK(BM_SpawnChanceDecision);

}  // namespace
