// One simulated hour of play at 30 frames a second (108,000 frames on a manual clock) with the four recharge
// timers of an owned soft and hard camera and sickle running, each tick fanning ChargeUpdated out to three
// listeners, beside the same hour with no tool owned. The difference per frame is what the timers and the
// model cost.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/models/currency_model.h"
#include "app/time/current_time_provider.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/world.h"
#include "scenarios/quest_scenario_runner.h"
#include "tests/app/fake_save_controller.h"

namespace {

using app::CurrencyType;
using collecting::ChargeDbItem;
using collecting::ToolType;

constexpr int kFramesAnHour = 30 * 3600;

// The game clock of the run, moved with the frames.
struct SteppedClock final : app::ICurrentTimeProvider {
  core::DateTime now = *core::DateTime::ParseIso("2026-05-01T10:00:00Z");
  core::DateTime CurrentTimeUtc() override { return now; }
};

ChargeDbItem Tool(const char* id, ToolType type, CurrencyType currency, std::int32_t span) {
  ChargeDbItem tool;
  tool.Id = id;
  tool.ToolType = type;
  tool.CurrencyType = currency;
  tool.Level = 1;
  tool.ChargeStartCount = 5;
  tool.TimeSpan = span;
  tool.ChargeTimeDelta = 1;
  tool.MaxCharge = 1000;
  tool.ActionDelta = 1;
  return tool;
}

void RunAnHour(benchmark::State& state, bool withTimers) {
  const auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  core::di::SceneObjectBuilder container;
  auto save = std::make_shared<app::testing::FakeSaveController>();
  auto clock = std::make_shared<SteppedClock>();
  auto db = std::make_shared<collecting::ChargeToolsDb>();
  // Periods of 7 s to 60 s: hundreds of ticks in the hour, far more than the design data's.
  db->ChargeTools = {Tool("CamSoft", ToolType::CameraCharge, CurrencyType::Soft, 60),
                     Tool("CamHard", ToolType::CameraCharge, CurrencyType::Hard, 7),
                     Tool("SickleSoft", ToolType::ShovelCharge, CurrencyType::Soft, 45),
                     Tool("SickleHard", ToolType::ShovelCharge, CurrencyType::Hard, 20)};
  container.RegisterInstance<app::ISaveController, app::testing::FakeSaveController>(save);
  container.RegisterInstance<app::ICurrentTimeProvider, SteppedClock>(clock);
  container.RegisterInstance(db);
  container.RegisterInstance(std::make_shared<scenarios::QuestScenarioRunner>());
  container.RegisterSingleton<app::CurrencyModel>();
  container.RegisterSingleton<collecting::BatteryLimitedCollection>();
  container.RegisterSingleton<collecting::ChargeToolsModel>();
  container.RegisterSceneObject<collecting::ChargeToolsTimeManager>("TimeManager");
  engine.GetWorld().CreateNode("TimeManager")->AddComponent<collecting::ChargeToolsTimeManager>();
  auto model = container.Resolve<collecting::ChargeToolsModel>();
  std::int64_t heard = 0;
  for (int i = 0; i < 3; ++i) model->ChargeUpdated += [&heard](ToolType, float charge) { heard += charge > 0.f; };
  if (withTimers) {
    model->GiveChargeTool(ToolType::CameraCharge, "CamSoft");
    model->GiveChargeTool(ToolType::ShovelCharge, "SickleSoft");
    model->SetToolId("CamHard");
    model->SetToolId("SickleHard");
  }
  constexpr float dt = 1.f / 30.f;
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesAnHour; ++frame) {
      clock->now = clock->now + core::TimeSpan::FromSeconds(static_cast<double>(dt));
      engine.Step(dt);
    }
  }
  benchmark::DoNotOptimize(heard);
  state.counters["per_frame"] =
      benchmark::Counter(kFramesAnHour, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["heard_per_hour"] = benchmark::Counter(static_cast<double>(heard), benchmark::Counter::kAvgIterations);
  engine::Log::SetSink(previousSink);
}

void BM_AnHourWithoutTools(benchmark::State& state) { RunAnHour(state, false); }
void BM_AnHourWithFourRechargeTimers(benchmark::State& state) { RunAnHour(state, true); }

BENCHMARK(BM_AnHourWithoutTools)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnHourWithFourRechargeTimers)->Unit(benchmark::kMillisecond);

}  // namespace
