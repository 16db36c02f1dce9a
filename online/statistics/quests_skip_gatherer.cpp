/*
 * Logs a Location event under the Unlock key when a quest's wait is skipped. Init stores the
 * service before subscribing, as the handler uses it unchecked, and without a quests model it
 * subscribes nothing.
 */
#include "online/statistics/quests_skip_gatherer.h"

#include "core/enum_info.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "progress/quests_model.h"

namespace online {

void QuestsSkipGatherer::Init(StatisticsService& service) {
  _service = &service;
  if (QuestsModel) QuestsModel->QuestTimeHardSkipped += engine::MakeDelegate(this, &QuestsSkipGatherer::OnQuestTimeHardSkipped);
}

// The id comes before the postfix, unlike in the item events: quest "q7" gives "q7_Skip".
void QuestsSkipGatherer::OnQuestTimeHardSkipped(std::string questId) {
  _service->LogEvent(core::EnumToString(StatsGroup::Location),
                     {{core::EnumToString(StatsEvents::Unlock),
                       questId + StatsParams::Underscore + core::EnumToString(StatsPostfix::Skip)}});
}

void QuestsSkipGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
