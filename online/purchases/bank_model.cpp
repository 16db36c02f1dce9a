/*
 * Reads and writes purchase times by store id directly in the game state's map, through a pointer
 * that OnInjected sets and Dates checks.
 */
#include "online/purchases/bank_model.h"

#include <stdexcept>

namespace online {

void BankModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  core::di::Injectable::DeclareDependencies(d);
}

void BankModel::OnInjected() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _bankBuyList = state ? &state->BankBuyDate : nullptr;
}

// Without a save controller or game state the pointer stays null, and each read or write throws
// here.
app::GameState::Map<std::string, core::DateTime>& BankModel::Dates() const {
  if (!_bankBuyList) throw std::logic_error("BankModel used without a game state");
  return *_bankBuyList;
}

// A repeated purchase overwrites the earlier date.
void BankModel::SetBankItemDate(const std::string& storeId, const core::DateTime& now) {
  Dates().insert_or_assign(storeId, now);
}

bool BankModel::IsItemWereBought(const std::string& storeId) const { return Dates().contains(storeId); }

// On false, `date` keeps the caller's value.
bool BankModel::TryGetPurchaseDate(const std::string& storeId, core::DateTime& date) const {
  const auto& dates = Dates();
  const auto it = dates.find(storeId);
  if (it == dates.end()) return false;
  date = it->second;
  return true;
}

}  // namespace online
