#pragma once

#include <memory>
#include <string>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/date_time.h"
#include "core/di/injectable.h"

namespace online {

// When each currency pack was last bought (UTC), which decides its first-purchase bonus. The dates are the
// game state's BankBuyDate, changed in place and saved with it.
class BankModel : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  // Takes the game state's purchase dates for the rest of the process.
  void OnInjected() override;

  void SetBankItemDate(const std::string& storeId, const core::DateTime& now);
  bool IsItemWereBought(const std::string& storeId) const;
  bool TryGetPurchaseDate(const std::string& storeId, core::DateTime& date) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  app::GameState::Map<std::string, core::DateTime>& Dates() const;

  app::GameState::Map<std::string, core::DateTime>* _bankBuyList = nullptr;
};

}  // namespace online
