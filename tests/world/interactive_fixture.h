/*
 * Builds a playable location in memory for tests of interactive objects. The constructor adds
 * design tables, default models and the real object manager to the container of LocationFixture,
 * and puts recorders in place of windows, dialogue, shops and alerts. A test fills the tables,
 * writes scenes from the JSON helpers, starts the game and switches location, then moves the
 * heroine, steps frames and reads what the recorders collected. The fixture and the container
 * share the same table and recorder objects, so a test can reach them directly.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "core/enum_info.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/log.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/default_unlock_quests_mediator.h"
#include "progress/default_unlocks_model.h"
#include "shops/shops_model.h"
#include "shops/i_shops_manager.h"
#include "tests/app/packaged_settings.h"
#include "ui/gui_root.h"
#include "ui/i_dialogue_mediator.h"
#include "ui/recording_gui_root.h"
#include "world/character_control.h"
#include "world/interactive_objects_db.h"
#include "world/interactive_objects_manager.h"
#include "world/location_fixture.h"

namespace world::testing {

// The dialogue box: "<speaker>: <line>" per message.
class RecordingDialogue final : public ui::IDialogueMediator {
 public:
  std::vector<std::string> lines;
  engine::Event<>& ContinueButtonClicked() override { return continue_; }
  void ShowMessage(InteractiveObjectID id, const std::string& text, bool, bool) override {
    lines.push_back(core::EnumToString(id) + ": " + text);
  }

 private:
  engine::Event<> continue_;
};

// The walk-in shops: "enter <shop> <near>" per call.
class RecordingShops final : public shops::IShopsManager {
 public:
  std::vector<std::string> calls;
  void EnterShop(shops::ShopID id, bool spawnNearShop) override {
    calls.push_back("enter " + core::EnumToString(id) + (spawnNearShop ? " near" : ""));
  }
  void OpenChargeForGemPanel() override {}
  void DEBUG_RefreshShopSlots() override {}
  engine::Event<shops::ShopID> shopEnter;
  engine::Event<shops::ShopID> shopExited;
  engine::Event<shops::ShopID>& OnShopEnter() override { return shopEnter; }
  engine::Event<shops::ShopID>& OnShopExited() override { return shopExited; }
};

// A location switch with the interactive objects: the real manager, kinds, teleporters and the default
// models over the fixture's game state, recording windows, dialogue, shops and alerts. The design tables are
// the test's own.
struct InteractiveFixture : LocationFixture {
  std::shared_ptr<InteractiveObjectsDB> objectsDb = std::make_shared<InteractiveObjectsDB>();
  std::shared_ptr<app::NpcDB> npcDb = std::make_shared<app::NpcDB>();
  std::shared_ptr<app::UnlocksDB> unlocksDb = std::make_shared<app::UnlocksDB>();
  std::shared_ptr<ui::testing::RecordingGuiRoot> gui = std::make_shared<ui::testing::RecordingGuiRoot>();
  std::shared_ptr<RecordingDialogue> dialogue = std::make_shared<RecordingDialogue>();
  std::shared_ptr<RecordingShops> shopsManager = std::make_shared<RecordingShops>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<progress::DefaultUnlockQuestsMediator> tracking =
      std::make_shared<progress::DefaultUnlockQuestsMediator>();

  explicit InteractiveFixture(float reach = 4.f) {
    // The only packaged setting given explicitly here is how near the heroine must be for a tap to
    // count, so a test can widen or narrow it through the constructor.
    container.RegisterInstance(app::testing::PackagedSettings({{"_npcTapProcessorActivationDistance", reach}}));
    container.RegisterInstance(objectsDb);
    container.RegisterInstance(npcDb);
    container.RegisterInstance(unlocksDb);
    container.RegisterInstance<ui::IGuiRoot>(gui);
    container.RegisterInstance<ui::IDialogueMediator>(dialogue);
    container.RegisterInstance<shops::IShopsManager>(shopsManager);
    container.RegisterInstance<ui::IAllertHelper>(alerts);
    container.RegisterInstance<progress::IUnlockQuestsMediator>(tracking);
    // These two models are registered behind their interfaces, so tests resolve the interface and
    // cast to the default class when they need more than it offers.
    container.RegisterSingleton<progress::IUnlocksModel, progress::DefaultUnlocksModel>();
    container.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
    container.RegisterInstance(std::make_shared<shops::ShopsDB>());
    // Registered for both the class and its interface, so a test and the game code get the same
    // single object whichever of the two they ask for.
    container.RegisterSingletonAs<shops::ShopsModel, shops::IShopsModel>();
    container.RegisterSingletonAs<CharacterControl, ICharacterControl>();
    container.RegisterSingletonAs<InteractiveObjectsManager, IInteractiveObjectsManager>();
  }

  std::shared_ptr<InteractiveObjectsManager> Objects() { return Get<InteractiveObjectsManager>(); }
  // Puts the heroine there (she stands on the location's ground).
  void PlaceHeroine(glm::vec3 at) { Get<CharacterControl>()->CharWorldPosition(at); }

  // An interactive object of that kind on a root node: a tap collider child on the tap layer and a mark.
  static std::string ObjectNode(const std::string& node, const std::string& kind, InteractiveObjectID id,
                                const std::string& position, const std::string& extraFields = "",
                                const std::string& extraChildren = "", bool tapProcessor = true) {
    // The object finds its parts by path: for a node Gate the fields read "Gate/Mark" and
    // "Gate/Tap". Without a tap processor only the field is left out; the Tap child is still
    // there, so a test can tap it and see that nothing is connected.
    const std::string processor = tapProcessor ? R"(, "_actionTapProcessor": ")" + node + R"(/Tap")" : "";
    // extraFields and extraChildren are pasted behind existing entries, so when not empty they
    // must begin with a comma. Names are inserted without escaping and must not contain quotes,
    // and position is a JSON array such as "[0, 0, 3]".
    return R"({"name": ")" + node + R"(", "position": )" + position + R"(, "components": [{"type": ")" + kind +
           R"(", "fields": {"_id": )" + std::to_string(core::ToInt(id)) + R"(, "_activeMark": ")" + node +
           R"(/Mark")" + processor + extraFields + R"(}}], "children": [{"name": "Mark"}, {"name": "Tap", "layer": 5,
           "components": [{"type": "BoxCollider"}, {"type": "ActionTapProcessor"}]})" +
           extraChildren + "]}";
  }
  static std::string TeleporterNode(const std::string& node, app::Teleport to, const std::string& spawn, float radius,
                                    const std::string& position) {
    // The target location is written as its number and the spawn point by name. The node needs no
    // collider, since the teleporter reacts to distance alone.
    return R"({"name": ")" + node + R"(", "position": )" + position +
           R"(, "components": [{"type": "PlayerTeleporter", "fields": {"TeleportToScene": )" +
           std::to_string(core::ToInt(to)) + R"(, "TeleportToSpawn": ")" + spawn + R"(", "ReactionDistance": )" +
           std::to_string(radius) + "}}]}";
  }
  // A design record of that kind, written into the test's table.
  void Design(InteractiveObjectType type, InteractiveObjectID id, app::Teleport at) {
    // Each kind points at one fixed target, so two unlocks designed this way share the park gate.
    // Records are appended, except for the attic, which has a single record that a second call
    // replaces.
    switch (type) {
      case InteractiveObjectType::Npc: objectsDb->Npcs.push_back({at, id}); break;
      case InteractiveObjectType::Unlock: objectsDb->Unlocks.push_back({at, id, app::UnlockID::UL_City_ParkGate}); break;
      case InteractiveObjectType::LocationUpgrade:
        objectsDb->LocationUpgrades.push_back({at, id, progress::LocationUpgradeID::UP_City_SquareFontain});
        break;
      case InteractiveObjectType::Shop: objectsDb->Shops.push_back({at, id, shops::ShopID::Photo}); break;
      case InteractiveObjectType::Shop2D: objectsDb->Shops2D.push_back({at, id, "corner"}); break;
      case InteractiveObjectType::Attic: objectsDb->Attic = {at, id}; break;
    }
  }
  // The node at the end of that path, active or not ("Gate/Locked" also finds "UI/Gate/Locked").
  engine::Node* Any(const std::string& path) const {
    // Stays null when nothing matches, so callers that dereference the result rely on the node
    // being there.
    engine::Node* found = nullptr;
    world.Traverse(
        [&](const engine::Node& node) {
          const std::string full = node.GetPath();
          // The slash in front makes the match start at a whole name: "Gate/Locked" finds
          // "UI/Gate/Locked" but not "OldGate/Locked". The length check leaves the exact path to
          // the first comparison.
          if (full == path || (full.size() > path.size() && full.ends_with("/" + path)))
            found = const_cast<engine::Node*>(&node);
          // True once a node is found, which ends the walk at the first match.
          return found != nullptr;
        },
        true);
    return found;
  }
  // Steps a few frames: the objects start, the teleporters look at the heroine.
  void Frames(int count = 2) {
    // Two frames by default, so that what is set up in the first frame can act in the second.
    for (int i = 0; i < count; ++i) engine.Step(0.02f);
  }
};

}  // namespace world::testing
