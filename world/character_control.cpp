#include "world/character_control.h"

#include "app/items/collectable_groups_db.h"
#include "app/models/collections_model.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "engine/delegate.h"
#include "engine/log.h"

namespace world {

void CharacterControl::DeclareDependencies(core::di::DependencySink& d) {
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("CollectionsModel", CollectionsModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("PermomentCollectModel", PermomentCollectModel);
  core::di::Injectable::DeclareDependencies(d);
}

void CharacterControl::Register(const engine::Ref<IPlayerAgent>& agent) {
  IPlayerAgent* body = agent.Get();
  if (!body) return;
  body->Moved().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
  body->Stopped().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  _playerAgent = agent;
  body->CutPlantProgressComplete().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
}

void CharacterControl::Unregister(const engine::Ref<IPlayerAgent>& agent) {
  if (!agent.WasAssigned()) return;
  if (IPlayerAgent* body = agent.Get()) {
    body->Moved().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
    body->Stopped().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  }
  if (IPlayerAgent* current = _playerAgent.Get()) {
    current->CutPlantProgressComplete().Unsubscribe(
        engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
  }
  _playerAgent.Reset();
}

bool CharacterControl::HasAnyAgentregistered() const { return _playerAgent.IsAlive(); }

glm::vec3 CharacterControl::CharWorldPosition() const {
  IPlayerAgent* body = _playerAgent.Get();
  return body ? body->CurrentWorldPosition() : glm::vec3(0.f);
}

void CharacterControl::CharWorldPosition(const glm::vec3& position) {
  if (IPlayerAgent* body = _playerAgent.Get()) body->CurrentWorldPosition(position);
}

void CharacterControl::CollectFamiliar(const std::string& name, std::int32_t stars) {
  Collect(collecting::CollectableType::Familiar, name, stars);
}

void CharacterControl::CollectPlant(const std::string& name, std::int32_t stars) {
  Collect(collecting::CollectableType::Plant, name, stars);
}

void CharacterControl::Collect(collecting::CollectableType type, const std::string& name, std::int32_t stars) {
  if (PermomentCollectModel) PermomentCollectModel->ClearPermomentItem();
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByID(name) : nullptr;
  const std::int64_t index = type == collecting::CollectableType::Familiar ? std::int64_t{stars} - 1 : (stars == 4 ? 1 : 0);
  if (!group || stars <= 0 || index >= static_cast<std::int64_t>(group->ItemsId.size()) || !PlayerItemsModel) {
    engine::Log::Error("[CharacterControl] Can't collect " + name + " with " + std::to_string(stars) + " stars");
    CollectedCardFailed.Raise();
    return;
  }
  const std::string& itemId = group->ItemsId[static_cast<std::size_t>(index)];
  app::ILimitedItemCollection& inventory = PlayerItemsModel->Inventory();
  if (!inventory.CanAdd(itemId)) {
    // Bought capacity hands the card back here (the inventory model's collect-after).
    if (PermomentCollectModel) PermomentCollectModel->SetItemToPermomentModel(name, stars, type);
    return;
  }
  inventory.Add(itemId, 1);
  if (CollectionsModel && CollectionsModel->Pedia()) CollectionsModel->Pedia()->Add(name, stars);
  CollectedCardSucccess.Raise(type, name, stars);
}

}  // namespace world
