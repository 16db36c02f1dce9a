#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/state/json_utils.h"
#include "app/state/save_controller.h"
#include "bench/side_by_side.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "online/authorization/client_packing_helper.h"
#include "tests/online/support/loopback_game_server.h"
#include "online/tasks/package_codec.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/task_manager.h"
#include "tests/app/state/late_game_state.h"

namespace {

// What the main thread does after every save while connected (pack the text the save just stored, encode
// the request) against the save it follows, on the same late-game state, in one run.
void BM_PackAndEncodeVersusSave(benchmark::State& state) {
  engine::ScopedPreferences preferences;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  preferences.Store().SetString(app::SaveController::kGameStateKey,
                                app::JsonUtils::GetJsonString(app::testing::LateGameState()));
  auto* saves = engine.GetWorld().CreateNode("SaveController")->AddComponent<app::SaveController>();
  // The state does not change between saves, so every save stores this text.
  app::StoredText saved;
  saves->AfterSave() += [&] { saved = *saves->JustSavedText(); };
  saves->SaveGame();
  saves->AfterSave().Clear();
  if (saved.text.empty()) {
    state.SkipWithError("the save stored nothing");
    return;
  }
  std::size_t bytes = 0;
  bench::SideBySide(
      state,
      [&] {
        app::Package request;
        request.PackageType = app::PackageType::SaveGameState;
        request.Data.push_back(online::ToWireValue(online::ClientPackingHelper::PackStored(saved)));
        std::vector<std::uint8_t> frame = online::PackageCodec::Encode(request);
        bytes = frame.size();
        return frame;
      },
      [&] {
        saves->SaveGame();
        return 0;
      });
  state.counters["frame_bytes"] = static_cast<double>(bytes);
  state.counters["state_bytes"] =
      static_cast<double>(preferences.Store().GetString(app::SaveController::kGameStateKey).size());
}
BENCHMARK(BM_PackAndEncodeVersusSave)->Unit(benchmark::kMillisecond);

// A ping queued and its outcome delivered on the main thread, over the loopback server, frames stepped as
// fast as they come; the budget is two frames of 1/30 s.
void BM_LoopbackPingRoundTrip(benchmark::State& state) {
  online::testing::LoopbackGameServer server;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto* manager = engine.GetWorld().CreateNode("TaskManager")->AddComponent<online::TaskManager>();
  manager->SetServerAddress("127.0.0.1", server.Port());
  manager->ConnectToServer();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!manager->ConnectedToServer() && std::chrono::steady_clock::now() < deadline) engine.Step(1.f / 30.f);
  if (!manager->ConnectedToServer()) {
    state.SkipWithError("no connection to the loopback server");
    return;
  }
  std::int64_t frames = 0;
  for (auto _ : state) {
    bool done = false;
    manager->ExecuteAsyncTask(app::PackageType::Ping, {})->Subscribe(nullptr, nullptr, [&] { done = true; });
    while (!done) {
      engine.Step(1.f / 30.f);
      ++frames;
    }
  }
  state.counters["frames_stepped"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["budget_ms"] = 2000.0 / 30.0;
}
BENCHMARK(BM_LoopbackPingRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
