#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "domain/collecting/collectable_type.h"
#include "core/di/injectable.h"
#include "domain/world/i_character_control.h"
#include "engine/event.h"
#include "engine/object.h"
#include "world/player_agent.h"

// Only names here; the .cpp includes the models.
namespace app {
class CollectableGroupsDB;
class CollectionsModel;
class IPlayerItemsModel;
class PermomentCollectModel;
}  // namespace app

namespace world {

// The one long-lived owner of the heroine as the rest of the game sees her: the loaded location's spawn
// point registers her agent here, and everyone asks here where she is; it also puts collected cards into the
// inventory. Container singleton, also registered as ICharacterControl; main thread.
class CharacterControl : public core::di::Injectable, public ICharacterControl {
 public:
  engine::Event<> PlayerMoved;
  engine::Event<> PlayerStopped;
  engine::Event<> CutPlantProgressComplete;
  // (type, group name, stars) of a card that went into the inventory.
  engine::Event<collecting::CollectableType, std::string, std::int32_t> CollectedCardSucccess;
  engine::Event<> CollectedCardFailed;

  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::CollectionsModel> CollectionsModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::PermomentCollectModel> PermomentCollectModel;

  // The pending card is forgotten first. The group's item of that star level (a familiar's group holds one
  // per level from 1) goes into the inventory and (name, stars) into the encyclopedia; when the inventory has
  // no room the card becomes the pending one instead, and nothing is added. A group or star level that does
  // not exist collects nothing and fails the card.
  void CollectFamiliar(const std::string& name, std::int32_t stars) override;
  // The same for a plant: the group's second item for 4 stars, its first for any other level.
  void CollectPlant(const std::string& name, std::int32_t stars) override;

  // An unset handle does nothing. Otherwise the agent becomes the current one and its reports are passed on.
  void Register(const engine::Ref<IPlayerAgent>& agent);
  // An unset handle does nothing. Otherwise the given agent's reports are no longer passed on and the
  // current agent is forgotten; the agent may already be going with its scene.
  void Unregister(const engine::Ref<IPlayerAgent>& agent);
  // An agent is stored and its object still lives.
  bool HasAnyAgentregistered() const;
  // The current agent's world position, zero without one; a write without one does nothing.
  glm::vec3 CharWorldPosition() const;
  void CharWorldPosition(const glm::vec3& position);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Collect(collecting::CollectableType type, const std::string& name, std::int32_t stars);
  void OnMoved() { PlayerMoved.Raise(); }
  void OnStopped() { PlayerStopped.Raise(); }
  void OnCutPlantProgressComplete() { CutPlantProgressComplete.Raise(); }

  engine::Ref<IPlayerAgent> _playerAgent;
};

}  // namespace world
