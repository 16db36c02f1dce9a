/*
 * Takes the encyclopedia record out of the game state once at injection, and can fill it from the
 * group database for debugging.
 */
#include "app/models/collections_model.h"

namespace app {

void CollectionsModel::OnInjected() {
  _gameState = SaveController ? SaveController->GetGameState() : nullptr;
  // Points into the game state without owning it, so it must not outlive that state.
  pedia_ = _gameState ? &_gameState->Pedia : nullptr;
}

void CollectionsModel::DEBUG_GetAllCollectables() {
  if (!pedia_ || !CollectableGroupsDB) return;
  for (const auto& group : CollectableGroupsDB->CollectibleGroups) {
    // Plants get two entries and familiars four; groups of another type are skipped.
    if (group.GroupType == CollectibleGroupType::Plants) {
      pedia_->Add(group.Name, 1);
      pedia_->Add(group.Name, 4);
    } else if (group.GroupType == CollectibleGroupType::Familiars) {
      for (std::int32_t stars = 1; stars <= 4; ++stars) pedia_->Add(group.Name, stars);
    }
  }
}

}  // namespace app
