/*
 * Keeps the season and its leagues as the server last gave them, and takes a league reward through
 * grant, save and confirm. OnStart subscribes to connections, asks for the season and starts the
 * reward timer; a good season reply leads on to the leagues request. Replies come back to the
 * Parse methods, which store data only after its reader has accepted the layout. Two flags steer
 * repeats: seasonRequested_ holds back a second season request, and confirmPending_ turns a reward
 * tick into another save and confirm.
 */
#include "progress/seasons_manager.h"

#include <string>

#include "app/localization/composite_format.h"
#include "app/state/season_utils.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "progress/season_replies.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace progress {
SeasonsManager::~SeasonsManager() { StopListening(); }

void SeasonsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("TaskManager", TaskManager);
  d("ProjectSettingsDb", ProjectSettingsDb);
  d("RewardMediator", RewardMediator);
  d("SaveController", SaveController);
  core::di::SceneObject::DeclareDependencies(d);
}

bool SeasonsManager::IsSeasonOpen() const { return app::SeasonUtils::IsSeasonOn(CurrentSeason()); }

core::DateTime SeasonsManager::NextEnd() const {
  return app::SeasonUtils::GetSeasonBorder(CurrentSeason(), app::SeasonUtils::Border::NextEnd);
}

core::DateTime SeasonsManager::NextStart() const {
  return app::SeasonUtils::GetSeasonBorder(CurrentSeason(), app::SeasonUtils::Border::NextStart);
}

core::DateTime SeasonsManager::PrevStart() const {
  return app::SeasonUtils::GetSeasonBorder(CurrentSeason(), app::SeasonUtils::Border::PrevStart);
}

core::TimeSpan SeasonsManager::GetSeasonDuration() const {
  if (!currentSeason_) return core::TimeSpan();
  return NextEnd() - PrevStart();
}

void SeasonsManager::OnStart() {
  if (online::ITaskManager* tasks = TaskManager.Get()) {
    tasks->Connected() += engine::MakeDelegate(this, &SeasonsManager::OnConnected);
    listenedTaskManager_ = tasks;
  }
  // Asked before the timer setting is checked, so a missing or zero frequency stops only the
  // reward requests and not the season.
  RequestSeasons();
  const std::int32_t minutes = ProjectSettingsDb ? ProjectSettingsDb->RewardRequestFrequencyMins() : 0;
  if (minutes < 1) {
    // 0 would ask every frame.
    engine::Log::Error("[SeasonsManager] RewardRequestFrequencyMins is " + std::to_string(minutes) +
                       ": no league reward is asked for");
    return;
  }
  // The callback captures a raw this, so it also holds a weak token: once StopListening resets
  // alive_, a late tick does nothing. A setting of 5 gives an interval of 300 seconds.
  std::weak_ptr<bool> alive = alive_;
  rewardRequestTimer_ = engine::Observables::Interval(static_cast<float>(minutes) * 60.f)
                            ->Subscribe([this, alive](const std::int64_t&) {
                              if (alive.lock()) OnRewardTick();
                            });
}

void SeasonsManager::OnDestroy() {
  StopListening();
  core::di::SceneObject::OnDestroy();
}

// Called from OnDestroy and again from the destructor, so it must bear repetition: the first run
// clears listenedTaskManager_ and the second then skips the unsubscription.
void SeasonsManager::StopListening() {
  rewardRequestTimer_.Dispose();
  connectedWait_.Dispose();
  requests_.Stop();
  alive_.reset();
  // The raw pointer is followed only while TaskManager still resolves to the same object.
  if (listenedTaskManager_ && TaskManager.Get() == listenedTaskManager_)
    listenedTaskManager_->Connected() -= engine::MakeDelegate(this, &SeasonsManager::OnConnected);
  listenedTaskManager_ = nullptr;
}

void SeasonsManager::OnRewardTick() {
  if (!currentSeason_) RequestSeasons();
  // A pending confirm takes the place of the reward request, because the server may still offer
  // the reward that was already granted.
  if (confirmPending_) {
    SaveAndConfirm();
    return;
  }
  RequestReward();
}

void SeasonsManager::OnConnected() {
  if (currentSeason_) return;
  // A frame later: the connection's own first exchange, the authorization its Connected handler sends, goes
  // out first.
  std::weak_ptr<bool> alive = alive_;
  // A further connection replaces the wait of the one before, so several within a frame lead to
  // one request.
  connectedWait_.Dispose();
  connectedWait_ = engine::Observables::NextFrame()->Subscribe([this, alive](const engine::Unit&) {
    if (alive.lock() && !currentSeason_) RequestSeasons();
  });
}

bool SeasonsManager::Send(app::PackageType type, std::function<void(const app::Package&)> handler,
                          std::function<void()> onFailure) {
  return requests_.Send(TaskManager.Get(), type, {}, std::move(handler), std::move(onFailure));
}

void SeasonsManager::RequestSeasons() {
  // One season request at a time: a reconnect while one waits does not ask twice.
  if (seasonRequested_) return;
  // The flag takes Send's result: a request skipped offline leaves it false, so the next tick or
  // connection can ask again.
  seasonRequested_ = Send(
      app::PackageType::SeasonData, [this](const app::Package& reply) { ParseSeasonInfo(reply); },
      [this] { seasonRequested_ = false; });
}

void SeasonsManager::RequestLeagues() {
  Send(app::PackageType::LeaguesData, [this](const app::Package& reply) { ParseLeaguesInfo(reply); });
}

void SeasonsManager::RequestReward(std::int64_t) {
  Send(app::PackageType::RewardRequest,
       [this](const app::Package& reply) { ParseRewardResponse(reply, app::PackageType::RewardRequest); });
}

void SeasonsManager::SendRewardConfirm() {
  Send(app::PackageType::RewardConfirm,
       [this](const app::Package& reply) { ParseRewardResponse(reply, app::PackageType::RewardConfirm); });
}

void SeasonsManager::ParseSeasonInfo(const app::Package& reply) {
  // Cleared before the reply is read; otherwise a malformed reply would block every later season
  // request.
  seasonRequested_ = false;
  std::string error;
  std::optional<app::Season> season = ReadSeasonReply(reply, error);
  if (!season) {
    engine::Log::Error("[SeasonsManager] Malformed SeasonData reply: " + error);
    return;
  }
  currentSeason_ = std::move(season);
  const std::string texts[] = {core::EnumToString(currentSeason_->StartDay), currentSeason_->StartTime.ToString(),
                               core::EnumToString(currentSeason_->EndDay), currentSeason_->EndTime.ToString()};
  toolkit::DebugLogExtensions::LogWarning(*this, app::CompositeFormat(SEASON_RUN, texts).value_or(""));
  RequestLeagues();
  // Raised after the season is stored, so listeners can read it, but they must not count on the
  // leagues: those have only just been requested.
  seasonDataReceived_.Raise();
}

void SeasonsManager::ParseLeaguesInfo(const app::Package& reply) {
  std::string error;
  std::optional<LeaguesAndEntitiesList> leagues = ReadLeaguesReply(reply, error);
  if (!leagues) {
    engine::Log::Error("[SeasonsManager] Malformed LeaguesData reply: " + error);
    return;
  }
  // Replaced, not added to: a further season reply or a retry would otherwise repeat every league.
  leaguesAndEntities_ = std::move(*leagues);
}

void SeasonsManager::ParseRewardResponse(const app::Package& reply, app::PackageType request) {
  std::string error;
  std::optional<RewardReply> read = ReadRewardReply(reply, error);
  if (!read) {
    engine::Log::Error("[SeasonsManager] Malformed " + core::EnumToString(request) + " reply: " + error);
    return;
  }
  // The reply's own Kind decides the path, not the request it answers; `request` only names the
  // log line. Kind 21 ends the pending state, and 20 goes on to the grant.
  if (read->Kind == core::ToInt(app::PackageType::RewardConfirm)) {
    confirmPending_ = false;
    toolkit::DebugLogExtensions::LogWarning(*this, "Reward receive confirmed.");
    return;
  }
  if (read->Kind != core::ToInt(app::PackageType::RewardRequest)) return;
  if (!read->Reward) {
    toolkit::DebugLogExtensions::LogWarning(*this, "You have no season reward to obtain.");
    return;
  }
  if (confirmPending_) {
    // The server sent the reward again before the last one was confirmed: it was granted already.
    engine::Log::Warning("[SeasonsManager] A league reward waits for its confirm: not granted again");
    SaveAndConfirm();
    return;
  }
  // Nothing is granted or confirmed here and confirmPending_ stays false, so the next tick asks
  // for the reward again.
  if (!RewardMediator) {
    engine::Log::Error("[SeasonsManager] No reward popup: the league reward is not granted");
    return;
  }
  RewardMediator->GiveLeagueReward(read->Reward->CurrencyReward, &read->Entities);
  // Set before the save, so a failed save leaves the flag for the next tick to act on. It stays
  // set until the confirm's reply arrives, which means a lost confirm is also sent again.
  confirmPending_ = true;
  SaveAndConfirm();
  rewardReceived_.Raise(read->Border);
}

void SeasonsManager::SaveAndConfirm() {
  app::ISaveController* saves = SaveController.Get();
  // A missing save controller counts as a failed save: no confirm goes out without a good save.
  if (!saves || !saves->TrySaveGame()) {
    engine::Log::Error("[SeasonsManager] The league reward could not be saved: its confirm waits for a good save");
    return;
  }
  SendRewardConfirm();
}

}  // namespace progress
