/*
 * Looks up a shop's level in the saved game state: null records are skipped, the first record with
 * the id wins, and a missing state or record gives 0.
 */
#include "shops/default_shops_model.h"

#include "app/time/injected.h"

namespace shops {

std::int32_t DefaultShopsModel::GetShopLevel(ShopID id) {
  if (app::GameState* state = app::Injected(SaveController, "ShopsModel", "SaveController").GetGameState())
    for (const auto& record : state->ShopStates)
      if (record && record->ID == id) return record->Level;
  return 0;
}

void DefaultShopsModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace shops
