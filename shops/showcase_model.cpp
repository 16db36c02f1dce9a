/*
 * Hands out showcase stock by reference, looking first in the saved list and then in the design
 * database, whose stock is copied into the save on first use. Each stock found either way is
 * validated again before it is returned, so wares that have since become invalid also disappear
 * from the saved data. The state list must be bound before stock is asked for; otherwise the
 * lookup throws.
 */
#include "shops/showcase_model.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "app/time/injected.h"
#include "engine/log.h"

namespace shops {

void ShowcaseModel::OnInjected() {
  TakeSavedStates();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &ShowcaseModel::TakeSavedStates));
}

void ShowcaseModel::OnDispose() {
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &ShowcaseModel::TakeSavedStates));
}

void ShowcaseModel::TakeSavedStates() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _showcaseStates = state ? &state->ShowcaseStates : nullptr;
}

ShowcaseModel::Wares& ShowcaseModel::GetWares(const std::string& showcaseID) {
  if (!_showcaseStates) throw std::logic_error("[ShowcaseModel] No game state");
  for (const auto& state : *_showcaseStates) {
    if (state && !state->ID.IsNull() && state->ID == showcaseID) {
      Validate(state->Wares);
      return state->Wares;
    }
  }
  // Callers receive this object by mutable reference, so entries left by an earlier caller are
  // cleared first.
  _unknown.clear();
  const app::ShowcaseDefinition* design = nullptr;
  if (ShowcaseDB)
    for (const auto& showcase : ShowcaseDB->Showcases())
      if (showcase.ID == showcaseID) {
        design = &showcase;
        break;
      }
  if (!design) {
    engine::Log::Error("Can't find showcase with ID=" + showcaseID + " in both state and DB!");
    return _unknown;
  }
  auto added = std::make_shared<ShowcaseState>();
  added->ID = showcaseID;
  try {
    added->Wares = design->Wares();
  } catch (const std::exception& e) {
    engine::Log::Error("Can't read showcase with ID=" + showcaseID + ": " + e.what());
    return _unknown;
  }
  // Added only after the design stock was read in full: a failed read leaves no empty record
  // behind, and the next call tries again.
  _showcaseStates->push_back(added);
  Validate(added->Wares);
  return added->Wares;
}

void ShowcaseModel::Validate(Wares& wares) const {
  const auto& items = app::Injected(ItemDB, "ShowcaseModel", "ItemDB");
  // IDs are gathered first and erased afterwards, because erasing inside the loop would disturb
  // the iteration.
  std::vector<std::string> removed;
  for (const auto& [id, quantity] : wares) {
    bool drop = false;
    if (quantity < 1) {
      engine::Log::Error("Can't add ware with ID=" + id + " to showcase because it's quantity is 0 or lesser!");
      drop = true;
    }
    // Checked even when the quantity has already failed, so one ware can log two errors, yet it is
    // listed for removal once.
    const auto item = items.GetById(id);
    if (!item || item->Id.empty()) {
      engine::Log::Error("Can't find ware with ID=" + id + " in items database!");
      drop = true;
    } else if (!item->GetComponent<app::Tradable>()) {
      engine::Log::Error("Ware with ID=" + id + " is not tradable!");
      drop = true;
    }
    if (drop) removed.push_back(id);
  }
  for (const auto& id : removed) wares.erase(id);
}

}  // namespace shops
