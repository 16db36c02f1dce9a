#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/localization/localization.h"
#include "app/localization/localized_text.h"
#include "app/scene_components.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"
#include "ui/alerts/alert_text.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/back_key/exit_button.h"
#include "ui/gui_root.h"
#include "ui/panel_registration.h"
#include "ui/scene_components.h"

namespace {

// The packaged interface with the real alert template, its texts from the shipped table, and the log
// discarded (the "[Alert]" line is still built and written).
struct AlertScene {
  engine::TempFolder data;
  std::filesystem::path previousData = engine::FileSystem::PersistentDataPath();
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  engine::ScopedResourceRoot resources{std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"};
  engine::Log::Sink previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder container;
  std::shared_ptr<ui::AllertHelper> alerts;
  engine::Node* confirm = nullptr;

  AlertScene() {
    engine::FileSystem::SetPersistentDataPath(data.Path());
    ui::RegisterSceneComponents();
    app::RegisterSceneComponents();
    engine::World& world = engine.GetWorld();
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->NewGuiRoot = engine::AssetRef<engine::Template>("Prefabs/UI/NewGuiRoot");
    provider->FaderRoot = engine::AssetRef<engine::Template>("Prefabs/UI/FaderRoot");
    provider->Alert = app::NodeCacheLink("Prefabs/UI/Alert");
    world.CreateNode("ExitButton", singletons)->AddComponent<ui::ExitButton>();
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSceneObject<ui::ExitButton>("Singletones/ExitButton");
    container.RegisterSingleton<ui::AllertHelper>();
    ui::RegisterPanel<ui::WarningMediator>(container, ui::GuiPanelID::Warning);
    container.RegisterSingleton<ui::IGuiRoot, ui::GuiRoot>();
    container.Resolve<ui::IGuiRoot>()->ShowAfterVideoFinished();
    engine.Step(1.f / 30);
    alerts = container.Resolve<ui::AllertHelper>();
    // Hidden until the first alert: found below the active root.
    if (engine::Node* root = world.FindNode("NewGuiRoot(Clone)")) confirm = root->Find("Warning/Alert/Window/ConfirmButton");
  }
  ~AlertScene() {
    app::CacheLinkSync::ClearCache();
    engine::Log::SetSink(previousSink);
    engine::FileSystem::SetPersistentDataPath(previousData);
  }
};

// One spend alert shown on the real dialog (formatted text, button look-ups, the log line, activation) and
// confirmed by a submit through the event system, which runs its action.
void BM_AlertShownAndConfirmed(benchmark::State& state) {
  AlertScene scene;
  if (!scene.confirm) {
    state.SkipWithError("no alert view");
    return;
  }
  engine::ui::EventSystem& events = engine::ui::UiSystem::Of(scene.engine).GetEventSystem();
  int confirmed = 0;
  int price = 0;
  for (auto _ : state) {
    scene.alerts->ShowSpendCurrencyAlert(app::CurrencyType::Soft, ++price, [&] { ++confirmed; });
    events.Submit(*scene.confirm);
    // A confirm per frame counts; the next alert is confirmed in the next frame.
    scene.engine.Step(1.f / 30);
  }
  if (confirmed != static_cast<int>(state.iterations())) state.SkipWithError("an alert was not confirmed");
}
BENCHMARK(BM_AlertShownAndConfirmed);

// Reference: the frame alone that each alert above waits for.
void BM_AlertFrameAlone(benchmark::State& state) {
  AlertScene scene;
  for (auto _ : state) scene.engine.Step(1.f / 30);
}
BENCHMARK(BM_AlertFrameAlone);

// Reference: the alert's texts alone (the formatted message and the two button look-ups).
void BM_AlertTextsAlone(benchmark::State& state) {
  AlertScene scene;
  int price = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::AlertText(app::LocalizedText::Alert_SpendCoins, {std::to_string(++price)}));
    benchmark::DoNotOptimize(app::Localization::Get(app::LocalizedText::Yes));
    benchmark::DoNotOptimize(app::Localization::Get(app::LocalizedText::No));
  }
}
BENCHMARK(BM_AlertTextsAlone);

}  // namespace
