#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/state/collect_item_state.h"
#include "core/di/injectable.h"
#include "domain/world/i_character_control.h"

namespace app {

// The one card caught while the inventory was full, kept so that it can still be collected once capacity
// has been bought. In memory only: it is lost when the game ends.
class PermomentCollectModel : public core::di::Injectable, public core::di::IDependent {
 public:
  void OnInjected() override {}

  bool IsActivatePermoment() const { return isActivatePermoment_; }
  // Makes (group name, stars, type) the pending card, replacing any earlier one.
  void SetItemToPermomentModel(const std::string& name, std::int32_t star, collecting::CollectableType type);
  // No pending card: an empty record (no name, star 0, Familiar).
  void ClearPermomentItem();
  // Null before the first Set or Clear.
  std::shared_ptr<const CollectItemState> GetItemToPermomentModel() const { return itemState; }

 private:
  bool isActivatePermoment_ = false;
  std::shared_ptr<CollectItemState> itemState;
};

// Collects the pending card, a familiar or a plant, when one waits: bought capacity lets it in. Nothing
// without either collaborator.
void CollectPendingCard(const PermomentCollectModel* model, world::ICharacterControl* characterControl);

}  // namespace app
