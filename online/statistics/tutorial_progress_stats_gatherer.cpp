/*
 * Sends tutorial milestones and keeps a list of those already sent in the game state. Init borrows
 * that list, and without it, or before Init, sending does nothing.
 */
#include "online/statistics/tutorial_progress_stats_gatherer.h"

#include <algorithm>

#include "core/enum_info.h"
#include "engine/log.h"
#include "online/statistics/statistics_service.h"

namespace online {

void TutorialProgressStatsGatherer::Init(StatisticsService& service) {
  _context = &service;
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _sentEvents = state ? &state->SentEvents : nullptr;
}

void TutorialProgressStatsGatherer::SendTutorialMilestoneEvent(const StatsParams& statsParams) {
  if (!_context || !_sentEvents) return;
  // The full name is the duplicate key, so the same milestone under another group or event still
  // counts as new.
  const std::string full = statsParams.FullParameter();
  if (std::find(_sentEvents->begin(), _sentEvents->end(), full) != _sentEvents->end()) {
    engine::Log::Warning("Possible tutorial progress milestone duplicate: " + full);
    return;
  }
  // Recorded before logging, so a sink that throws does not cause the milestone to be sent again.
  _sentEvents->push_back(full);
  _context->LogEvent(core::EnumToString(statsParams.Group),
                     {{core::EnumToString(statsParams.Event), statsParams.ShortParameter()}});
  // A list exists only if Init had a save controller, hence no null check on it here.
  if (app::GameState* state = SaveController->GetGameState()) state->TutorialStageTimeCounter = 0.0;
}

void TutorialProgressStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
