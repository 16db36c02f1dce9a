/*
 * Turns a showcase's ware rows into a map by id, in one pass.
 */
#include "app/definitions/showcase_db.h"

#include <stdexcept>

namespace app {

core::OrderedMap<std::string, std::int32_t> ShowcaseDefinition::Wares() const {
  core::OrderedMap<std::string, std::int32_t> wares;
  for (const auto& ware : _wares) {
    // Without this test the later row's quantity would replace the earlier one.
    if (wares.contains(ware.ID)) throw std::invalid_argument("Ware " + ware.ID + " is listed twice in showcase " + ID);
    wares.insert_or_assign(ware.ID, ware.Quantity);
  }
  return wares;
}

}  // namespace app
