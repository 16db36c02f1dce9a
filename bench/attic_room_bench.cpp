// One frame of the packaged attic with its four heroines walking and staying (their stay timers, agents, a
// path and a nearest-point query each, the root-motion step and the animators with their machine hooks),
// beside a frame of the same room without them.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/player_model.h"
#include "app/scenes/prefabs_provider.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "bench/packaged_world.h"
#include "core/ordered_map.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/node.h"
#include "engine/render/layers.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/game_components.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

// Nobody changes clothes here.
struct AtticBenchWardrobe final : attic::IClothesSwitcherModel {
  void SetClothes(const std::string&) override {}
  void BuyClothes(const std::string&) override {}
  bool IsPurchased(const std::string&) const override { return true; }
  bool IsLocked(const std::string&) const override { return false; }
  bool IsNotPurchasedOrLocked(const std::string&) const override { return false; }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const override { return {}; }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const override { return {}; }
  std::vector<std::string> GetAllPurchasedClothes() const override { return {}; }
  engine::Event<>& OnClothesChanged() override { return changed; }
  engine::Event<std::string>& OnClothesBought() override { return bought; }
  engine::Event<world::CharacterType>& OnClothesSet() override { return set; }
  engine::Event<> changed;
  engine::Event<std::string> bought;
  engine::Event<world::CharacterType> set;
};

// The floor and the points of "LOC_Attic_Level0", with or without its four heroines, walked for ten seconds.
struct IdleAttic {
  bench::PackagedWorld packaged;
  engine::World& world = packaged.engine.GetWorld();
  std::shared_ptr<app::PlayerModel> player = std::make_shared<app::PlayerModel>();

  explicit IdleAttic(bool heroines) {
    engine::RegisterStandInComponents();
    app::RegisterGameComponents(world);
    engine::LayerTable::LoadFromResources();
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->_tirelleAtticPrefab = app::NodeCacheLink("Prefabs/Characters/TirelleAttic");
    provider->_ebrithAtticPrefab = app::NodeCacheLink("Prefabs/Characters/EbrithAttic");
    provider->_olvaneAtticPrefab = app::NodeCacheLink("Prefabs/Characters/OlvaneAttic");
    provider->_idrelAtticPrefab = app::NodeCacheLink("Prefabs/Characters/IdrelAttic");
    player->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    player->ClothesSwitcherModel = std::make_shared<AtticBenchWardrobe>();
    player->OnInjected();
    auto& container = packaged.container;
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSceneObject<attic::PointOfInterestController>("PointOfInterestController");
    container.RegisterInstance(player);

    std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/assets/Scenes/LOC_Attic_Level0.scene");
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::set<std::string> wanted = {"AtticFloor", "PointOfInterestController"};
    if (heroines) wanted.insert("Heroines");
    // The points first: the heroines find their controller by its path when they are injected.
    for (const char* name : {"AtticFloor", "PointOfInterestController", "Heroines"})
      for (const auto& root : scene["roots"])
        if (root["name"] == name && wanted.contains(name)) {
          auto tpl = engine::Template::FromJson(nlohmann::json{{"root", root}}, name);
          if (engine::Node* node = tpl ? engine::Instantiate(*tpl) : nullptr) node->SetName(name);
        }
    for (int i = 0; i < 300; ++i) packaged.engine.Step(kFrame);
  }
};

void BM_AtticIdleHeroinesFrame(benchmark::State& state) {
  IdleAttic attic(state.range(0) != 0);
  for (auto _ : state) attic.packaged.engine.Step(kFrame);
  state.counters["complaints"] = static_cast<double>(attic.packaged.complaints);
}
// 0: the room alone (the reference); 1: with its four heroines.
BENCHMARK(BM_AtticIdleHeroinesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
