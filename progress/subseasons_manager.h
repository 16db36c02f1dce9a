#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/player_model.h"
#include "app/state/modifiers.h"
#include "app/state/season_records.h"
#include "app/state/server_records.h"
#include "core/di/scene_object.h"
#include "domain/collecting/collectable_type.h"
#include "engine/object.h"
#include "online/tasks/i_task_manager.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_subseasons_manager.h"
#include "progress/server_requests.h"
#include "world/character_control.h"

namespace progress {

// What the game server says of the running subseason: its subseasons and the chance modifiers, from which
// it answers the collecting code's bonus questions; it also sends the rating points of every card collected
// outside the tutorial. Lives on "Singletones/Server" beside the seasons manager. Main thread only.
// Offline nothing is sent (one line per kind per run) and every bonus is the bait's alone.
class SubseasonsManager : public core::di::SceneObject, public core::di::IDependent, public ISubseasonsManager {
 public:
  engine::Ref<online::ITaskManager> TaskManager;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDb;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<ISeasonConsumablesModel> SeasonConsumablesModel;

  ~SubseasonsManager() override;

  void OnInjected() override;

  std::int32_t GetAdditionalChance(const app::CollectibleGroup& group, ModType modType) override;
  std::int32_t GetAdditionalChance(const std::string& groupName, ModType modType) override;
  std::vector<std::int32_t>& RecalcWeights(std::vector<std::int32_t>& weights,
                                           const std::vector<std::int32_t>& additionalPercents) override {
    return RecalcSpawnWeights(weights, additionalPercents);
  }
  void SendRatingPoints(float points) override;

  static float GetChangedPercentsSum(const std::vector<float>& weightPts, const std::vector<std::int32_t>& additionalPts);
  static float GetUnchangedPercentsSum(const std::vector<float>& weightPts,
                                       const std::vector<std::int32_t>& additionalPts);

  void RequestSubseason();
  void ParseSubseasonsInfo(const app::Package& reply);
  std::vector<app::PersonalModificator> ProcessPersonalModificators(std::vector<app::PersonalModificator> data) const;
  void LogInfo() const;
  void LogWeights(const std::vector<std::int32_t>& weights, const std::vector<std::int32_t>& additionalPercents,
                  bool isBefore) const;
  void OnCardCollected(collecting::CollectableType type, std::string id, std::int32_t stars);

  const std::vector<app::Subseason>& Subseasons() const { return _subseasons; }
  const std::vector<app::CommonModificator>& CommonModificators() const { return _commonModificators; }
  const std::vector<app::PersonalModificator>& PersonalModificators() const { return _personalModificators; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ParseRatingReply(const app::Package& reply);
  void Unsubscribe();

  std::vector<app::Subseason> _subseasons;
  std::vector<app::CommonModificator> _commonModificators;
  std::vector<app::PersonalModificator> _personalModificators;
  ServerRequests requests_{"SubseasonsManager"};
  std::weak_ptr<world::CharacterControl> listenedCharacter_;
};

}  // namespace progress
