#include "app/models/permoment_collect_model.h"

namespace app {

void PermomentCollectModel::SetItemToPermomentModel(const std::string& name, std::int32_t star,
                                                    collecting::CollectableType type) {
  isActivatePermoment_ = true;
  itemState = std::make_shared<CollectItemState>();
  itemState->Name = name;
  itemState->Star = star;
  itemState->CollectableType = type;
}

void PermomentCollectModel::ClearPermomentItem() {
  isActivatePermoment_ = false;
  itemState = std::make_shared<CollectItemState>();
}

}  // namespace app
