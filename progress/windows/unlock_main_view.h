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
#include "domain/app/collectible_flags.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/unlocks_model.h"
#include "progress/windows/unlock_requirement_view.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_root.h"
#include "ui/hud/neighbour.h"

namespace progress {

// The unlock window: one location unlock with what it costs and needs, its start, the running wait with its
// skip, and its completion. It shows the unlock the registry's IntTemp names each time it is enabled (0, or
// an unlock without design data, keeps what it showed), rebuilds after its own start and skip, and while a
// wait runs refreshes it every frame and switches to the complete button when the wait ends.
class UnlockMainView : public core::di::SceneObject {
 public:
  engine::Ref<engine::ui::Text> _unlockNameLabel;
  engine::Ref<engine::ui::Image> _mainTexture;
  engine::Ref<engine::Node> _progressBarPanel;
  engine::Ref<engine::ui::Slider> _progressBar;
  engine::Ref<engine::ui::Text> _progressTimeLeftLabel;
  engine::Ref<engine::ui::Button> _skipWaitingButton;
  engine::Ref<engine::ui::Text> _skipWaitingPriceLabel;
  engine::Ref<engine::Node> _unlockInfoPanel;
  std::vector<engine::Ref<UnlockRequirementView>> _requirementSlots;
  std::vector<engine::Ref<engine::ui::Button>> _requirementButtons;
  engine::Ref<engine::ui::Button> _unlockStartButton;
  engine::Ref<engine::ui::Text> _requirementTimeLabel;
  engine::Ref<engine::Node> _requirementCurrencySoftTexture;
  engine::Ref<engine::ui::Text> _requirementCurrencySoftLabel;
  engine::Ref<engine::ui::Button> _unlockCompleteButton;
  engine::Ref<engine::Node> _disabledUnlockStartButton;
  engine::Ref<engine::ui::Text> _disabledRequirementTimeLabel;
  engine::Ref<engine::Node> _disabledRequirementCurrencySoftTexture;
  engine::Ref<engine::ui::Text> _disabledRequirementCurrencySoftLabel;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;

  std::shared_ptr<progress::UnlocksModel> UnlocksModel;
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

  // Shows the unlock IntTemp names (see the class comment).
  void Build();
  void OnUnlockStartButtonClick();
  void OnSkipWaitingButtonClick();
  void OnUnlockCompleteButtonClick();
  void OnRequirementButtonClick(std::size_t index);

  const app::LocationUnlockDefinition* UnlockData() const { return _unlockData; }
  bool IsProgressing() const { return _isProgressing; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // The unlock shown; rebuilds after the window's own actions keep it whatever IntTemp holds by then.
  void Show(app::UnlockID id);
  void ShowAvailable(const app::LocationUnlockDefinition& data);
  void RefreshWait();
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClick.Raise(); }

  const app::LocationUnlockDefinition* _unlockData = nullptr;
  app::UnlockID _unlockID{};
  bool _isProgressing = false;
  float _progressTotalSeconds = 0.f;
  bool _listening = false;
  // One delegate per requirement button, so each can be taken off again.
  std::vector<engine::Delegate<void()>> _requirementHandlers;
  ui::Neighbour<collecting::ICollectableInfoMediator> _collectableInfo{"CollectableInfoMediator",
                                                                       "a requirement button does nothing", "Unlocks"};
};

}  // namespace progress
