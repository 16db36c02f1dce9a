#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "attic/attic_model.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "ui/fader_mediator.h"
#include "ui/gui_root.h"
#include "ui/scene_components.h"
#include "world/scene_components.h"

namespace {

// The scene manager takes this type as a template argument, so the member names are the contract;
// there is no interface to derive from.
struct PlayerModel {
  app::Teleport last = app::Teleport::TELEPORT_BUSSTOP;
  app::Teleport LastVisitedTeleportName() const { return last; }
  void LastVisitedTeleportName(app::Teleport value) { last = value; }
};
struct PlayerSpawnModel {
  std::string TeleportTo = "StartPoint";
};
// Both slot queries return the same map, which this class never fills, and neither event is raised
// here.
class AtticMediator final : public attic::IAtticMediator {
  engine::Event<>& OnAtticDataChanged() override { return changed_; }
  engine::Event<std::string>& OnItemRecieved() override { return received_; }
  void SetAtticData(bool, std::shared_ptr<attic::IAtticSlots>, std::shared_ptr<attic::IStorage>) override {}
  const attic::SlotMap& CurrentSlotsByDecorType(shops::DecorType) override { return slots_; }
  const attic::SlotMap& CurrentSlotCollectiblesByDecorType(shops::DecorType) override { return slots_; }
  std::vector<std::shared_ptr<attic::ICustStorageItem>> CurrentStorage() const override { return {}; }
  void SetCollectableIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  void SetStorageItemIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  bool IsSomeStorageItemInSlot(shops::DecorType, std::int32_t) const override { return false; }
  std::string ReceiveItemAfterBuy(const std::string&, core::DateTime, bool) override { return {}; }
  void DeliverySkip(const std::string&) override {}
  void SetNewMark(const std::string&, bool) override {}
  void RemoveItemFromSlot(shops::DecorType, std::int32_t) override {}
  void ClearCollectibleForSlot(shops::DecorType, std::int32_t) override {}
  engine::Event<std::string> received_;
  engine::Event<> changed_;
  attic::SlotMap slots_;
};
// Saves cost nothing here: the benchmark measures the switch itself.
class NoSave final : public app::ISaveController {
  // AfterSave and StateReplaced share one event, so raising it would reach the subscribers of
  // both.
  engine::Event<>& AfterSave() override { return event_; }
  const app::StoredText* JustSavedText() const override { return nullptr; }
  bool IsLoaded() const override { return true; }
  // The same object is handed out on each call, so changes to the state last for the whole run.
  app::GameState* GetGameState() override { return &state_; }
  engine::Event<>& StateReplaced() override { return event_; }
  std::string GetUserId() override { return ""; }
  void SetUserId(const std::string&) override {}
  std::int32_t GetTimestamp() override { return 0; }
  void SetTimestamp(std::int32_t) override {}
  bool LoadStateFromServer(const app::GameStateData&, std::string*) override { return false; }
  void LoadStateFromPreferences() override {}
  void SaveGame() override {}
  // Reports success although nothing is written, so a caller that checks the result carries on.
  bool TrySaveGame() override { return true; }
  bool KeepRecoveryCopy() override { return false; }
  void DeleteEverything() override {}
  app::GameState state_;
  engine::Event<> event_;
};

// One location switch with the packaged scenes and interface templates, from LoadScene to the end of the
// fade-in, at 30 frames a second of stepped time: the fade-out, the four load frames and the fade-in.
void BM_LocationSwitch(benchmark::State& state) {
  const auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  // The assets are found from this source file's path: repo/bench/scene_switch_bench.cpp goes up
  // two levels to repo, giving repo/assets.
  engine::ScopedResourceRoot resources(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  ui::RegisterSceneComponents();
  world::RegisterSceneComponents();
  engine.GetSceneLoader().LoadBuildList();

  engine::Node* singletons = world.CreateNode("Singletones");
  // The provider must outlive every switch, because the fader and the interface root keep
  // referring to it.
  world.KeepAcrossSceneLoads(*singletons);
  auto* provider = singletons->AddComponent<app::PrefabsProvider>();
  provider->NewGuiRoot = engine::AssetRef<engine::Template>("Prefabs/UI/NewGuiRoot");
  provider->FaderRoot = engine::AssetRef<engine::Template>("Prefabs/UI/FaderRoot");
  provider->Fader = app::NodeCacheLink("Prefabs/UI/Fader");
  const auto providerRef = engine::Ref<app::PrefabsProvider>::FromThis(provider);
  auto save = std::make_shared<NoSave>();
  auto fader = std::make_shared<ui::FaderMediator>();
  fader->PrefabsProvider = providerRef;
  fader->SaveController = save;
  ui::GuiRoot root;
  root.PrefabsProvider = providerRef;
  root.SetMediator(ui::GuiPanelID::Fader, fader);
  root.Initialize();
  root.ShowAfterVideoFinished();

  app::BasicSceneManager<ui::FaderMediator, PlayerModel, PlayerSpawnModel> manager;
  manager.SaveController = save;
  manager.FaderMediator = fader;
  manager.PlayerModel = std::make_shared<PlayerModel>();
  manager.AtticMediator = std::make_shared<AtticMediator>();
  manager.AtticModel = std::make_shared<attic::AtticModel>();
  manager.PlayerSpawnModel = std::make_shared<PlayerSpawnModel>();
  // No container builds the manager here, so this is called by hand once its fields are filled.
  manager.OnInjected();
  int fades = 0;
  fader->FadeComplete().Subscribe([&] { ++fades; });

  bool toCity = true;
  int frames = 0;
  for (auto _ : state) {
    const int fadesBefore = fades;
    manager.LoadScene(toCity ? app::Teleport::TELEPORT_CITY : app::Teleport::TELEPORT_BUSSTOP, "StartPoint");
    // A switch completes two fades, out and in. With 4 counted before it, the loop runs until 6
    // are counted and loading has ended; loading alone may end before the fade-in does.
    while (manager.IsInLoadProcess() || fades < fadesBefore + 2) {
      engine.Step(1.f / 30);
      ++frames;
    }
    engine::Scene* active = world.GetActiveScene();
    if (!active || active->GetName() != (toCity ? "LOC_City" : "LOC_BusStop") || !world.FindNode("StartPoint")) {
      state.SkipWithError("the location did not load");
      break;
    }
    // Flipped only after the check above, which still needs the old value to know the expected
    // scene name.
    toCity = !toCity;
  }
  // The total is divided by the iterations: 300 frames over 10 switches would report 30.
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  // Cleared while the engine and its world still live, since both are destroyed only on return.
  app::CacheLinkSync::ClearCache();
  engine::Log::SetSink(previousSink);
}
BENCHMARK(BM_LocationSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
