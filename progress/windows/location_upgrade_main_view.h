#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/di/container.h"
#include "core/di/scene_object.h"
#include "domain/progress/location_states.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/location_upgrades_model.h"
#include "progress/windows/unlock_requirement_view.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_root.h"
#include "ui/hud/neighbour.h"

namespace progress {

// The upgrade window: one location upgrade at its level, with a gauge of the levels built and the next level
// to build (price, cards, start), its running wait with the skip, and its completion. Shown, rebuilt and
// refreshed as the unlock window. Only one upgrade waits at a time: a start while another upgrade waits or
// waits for completion is refused with an alert (waiting unlocks do not count). An upgrade without a next
// level shows its name, picture and a full gauge only.
class LocationUpgradeMainView : public core::di::SceneObject {
 public:
  static constexpr const char* kUpgradeInProgressText = "SCRIPTABLE_TEXTDB_TEXT_ALERT_UPGRADEINPROGRESS";

  engine::Ref<engine::ui::Text> _locationUpgradeNameLabel;
  engine::Ref<engine::ui::Image> _mainTexture;
  engine::Ref<engine::Node> _progressBarPanel;
  engine::Ref<engine::ui::Slider> _progressBar;
  engine::Ref<engine::ui::Text> _progressTimeLeftLabel;
  engine::Ref<engine::ui::Button> _skipWaitingButton;
  engine::Ref<engine::ui::Text> _skipWaitingPriceLabel;
  std::vector<engine::Ref<UnlockRequirementView>> _requirementSlots;
  std::vector<engine::Ref<engine::ui::Button>> _requirementButtons;
  engine::Ref<engine::ui::Button> _locationUpgradeStartButton;
  engine::Ref<engine::ui::Text> _requirementTimeLabel;
  engine::Ref<engine::Node> _requirementCurrencySoftTexture;
  engine::Ref<engine::ui::Text> _requirementCurrencySoftLabel;
  engine::Ref<engine::ui::Button> _locationUpgradeCompleteButton;
  engine::Ref<engine::ui::Image> _radialProgress;
  engine::Ref<engine::Node> _disabledUnlockStartButton;
  engine::Ref<engine::ui::Text> _disabledRequirementTimeLabel;
  engine::Ref<engine::Node> _disabledRequirementCurrencySoftTexture;
  engine::Ref<engine::ui::Text> _disabledRequirementCurrencySoftLabel;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;

  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;
  std::shared_ptr<app::UnlocksDB> UnlocksDB;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ItemsDatabase> ItemsDatabase;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  // Where the collectable info window is looked up at each use.
  std::shared_ptr<core::di::Container> Container;

  // The close and fader buttons, and a completion.
  engine::Event<> CloseButtonClick;

  // Shows the upgrade IntTemp names (0, or an upgrade without design data, keeps what it showed).
  void Build();
  void OnLocationUpgradeStartButtonClick();
  void OnSkipWaitingButtonClick();
  void OnLocationUpgradeCompleteButtonClick();
  void OnRequirementButtonClick(std::size_t index);

  const app::LocationUpgradeDefinition* LocationUpgradeData() const { return _locationUpgradeData; }
  bool IsProgressing() const { return _isProgressing; }
  // The gauge of an upgrade at `level` of `entries` level entries, 0..1: full for one entry or fewer.
  static float LevelGauge(std::int32_t level, std::size_t entries);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Show(LocationUpgradeID id);
  // The level entry to build next, or null when the level has none (or lies outside the entries).
  const app::LocationUpgradeLevelDefinition* NextLevel() const;
  void ShowReady(const app::LocationUpgradeLevelDefinition& next);
  void RefreshWait();
  bool AnyUpgradeWaiting() const;
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClick.Raise(); }

  const app::LocationUpgradeDefinition* _locationUpgradeData = nullptr;
  LocationUpgradeID _locationUpgradeID{};
  bool _isProgressing = false;
  float _progressTotalSeconds = 0.f;
  bool _listening = false;
  std::vector<engine::Delegate<void()>> _requirementHandlers;
  ui::Neighbour<collecting::ICollectableInfoMediator> _collectableInfo{"CollectableInfoMediator",
                                                                       "a requirement button does nothing", "Unlocks"};
};

}  // namespace progress
