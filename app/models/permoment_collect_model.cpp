/*
 * Holds one pending card as a flag and a record, and passes it to the character control on
 * request. Collecting leaves the card pending, so whoever is done with it has to call
 * ClearPermomentItem.
 */
#include "app/models/permoment_collect_model.h"

namespace app {

void PermomentCollectModel::SetItemToPermomentModel(const std::string& name, std::int32_t star,
                                                    collecting::CollectableType type) {
  isActivatePermoment_ = true;
  // A new record each time, so a pointer handed out earlier keeps the card it was given.
  itemState = std::make_shared<CollectItemState>();
  itemState->Name = name;
  itemState->Star = star;
  itemState->CollectableType = type;
}

void PermomentCollectModel::ClearPermomentItem() {
  isActivatePermoment_ = false;
  itemState = std::make_shared<CollectItemState>();
}

void CollectPendingCard(const PermomentCollectModel* model, world::ICharacterControl* characterControl) {
  // The flag has to be tested as well as the record, because clearing leaves an empty record
  // rather than null.
  if (!model || !model->IsActivatePermoment() || !characterControl) return;
  const auto pending = model->GetItemToPermomentModel();
  if (!pending) return;
  const std::string name = pending->Name.value_or("");
  if (pending->CollectableType == collecting::CollectableType::Familiar) {
    characterControl->CollectFamiliar(name, pending->Star);
  } else if (pending->CollectableType == collecting::CollectableType::Plant) {
    characterControl->CollectPlant(name, pending->Star);
  }
}

}  // namespace app
