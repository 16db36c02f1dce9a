#pragma once

#include <cstdint>
#include <memory>

#include "app/definitions/season_quests_db.h"
#include "app/models/currency_model.h"
#include "core/di/injectable.h"
#include "progress/i_reward_popup.h"
#include "scenarios/commands/i_command.h"

namespace scenarios {
class SeasonQuestsManager;
}

namespace scenarios::commands {

// Pays soft currency and shows it in the reward popup. Without a given amount it pays the reward table's
// row of the current season quest and sends the analytics event "SeasonQuest_Reward"; with an empty table
// it logs and pays nothing. Without a popup the reward is still paid (with a warning). Undo does nothing.
class GiveRewardCommand final : public ICommand, public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<progress::IRewardPopup> RewardMediator;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::SeasonQuestsDB> SeasonQuestsDb;

  // The generated reward.
  GiveRewardCommand();
  explicit GiveRewardCommand(std::int32_t val);
  // The manager owns the season quest that owns this command: it is kept as a weak handle.
  void OnInjected() override;
  void Execute() override;
  void Undo() override {}

  std::int32_t CurrencySoft() const { return _currencySoft; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<scenarios::SeasonQuestsManager> SeasonQuestsManager;
  std::weak_ptr<scenarios::SeasonQuestsManager> seasonQuests_;
  // False when there is no row to pay.
  bool GenerateReward();

  std::int32_t _currencySoft;
  bool _generatedValue;
};

}  // namespace scenarios::commands
