#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "domain/app/record_info.h"

namespace app {

struct ShowcaseWareDefinition {
  // Item id.
  std::string ID;
  // The stock.
  std::int32_t Quantity = 0;

  GLIMMER_RECORD(ShowcaseWareDefinition, "Zerv.Tavik.Data.Definition.ShowcaseWareDefinition", DataContract,
                 GLIMMER_FIELD(ID), GLIMMER_FIELD(Quantity))
};

class ShowcaseDefinition {
 public:
  std::string ID;

  // A new map from ware id to stock on every read. A ware listed twice is a design error:
  // std::invalid_argument.
  core::OrderedMap<std::string, std::int32_t> Wares() const;

 private:
  std::vector<ShowcaseWareDefinition> _wares;

 public:
  GLIMMER_RECORD(ShowcaseDefinition, "Zerv.Tavik.Data.Definition.ShowcaseDefinition", DataContract, GLIMMER_FIELD(ID),
                 GLIMMER_FIELD_FLAGS(_wares, Array))
};

// The showcases' stock, a data asset.
class ShowcaseDB {
 public:
  const std::vector<ShowcaseDefinition>& Showcases() const { return _showcases; }

 private:
  std::vector<ShowcaseDefinition> _showcases;

 public:
  GLIMMER_RECORD(ShowcaseDB, "Zerv.Tavik.Data.Definition.ShowcaseDB", DataContract,
                 GLIMMER_FIELD_FLAGS(_showcases, Array))
};

}  // namespace app
