/*
 * Builds a live engine on a manual clock, so that interface tests decide when time passes. One
 * prefabs provider, placed on a node that outlives scene loads, is shared by the registry and by
 * the real fader and loader, and both mediators are entered in the registry before a test body
 * runs. A test can add recording panels beside them and read the order of calls from a list it
 * owns.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "ui/fader_mediator.h"
#include "ui/gui_root.h"
#include "ui/loader_mediator.h"
#include "ui/scene_components.h"

namespace ui::testing {

// A window mediator that records what the registry asked of it.
class FakePanel final : public IGuiPanel {
 public:
  FakePanel(GuiPanelID id, std::vector<std::string>& calls) : id_(id), calls_(calls) {}
  GuiPanelID GuiPanelId() const override { return id_; }
  void Show() override { calls_.push_back("show " + core::EnumToString(id_)); }
  void Hide() override { calls_.push_back("hide " + core::EnumToString(id_)); }
  void Initialize(engine::Transform& uiRoot) override {
    root = &uiRoot;
    calls_.push_back("init " + core::EnumToString(id_));
  }
  engine::Transform* root = nullptr;

 private:
  GuiPanelID id_;
  // Held by reference, so the list must outlive the panel. Panels given the same list write into
  // one sequence, which shows the order of calls between them.
  std::vector<std::string>& calls_;
};

// A headless engine over the packaged resources, with the prefabs provider pointing at the packaged
// interface templates, and the registry with the real fader and loader.
struct UiFixture {
  // Members are built in declaration order: the resource root is in place before the engine
  // starts, and the engine exists before the world reference is bound to it.
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  app::PrefabsProvider* provider = nullptr;
  std::shared_ptr<FaderMediator> fader = std::make_shared<FaderMediator>();
  std::shared_ptr<LoaderMediator> loader = std::make_shared<LoaderMediator>();
  GuiRoot root;

  UiFixture() {
    ui::RegisterSceneComponents();
    engine::Node* singletons = world.CreateNode("Singletones");
    world.KeepAcrossSceneLoads(*singletons);
    provider = singletons->AddComponent<app::PrefabsProvider>();
    provider->NewGuiRoot = engine::AssetRef<engine::Template>("Prefabs/UI/NewGuiRoot");
    provider->FaderRoot = engine::AssetRef<engine::Template>("Prefabs/UI/FaderRoot");
    provider->Fader = app::NodeCacheLink("Prefabs/UI/Fader");
    provider->Loader = app::NodeCacheLink("Prefabs/UI/Loader");
    const auto providerRef = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    fader->PrefabsProvider = providerRef;
    loader->PrefabsProvider = providerRef;
    root.PrefabsProvider = providerRef;
    root.SetMediator(GuiPanelID::Fader, fader);
    root.SetMediator(GuiPanelID::Loader, loader);
  }
  // The body of a destructor runs before the members are destroyed, so the cache is emptied while
  // the engine and its world still exist.
  ~UiFixture() { app::CacheLinkSync::ClearCache(); }

  // Steps frames of game time.
  void Advance(float seconds, float dt = 0.1f) {
    // The small tolerance absorbs float drift in the sum, so 0.3 s at 0.1 s gives three steps and
    // not a fourth. A remainder is rounded up to a whole step: 0.25 s also gives three. A dt of
    // zero would never end the loop.
    for (float t = 0.f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }
};

}  // namespace ui::testing
