/*
 * Holds the default reactions to tapping an interactive object, one controller per kind: a spoken
 * phrase, a window, a shop or a scene load. Each looks up what belongs to the tapped id and passes
 * it to a collaborator. The window controllers first leave the looked-up id in the window registry
 * and then show the panel.
 */
#include "world/interactive_object_controllers.h"

#include <string>

#include "core/enum_info.h"
#include "engine/log.h"

namespace world {
namespace {

// A controller made without its collaborator says so instead of failing.
template <class T>
T* Present(const std::shared_ptr<T>& collaborator, const char* owner, const char* what) {
  // Logs and returns null, so callers must test the result before using it.
  if (!collaborator) engine::Log::Error(std::string("[") + owner + "] No " + what);
  return collaborator.get();
}

}  // namespace

void NpcController::PlayDefaultBehaviour(InteractiveObjectID id) {
  const app::NpcDef* npc = _npcDB ? _npcDB->Get(id) : nullptr;
  if (!npc) {
    engine::Log::Error("Can't find npc in NpcDB by ID=" + core::EnumToString(id));
    return;
  }
  const auto& phrases = npc->MumblePhrases;
  // An id seen for the first time starts at 0.
  std::size_t& counter = _mumbleCounter[id];
  std::string phrase;
  if (counter < phrases.size()) {
    phrase = phrases[counter];
    // The counter stops at the last index: three phrases are said as 0, 1, 2 and then 2 on every
    // further tap.
    if (counter + 1 < phrases.size()) ++counter;
  } else if (!phrases.empty()) {
    // Reached only when the list is shorter than the stored counter allows for, since the step
    // above never moves it past the end.
    phrase = phrases.front();
  }
  // An NPC without phrases, or with an empty one at this place, stays silent.
  if (phrase.empty()) return;
  engine::Log::Info("[NpcController] " + core::EnumToString(id) + " says " + phrase);
  if (auto* dialogue = Present(_dialogueMediator, "NpcController", "dialogue box"))
    dialogue->ShowMessage(id, phrase, false, false);
}

void UnlockController::PlayDefaultBehaviour(InteractiveObjectID id) {
  auto* root = Present(_guiRoot, "UnlockController", "window registry");
  if (!root || !Present(_interactiveObjectsDB, "UnlockController", "InteractiveObjectsDB")) return;
  // Stored before Show, so that the id is already in place when the window opens.
  root->IntTemp(static_cast<int>(core::ToInt(_interactiveObjectsDB->GetUnlockID(id))));
  root->Show(ui::GuiPanelID::Unlock);
}

void LocationUpgradeController::PlayDefaultBehaviour(InteractiveObjectID id) {
  auto* root = Present(_guiRoot, "LocationUpgradeController", "window registry");
  // The database is tested before it is dereferenced below; if it is missing, the window stays
  // closed.
  if (!root || !Present(_interactiveObjectsDB, "LocationUpgradeController", "InteractiveObjectsDB")) return;
  root->IntTemp(static_cast<int>(core::ToInt(_interactiveObjectsDB->GetLocationUpgradeID(id))));
  root->Show(ui::GuiPanelID::LocationUpgrade);
}

void Shop2DController::PlayDefaultBehaviour(InteractiveObjectID id) {
  auto* root = Present(_guiRoot, "Shop2DController", "window registry");
  if (!root || !Present(_interactiveObjectsDB, "Shop2DController", "InteractiveObjectsDB")) return;
  // The shop's id is text, so it travels through the string slot and not the integer one.
  root->StringTemp(_interactiveObjectsDB->GetShop2DID(id));
  root->Show(ui::GuiPanelID::Shop2D);
}

void ShopController::PlayDefaultBehaviour(InteractiveObjectID id) {
  auto* shops = Present(_shopsManager, "ShopController", "shops manager");
  if (!shops || !Present(_interactiveObjectsDB, "ShopController", "InteractiveObjectsDB")) return;
  shops->EnterShop(_interactiveObjectsDB->GetShopID(id), false);
}

// The tapped id plays no part: the destination and start point are fixed.
void AtticEntranceController::PlayDefaultBehaviour(InteractiveObjectID) {
  if (auto* scenes = Present(_sceneManager, "AtticEntranceController", "scene manager"))
    scenes->LoadScene(app::Teleport::TELEPORT_ATTIC, "StartPoint");
}

}  // namespace world
