#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/app/record_info.h"
#include "domain/collecting/collectable_type.h"

namespace app {

// The card that did not fit into the full inventory, kept in memory by the pending-item model. Not a data
// contract.
struct CollectItemState {
  std::optional<std::string> Name;
  std::int32_t Star = 0;
  collecting::CollectableType CollectableType{};

  GLIMMER_RECORD(CollectItemState, "Zerv.Tavik.Data.State.CollectItemState", Plain, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(Star), GLIMMER_FIELD(CollectableType))
};

}  // namespace app
