#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/definitions/project_settings_db.h"
#include "app/state/save_controller.h"
#include "app/state/server_records.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/reactive/subscription.h"
#include "online/tasks/i_task_manager.h"
#include "progress/i_season_reward_events.h"
#include "progress/i_seasons_manager.h"
#include "progress/reward/reward_mediator.h"
#include "progress/server_requests.h"

namespace progress {

// The client side of the weekly season: asks the game server for the season and its leagues, answers the
// window questions from the device's UTC clock, and on a fixed period asks for a finished season's league
// reward. Lives on "Singletones/Server" of the start scene, kept across loads. Main thread only.
//
// Offline the season is unknown (closed, borders the largest date-time) and every request is skipped with
// one line per kind per run; the season is asked again on each reward tick and each connection until one
// arrives. A granted league reward is saved before it is confirmed, so a kill in between cannot lose it:
// after a failed save the next tick saves and confirms instead of asking again.
class SeasonsManager : public core::di::SceneObject, public ISeasonsManager, public ISeasonRewardEvents {
 public:
  static constexpr std::string_view SEASON_RUN = "Season start at {0}, {1} and will end at {2}, {3}";

  engine::Ref<online::ITaskManager> TaskManager;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDb;
  std::shared_ptr<progress::RewardMediator> RewardMediator;
  engine::Ref<app::ISaveController> SaveController;

  ~SeasonsManager() override;

  bool IsSeasonOpen() const override;
  core::TimeSpan GetSeasonDuration() const override;
  const app::Season* CurrentSeason() const override { return currentSeason_ ? &*currentSeason_ : nullptr; }
  const LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leaguesAndEntities_; }
  core::DateTime NextEnd() const override;
  core::DateTime NextStart() const override;
  core::DateTime PrevStart() const override;
  bool HasSeasonData() const override { return currentSeason_.has_value(); }
  engine::Event<std::optional<std::int32_t>>& RewardReceived() override { return rewardReceived_; }

  void RequestSeasons();
  void RequestLeagues();
  // The tick count of the timer is not used.
  void RequestReward(std::int64_t tick = 0);
  void SendRewardConfirm();

  void ParseSeasonInfo(const app::Package& reply);
  void ParseLeaguesInfo(const app::Package& reply);
  // For both reward requests; `request` names the one answered in the log of a malformed reply.
  void ParseRewardResponse(const app::Package& reply, app::PackageType request = app::PackageType::RewardRequest);

  // A granted reward waits for a good save and its confirm.
  bool IsConfirmPending() const { return confirmPending_; }
  bool IsRewardTimerRunning() const { return !rewardRequestTimer_.IsDisposed(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool Send(app::PackageType type, std::function<void(const app::Package&)> handler,
            std::function<void()> onFailure = {});
  void OnRewardTick();
  void OnConnected();
  // Saves and, when the save reached the disk, confirms the granted reward.
  void SaveAndConfirm();
  void StopListening();

  std::optional<app::Season> currentSeason_;
  LeaguesAndEntitiesList leaguesAndEntities_;
  engine::Subscription rewardRequestTimer_;
  engine::Subscription connectedWait_;
  engine::Event<std::optional<std::int32_t>> rewardReceived_;
  ServerRequests requests_{"SeasonsManager"};
  bool seasonRequested_ = false;
  bool confirmPending_ = false;
  online::ITaskManager* listenedTaskManager_ = nullptr;
  // Replies that arrive after the component is gone find it expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace progress
