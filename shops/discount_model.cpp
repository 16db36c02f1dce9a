/*
 * Answers questions about a showcase's discount by joining two lists on the showcase id: the saved
 * states in the game state and the definitions in the upgrade database. The percent and
 * requirement getters find both records, pick a row of the level table and read one field of it,
 * or return 0 when there is no row. The list of states is borrowed from the game state, so
 * AddMissingStates must run before the getters and again after each replacement of that state.
 */
#include "shops/discount_model.h"

#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace shops {
namespace {

void LogNoState(const std::string& id) { engine::Log::Error("Can't find discount state for showcase with ID=" + id); }
void LogNoData(const std::string& id) { engine::Log::Error("Can't find discount data for showcase with ID=" + id); }

}  // namespace

void DiscountModel::OnInjected() {
  AddMissingStates();
  // The game state owns the list behind _discountStates; after a replacement the old address would
  // be stale, so the handler fetches the new one.
  if (SaveController) SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &DiscountModel::AddMissingStates));
}

void DiscountModel::OnDispose() {
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &DiscountModel::AddMissingStates));
}

void DiscountModel::AddMissingStates() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _discountStates = state ? &state->DiscountStates : nullptr;
  if (!_discountStates || !UpgradeDb) return;
  for (const auto& definition : UpgradeDb->DiscountUpgrades) {
    // An id that already has a state keeps it, level and spending included, so a run after a
    // replacement only fills the gaps.
    if (FindState(definition.ID)) continue;
    auto added = std::make_shared<DiscountState>();
    added->ID = definition.ID;
    _discountStates->push_back(std::move(added));
  }
}

// Returns the first match and skips null entries and states with a null id.
const DiscountState* DiscountModel::FindState(const std::string& id) const {
  if (!_discountStates) return nullptr;
  for (const auto& state : *_discountStates)
    if (state && !state->ID.IsNull() && state->ID == id) return state.get();
  return nullptr;
}

const app::DiscountUpgradeDefinition* DiscountModel::FindDefinition(const std::string& id) const {
  if (!UpgradeDb) return nullptr;
  for (const auto& definition : UpgradeDb->DiscountUpgrades)
    if (definition.ID == id) return &definition;
  return nullptr;
}

const app::DiscountLevelDefinition* DiscountModel::CurrentEntry(const std::string& id, const DiscountState& state,
                                                                const app::DiscountUpgradeDefinition& definition) const {
  const auto& table = definition.DiscountLevelDefinitions;
  // The size is made signed so that a negative level compares as below zero instead of as a huge
  // number.
  const auto length = static_cast<std::int64_t>(table.size());
  // With three rows, levels 0 to 2 are valid; level 5 gives the last row and level -1 the first,
  // both with the error line.
  if (state.Level < 0 || state.Level >= length) {
    engine::Log::Error("Discount level " + std::to_string(state.Level) + " is out of range for showcase with ID=" + id);
    if (table.empty()) return nullptr;
    return state.Level < 0 ? &table.front() : &table.back();
  }
  return &table[static_cast<std::size_t>(state.Level)];
}

std::int32_t DiscountModel::GetCurrentDiscountLevel(const std::string& id) const {
  const DiscountState* state = FindState(id);
  if (!state) {
    LogNoState(id);
    return 0;
  }
  // Only the lower end is clamped here; no table is read, so a level above its last row is
  // returned as saved.
  return state->Level < 0 ? 0 : state->Level;
}

const app::DiscountLevelDefinition* DiscountModel::CurrentLevelEntry(const std::string& id) const {
  const auto* definition = FindDefinition(id);
  if (!definition) {
    LogNoData(id);
    return nullptr;
  }
  const DiscountState* state = FindState(id);
  if (!state) {
    LogNoState(id);
    const auto& table = definition->DiscountLevelDefinitions;
    return table.empty() ? nullptr : &table.front();
  }
  return CurrentEntry(id, *state, *definition);
}

std::int32_t DiscountModel::GetCurrentDiscountPercent(const std::string& id) const {
  const auto* entry = CurrentLevelEntry(id);
  return entry ? entry->DiscountPercent : 0;
}

// A missing state or definition answers true, and NextEntry relies on that to stop before it uses
// either of them.
bool DiscountModel::GetIfIsMaxLevel(const std::string& id) const {
  const DiscountState* state = FindState(id);
  if (!state) {
    LogNoState(id);
    return true;
  }
  const auto* definition = FindDefinition(id);
  if (!definition) {
    LogNoData(id);
    return true;
  }
  const std::int64_t level = state->Level < 0 ? 0 : state->Level;
  // With three rows, level 2 is the top (2 >= 2) and level 1 is not. The signed size makes an
  // empty table give -1, so level 0 counts as maxed; an unsigned subtraction would wrap around.
  return level >= static_cast<std::int64_t>(definition->DiscountLevelDefinitions.size()) - 1;
}

const app::DiscountLevelDefinition* DiscountModel::NextEntry(const std::string& id) const {
  if (GetIfIsMaxLevel(id)) {
    engine::Log::Error("Next level of discount requested while discount level is maxed for ID=" + id);
    return nullptr;
  }
  // Not maxed: the state and the definition exist and the level + 1 is inside the table.
  const DiscountState* state = FindState(id);
  // A negative level counts as 0, as in GetIfIsMaxLevel; the two must agree or the check above
  // would not cover this index. A saved -1 therefore leads to row 1.
  const std::size_t level = state->Level < 0 ? 0 : static_cast<std::size_t>(state->Level);
  return &FindDefinition(id)->DiscountLevelDefinitions[level + 1];
}

std::int32_t DiscountModel::GetNextDiscountPercent(const std::string& id) const {
  const auto* entry = NextEntry(id);
  return entry ? entry->DiscountPercent : 0;
}

std::int32_t DiscountModel::GetNextCurrencySoftSpentRequirement(const std::string& id) const {
  const auto* entry = NextEntry(id);
  return entry ? entry->CurrencySpentRequirement : 0;
}

std::int32_t DiscountModel::GetLastCurrencySoftSpentRequirement(const std::string& id) const {
  // Reads the row already reached, while the getter above reads the one after it: at level 1 of
  // three, row 1 here and row 2 there.
  const auto* entry = CurrentLevelEntry(id);
  return entry ? entry->CurrencySpentRequirement : 0;
}

std::int32_t DiscountModel::GetCurrencySoftSpentTotal(const std::string& id) const {
  const DiscountState* state = FindState(id);
  if (!state) {
    LogNoState(id);
    return 0;
  }
  return state->CurrencySoftSpentTotal;
}

}  // namespace shops
