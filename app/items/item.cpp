/*
 * Implements the non-template side of Item: the error for a refused duplicate component, and
 * lookups that turn a missing component into an empty value.
 */
#include "app/items/item.h"

#include "engine/log.h"

namespace app {

void Item::LogAlreadyAdded(std::string_view className) {
  engine::Log::Error(std::string(className) + " already added");
}

std::string ItemExtensions::GetTextureName(const Item& item) {
  const auto* inventoriable = item.GetComponent<Inventoriable>();
  return inventoriable ? inventoriable->TextureName : std::string();
}

std::int32_t ItemExtentions::GetStarsIfExists(const Item& item) {
  // FamiliarComponent decides even with Star 0: an item that also has a PlantComponent with Star 3
  // still gives 0.
  if (const auto* familiar = item.GetComponent<FamiliarComponent>()) return familiar->Star;
  if (const auto* plant = item.GetComponent<PlantComponent>()) return plant->Star;
  return 0;
}

}  // namespace app
