#pragma once

#include <memory>
#include <string>

#include "core/di/scene_object_builder.h"
#include "engine/behaviour.h"
#include "game/game_assets.h"

namespace app {

// The composition root, a component of the start scene "_Start". When it is created it keeps its node
// across scene loads, creates the container (which becomes the builder of every scene object from then on),
// registers the whole game in it and resolves the services that must exist from the first frame.
//
// Its fields name the design databases' data assets ("Definitions/ToolsDB"); they are loaded strictly when
// the component is created. It must be created after the save controller and before every other scene
// object of the start scene (execution order).
class GameMain final : public engine::Behaviour {
 public:
  std::string _dailyDailyQuestDb;
  std::string _upgradeDb;
  std::string _toolsDb;
  std::string _showcaseDb;
  std::string _magicDb;
  std::string _npcDb;
  std::string _unlocksDb;
  std::string _projectSettingsDb;
  std::string _seasonQuestsDB;
  std::string _itemPrefabsDb;
  std::string _atlasHolder;
  std::string _uiAssociation;
  std::string _itemsDBTextLink;
  std::string _collectableGroupsDB;
  std::string _interactiveObjectsDB;
  std::string _upInventorySettings;
  std::string _notificationsDB;
  std::string _iapSettings;
  std::string _atticSlotCountDb;
  std::string _questScenarioDb;
  std::string _cameraLevelSettings;
  std::string _illuminationDb;
  std::string _chargeToolsDb;
  std::string _achievementsDb;
  std::string _seasonConsumablesDb;
  std::string _avatarsDb;
  std::string _leagueIconsDb;
  std::string _shopSlotsDb;
  std::string _shopsDb;
  std::string _clothesDb;
  std::string _textDB;

  core::di::SceneObjectBuilder* Container() const { return _container.get(); }
  const GameAssets& Assets() const { return assets_; }

  // Resolves the start services in their order, then the tap caster and the vegetation settings; the container
  // owns what they create.
  void InitializeApp();

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void LoadAssets();

  GameAssets assets_;
  std::shared_ptr<core::di::SceneObjectBuilder> _container;
};

}  // namespace app
