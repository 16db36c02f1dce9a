/*
 * Wires an encyclopedia window and a collectable info window to one set of in-memory databases,
 * save state, unlocks and controls, so that tests can open and tap them through the UI root. The
 * fixture's constructor fills in the dependencies but opens nothing: a test first arranges saves,
 * groups or controls, then calls StartUp, then shows a panel. Both mediators hold the same objects
 * as the fixture's members, so data changed through a member is what they read the next time they
 * fill a window. The map stays out of the container until a test asks for it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/collections_model.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/collectable_info/collectable_info_mediator.h"
#include "collecting/encyclopedia/encyclopedia_mediator.h"
#include "collecting/scene_components.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "engine/assets.h"
#include "progress/i_unlocks_model.h"
#include "ui/gui_controls_manager.h"
#include "ui/ui_fixture.h"
#include "world/map/i_map_mediator.h"

namespace collecting::testing {

// The map as the info window's map button calls it.
struct RecordingMap final : world::IMapMediator {
  // Entries are appended in call order, "view <teleport> <sprite>" from SetView and "show" from
  // Show, so one comparison checks both the arguments and the order. The spell calls leave no
  // entry.
  std::vector<std::string> calls;
  engine::Event<> invoked;
  engine::Event<>& OnTeleportInvoked() override { return invoked; }
  void SetView(app::Teleport teleport, const std::string& sprite) override {
    calls.push_back("view " + core::EnumToString(teleport) + " " + sprite);
  }
  void Show() override { calls.push_back("show"); }
  void CastSpell(SpellEffect&) override {}
  void DisableSpell() override {}
  void InvokeSpell(SpellEffect) override {}
};

// Unlocks whose states the test sets; any other counts as complete.
struct FixedUnlocks final : progress::IUnlocksModel {
  // Searched again on each query, so a test may add or remove ids after the fixture is wired. With
  // an empty list every id reads as Complete, and listing an id twice changes nothing.
  std::vector<app::UnlockID> locked;
  engine::Event<app::UnlockID> complete;
  app::UnlockID GetUnlockState() override { return {}; }
  progress::UnlockState GetUnlockState(app::UnlockID id) override {
    for (app::UnlockID l : locked)
      if (l == id) return progress::UnlockState::InProgress;
    return progress::UnlockState::Complete;
  }
  engine::Event<app::UnlockID>& UnlockComplete() override { return complete; }
  void DEBUG_UnlockAll() override {}
};

// The name is moved into the group first, so the keys below are built from group.Name: the
// parameter may be empty by then. "lampwick" gives the key "NAME_lampwick" and the sprite
// "group_lampwick".
inline app::CollectibleGroup Group(std::string name, app::CollectibleGroupType type, std::vector<std::string> items) {
  app::CollectibleGroup group;
  group.Name = std::move(name);
  group.GroupType = type;
  group.ItemsId = std::move(items);
  group.LocalizationNameKey = "NAME_" + group.Name;
  group.GroupSprite = "group_" + group.Name;
  return group;
}

// A catalogue item with a picture, as the catalogue text writes it; `decor` -1 for none.
inline std::string CatalogueItem(const std::string& id, const std::string& texture, int decor = -1) {
  // The id and the texture go into the JSON text without escaping, so neither may hold a quote or
  // a backslash. The component list is left open here because a decor component may still follow.
  std::string item = R"({"Id": ")" + id +
                     R"(", "Components": [{"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": ")" +
                     texture + R"("})";
  // Zero is a real kind, used by the frames below, so the test is for a negative value and not for
  // zero.
  if (decor >= 0)
    item += R"(, {"$type": "Zerv.Tavik.Items.DecorComponent, Tavik.Game", "DecorType": )" + std::to_string(decor) + "}";
  return item + "]}";
}

// The encyclopedia and the info window over the packaged templates and atlases, with the registry, a game
// state in memory, the unlocks and map above and a small database: the familiar lampwick (one item per
// level, pictures in the atlas), the plant cobblebloom (items at 1 and 4 stars), two frames and a vase.
struct EncyclopediaFixture : ui::testing::UiFixture {
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::CollectionsModel> collections = std::make_shared<app::CollectionsModel>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::ItemDB> items = std::make_shared<app::ItemDB>();
  std::shared_ptr<ui::GuiControlsManager> controls = std::make_shared<ui::GuiControlsManager>();
  std::shared_ptr<FixedUnlocks> unlocks = std::make_shared<FixedUnlocks>();
  std::shared_ptr<app::UnlocksDB> unlocksDb = std::make_shared<app::UnlocksDB>();
  std::shared_ptr<RecordingMap> map = std::make_shared<RecordingMap>();
  std::shared_ptr<EncyclopediaMediator> encyclopedia = std::make_shared<EncyclopediaMediator>();
  std::shared_ptr<CollectableInfoMediator> info = std::make_shared<CollectableInfoMediator>();

  EncyclopediaFixture() {
    collecting::RegisterSceneComponents();
    using app::CollectibleGroupType;
    // Order matters to the tests: one of them shortens CollectibleGroups[0] and expects to hit
    // lampwick. The plant's second item belongs to 4 stars, not 2, so a star level can't simply be
    // used as a position in its item list.
    groups->CollectibleGroups = {
        Group("lampwick", CollectibleGroupType::Familiars,
              {"lampwick_1", "lampwick_2", "lampwick_3", "lampwick_4"}),
        Group("cobblebloom", CollectibleGroupType::Plants, {"cobblebloom_1", "cobblebloom_4"}),
    };
    // Appended rather than concatenated: GCC 12 mistakes the chain for an overlapping copy.
    std::string catalogue = "[";
    // Each entry brings its own trailing comma, which JSON forbids after the last one, so the
    // final entry further down closes the array instead. A new item therefore goes before
    // frame_gold.
    for (int star = 1; star <= 4; ++star)
      catalogue.append(CatalogueItem("lampwick_" + std::to_string(star), "fam_lampwick_" + std::to_string(star))).append(",");
    catalogue.append(CatalogueItem("cobblebloom_1", "plant_cobblebloom_1")).append(",");
    catalogue.append(CatalogueItem("cobblebloom_4", "plant_cobblebloom_4")).append(",");
    catalogue.append(CatalogueItem("frame_oak", "frame_oak", 0)).append(",");
    // The vase stands between the two frames, so a frames tab that lists both frames and nothing
    // else has filtered by kind rather than taken a run of neighbours.
    catalogue.append(CatalogueItem("vase_blue", "vase_blue", 1)).append(",");
    catalogue.append(CatalogueItem("frame_gold", "frame_gold", 0)).append("]");
    items->LoadFromText(catalogue);
    // These objects come from make_shared, not from the container, so their dependencies are
    // assigned by hand and OnInjected is called by hand, after the last assignment.
    collections->SaveController = save;
    collections->CollectableGroupsDB = groups;
    collections->OnInjected();
    controls->SaveController = save;
    controls->OnInjected();
    auto atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
    // The mediators get a reference to this provider, so a test can still point a link at another
    // template before StartUp and have that one used.
    provider->Encyclopedia = app::NodeCacheLink("Prefabs/UI/Encyclopedia");
    provider->EncyclopediaCollectableItem = app::NodeCacheLink("Prefabs/UI/EncyclopediaCollectableItem");
    provider->NewSpriteItem = app::NodeCacheLink("Prefabs/UI/NewSpriteItem");
    provider->CollectableInfoPanel = app::NodeCacheLink("Prefabs/UI/CollectableInfoPanel");
    const auto providerRef = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    encyclopedia->AtlasHolder = atlases;
    encyclopedia->PrefabsProvider = providerRef;
    encyclopedia->CollectionsModel = collections;
    encyclopedia->CollectableGroupsDB = groups;
    encyclopedia->ItemDB = items;
    encyclopedia->GuiControlsManager = controls;
    encyclopedia->Container = container;
    info->PrefabsProvider = providerRef;
    info->CollectableGroupsDB = groups;
    info->AtlasHolder = atlases;
    info->CollectionsModel = collections;
    info->UnlocksModel = unlocks;
    info->UnlocksDB = unlocksDb;
    info->ItemDB = items;
    info->GuiControlsManager = controls;
    info->Container = container;
    container->RegisterInstance(encyclopedia);
    // Registered under the interface type, so it is found by a request for
    // ICollectableInfoMediator. The encyclopedia beside it is registered under its own type.
    container->RegisterInstance<ICollectableInfoMediator>(info);
    root.SetMediator(ui::GuiPanelID::Familiarpedia, encyclopedia);
    root.SetMediator(ui::GuiPanelID::CollectableInfo, info);
  }

  // The mediators and the container hold each other, as the game's do through its own handle.
  ~EncyclopediaFixture() {
    // Both links have to go. Each mediator owns the container and the container owns each
    // mediator, so with one link left the shared counts would not reach zero and the whole group
    // would leak.
    encyclopedia->Container.reset();
    info->Container.reset();
  }

  // Saves, groups and replaced templates belong before this call. Afterwards the info window's
  // view already exists, though inactive, which lets a test check that it is hidden before a tap.
  void StartUp() {
    root.Initialize();
    root.ShowAfterVideoFinished();
  }
  void WithMap() { container->RegisterInstance<world::IMapMediator>(map); }
  // Adds one saved entry per star in the order given, on top of what is there already. Tests rely
  // on this to save levels unsorted, and must clear the list themselves to start over.
  void Collect(const std::string& name, const std::vector<int>& stars) {
    for (int s : stars) save->state.Pedia.Add(name, s);
  }
};

}  // namespace collecting::testing
