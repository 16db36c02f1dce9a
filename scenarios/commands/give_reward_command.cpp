/*
 * Pays out in a fixed order: settle the amount, credit the currency, show the popup, raise Done.
 * The constructor decides whether the amount is already known or is looked up in GenerateReward at
 * each Execute, so a generated reward follows the season quest that is current at that moment.
 */
#include "scenarios/commands/give_reward_command.h"

#include <algorithm>
#include <string>

#include "app/time/injected.h"
#include "core/di/make_built.h"
#include "engine/log.h"
#include "scenarios/commands/send_log_event_command.h"
#include "scenarios/season_quests_manager.h"

namespace scenarios::commands {

GiveRewardCommand::GiveRewardCommand() : _currencySoft(0), _generatedValue(true) {}

GiveRewardCommand::GiveRewardCommand(std::int32_t val) : _currencySoft(val), _generatedValue(false) {}

void GiveRewardCommand::OnInjected() {
  seasonQuests_ = SeasonQuestsManager;
  // Injection fills a strong pointer; dropping it here leaves only the weak one and breaks the
  // ownership cycle that would keep the manager and this command alive.
  SeasonQuestsManager.reset();
}

void GiveRewardCommand::Execute() {
  if (_generatedValue && !GenerateReward()) {
    // Done is raised even when nothing is paid, otherwise the chain would stop at this command.
    RaiseDone();
    return;
  }
  app::Injected(CurrencyModel, "GiveRewardCommand", "CurrencyModel")
      .GainCurrency(_currencySoft, app::CurrencyType::Soft);
  if (RewardMediator)
    RewardMediator->InitReward({{"Soft", _currencySoft}});
  else
    engine::Log::Warning("[GiveRewardCommand] No reward popup to show " + std::to_string(_currencySoft) + " soft");
  RaiseDone();
}

bool GiveRewardCommand::GenerateReward() {
  const auto& table = app::Injected(SeasonQuestsDb, "GiveRewardCommand", "SeasonQuestsDb").TimeRewardCoupleTable;
  if (table.empty()) {
    engine::Log::Error("SeasonQuestsDb.TimeRewardCoupleTable is empty");
    return false;
  }
  const std::int32_t index =
      app::Injected(seasonQuests_.lock(), "GiveRewardCommand", "SeasonQuestsManager").RewardToCurrentQuest();
  // The clamp keeps an out-of-range index on the table: with 5 rows last is 4, so index 7 pays row
  // 4 and index -1 pays row 0. It relies on the empty check above, since an empty table would make
  // last -1, below the lower bound.
  const auto last = static_cast<std::int32_t>(table.size()) - 1;
  _currencySoft = table[static_cast<std::size_t>(std::clamp(index, 0, last))].Reward;
  core::di::MakeBuilt<SendLogEventCommand>("SeasonQuest_Reward",
                                           std::map<std::string, std::string>{{"soft", std::to_string(_currencySoft)}})
      ->Execute();
  return true;
}

void GiveRewardCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("RewardMediator", RewardMediator);
  d("CurrencyModel", CurrencyModel);
  d("SeasonQuestsDb", SeasonQuestsDb);
  d("SeasonQuestsManager", SeasonQuestsManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
