#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "domain/app/record_info.h"

namespace app {

// The hard-currency price of each inventory capacity step (step 0, step 1, ...), a data asset.
class UpInventorySettings {
 public:
  UpInventorySettings() = default;
  explicit UpInventorySettings(std::vector<std::int32_t> prices) : _hardToUpInventoryList(std::move(prices)) {}

  std::span<const std::int32_t> HardToUpInventory() const { return _hardToUpInventoryList; }

 private:
  std::vector<std::int32_t> _hardToUpInventoryList;

 public:
  GLIMMER_RECORD(UpInventorySettings, "Zerv.Tavik.Data.Definition.UpInventorySettings", DataContract,
                 GLIMMER_FIELD_FLAGS(_hardToUpInventoryList, Array))
};

}  // namespace app
