#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/localization/device_locale.h"
#include "bench/side_by_side.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/node.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "online/market/manifest.h"

namespace {

// What one frame of the mirror run does on the main thread for a mirror that is up to date: list the
// folder, read the local manifest, compare it with the new one and decide that nothing is to be downloaded,
// then synchronise. Beside it, one parse of the same manifest text.
void BM_MirrorUpToDateVersusOneManifestParse(benchmark::State& state) {
  engine::TempFolder data;
  const auto previous = engine::FileSystem::PersistentDataPath();
  engine::FileSystem::SetPersistentDataPath(data.Path());
  app::ScopedDeviceLocale english(app::SystemLanguage::English, "GB", "en");
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto* manifest = engine.GetWorld().CreateNode("Market")->AddComponent<online::Manifest>();
  manifest->SwitchLocale("English");
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (int i = 0; i < 50; ++i) {
    const std::string name = "promo_" + std::to_string(i) + (i == 0 ? ".html" : ".png");
    json[i == 0 ? "android_index.html" : name] = 1772366400 + i;
    std::ofstream(manifest->SaveFolder() / (i == 0 ? "android_index.html" : name)) << "x";
  }
  const std::string text = json.dump();
  manifest->SaveNewManifest(text);
  std::size_t toDownload = 0;
  bench::SideBySide(
      state,
      [&] {
        manifest->TryToSynchronizeFilesWithLocalManifest();
        auto names = manifest->GetResourcesNeedToDownload(text);
        toDownload += names.size();
        return names;
      },
      [&] { return nlohmann::ordered_json::parse(text); });
  if (toDownload != 0 || !manifest->Inited()) state.SkipWithError("the mirror was not found up to date");
  engine::FileSystem::SetPersistentDataPath(previous);
}
BENCHMARK(BM_MirrorUpToDateVersusOneManifestParse)->Unit(benchmark::kMillisecond);

}  // namespace
