// One analytics event from its source: a caught card raised by the character control, turned by the items
// gatherer into "Item" {"Main": "Get_<group>"} and handed to a sink. Beside it, the same event's map built and
// handed to the same sink directly, the least any gatherer can do.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/state/game_state.h"
#include "bench/side_by_side.h"
#include "online/statistics/items_stats_gatherer.h"
#include "online/statistics/statistics_service.h"
#include "tests/app/fake_save_controller.h"
#include "world/character_control.h"

namespace {

// Counts the events and their pairs, so nothing is optimised away.
class CountingSink final : public online::IStatisticService {
 public:
  std::size_t pairs = 0;
  void StartSession() override {}
  void LogEvent(const std::string&, const std::map<std::string, std::string>& values) override {
    pairs += values.size();
  }
  void LogEvent(const std::string&) override {}
  void StopSession() override {}
};

class BenchStatisticsService final : public online::StatisticsService {
 public:
  std::shared_ptr<CountingSink> sink = std::make_shared<CountingSink>();

 protected:
  std::vector<std::shared_ptr<online::IStatisticService>> CreateStatisticServices() override { return {sink}; }
};

void BM_ItemsGathererOneCaughtCard(benchmark::State& state) {
  auto save = std::make_shared<app::testing::FakeSaveController>();
  save->state.IsFirstTaken[collecting::CollectableType::Familiar] = true;
  auto character = std::make_shared<world::CharacterControl>();
  auto gatherer = std::make_shared<online::ItemsStatsGatherer>();
  gatherer->SaveController = save;
  gatherer->CharacterControl = character;
  BenchStatisticsService service;
  service.ItemsStatsGatherer = gatherer;
  service.OnInjected();
  const std::string group = "owl";
  bench::SideBySide(
      state,
      [&] {
        character->CollectedCardSucccess.Raise(collecting::CollectableType::Familiar, group, 3);
        return service.sink->pairs;
      },
      [&] {
        service.LogEvent("Item", {{"Main", "Get_" + group}});
        return service.sink->pairs;
      });
}
BENCHMARK(BM_ItemsGathererOneCaughtCard);

}  // namespace
