#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/current_time_provider.h"
#include "collecting/battery_view.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_window_view.h"
#include "collecting/season_consumable_item_view.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/app/currency.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/reactive/subscription.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "toolkit/ui/lazy_loader.h"
#include "ui/gui_panel.h"

namespace collecting {

class ChargeToolsModel;
class ChargeToolsTimeManager;

// The charge window (panel ChargeTools), opened from a tool button of the HUD for one tool type: the player
// chooses the variant in use, drags batteries onto the tool and sees the season consumables. The view is
// built on the first InitTool and then only shown and hidden. Main thread only.
class ChargeToolsMediator : public core::di::Injectable,
                            public toolkit::LazyLoader<engine::Node>,
                            public ui::IGuiPanel,
                            public core::di::IDependent {
 public:
  using ToolChosenCallback = std::function<void(ToolType, app::CurrencyType)>;

  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  engine::Ref<collecting::ChargeToolsTimeManager> ChargeToolsTimeManager;
  std::shared_ptr<progress::ISeasonConsumablesModel> SeasonConsumablesModel;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;
  std::shared_ptr<ui::IAllertHelper> AlertHelper;
  std::shared_ptr<app::ICurrentTimeProvider> TimeProvider;
  // The tools' pictures.
  std::shared_ptr<app::AtlasHolder> AtlasHolder;

  // The plus of a consumable while a season is open: the shops open the hard-currency shop at its tab.
  engine::Event<> HardShopCalled;
  // The tutorial's demonstration move.
  engine::Tween TutorTween;

  ChargeToolsMediator() = default;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::ChargeTools; }
  void Initialize(engine::Transform& uiRoot) override;
  void OnInjected() override;
  void OnDispose() override;
  void Show() override;
  void Hide() override;

  // Before Show (the HUD): the tool type to show, with the variant of its current tool selected, and what to
  // call when the player picks a variant with the use button. A type without a current tool shows the soft
  // variant with no figures and no charge.
  void InitTool(ToolType tool, ToolChosenCallback toolChosen);
  void InitCurrentTools(ToolType toolType, app::CurrencyType currency);
  // The owned tool of that variant, with its picture on the variant's toggle when there is one.
  void InitTool(ToolType type, app::CurrencyType currency);
  void UpdateToggles(app::CurrencyType currencyOn);
  // A variant toggled: its back picture follows; one turned on becomes the selected variant when it is owned,
  // else the toggles go back and the player is told there is no such tool.
  void RefreshChargeTools(app::CurrencyType currency, bool isOn);
  void UpdateSlider(ToolType type, float charge);
  void OnToolChosen();
  void BatteryAcceptorOnBatteryDrop(const Battery* battery);
  void InitBatterySlots();
  void InitBatterySlot(const Battery* battery, std::int32_t quantity);
  void RefreshBatterySlots();
  void InitConsumableSlots();
  void RefreshConsumableSlots();
  void OnHardShopCall();
  void SetBatterySlotsLayoutGroup(bool enable);
  // The tutorial hint: at the end of the next frame the first slot holding a battery (else the first slot)
  // glides to the drop target in 2 s and back. The first battery dropped afterwards runs the callback, then
  // starts the shown tool type's soft timer; later drops do not. A second call replaces a pending one.
  void StartTutor(std::function<void()> callback);

  ChargeToolsWindowView* View() const { return _chargeToolsWindowView.Get(); }
  const std::vector<engine::Ref<BatteryView>>& BatterySlots() const { return _batterySlots; }
  const std::vector<engine::Ref<SeasonConsumableItemView>>& ConsumableSlots() const { return _consumableSlots; }
  ToolType CurrentToolType() const { return _currentToolType; }
  app::CurrencyType CurrentCurrency() const { return _currentCurrency; }

 protected:
  void Load() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnChargeUpdated(ToolType type, float charge);
  void PlayTutor();
  void OnTutorDrop(const Battery* battery);
  void CancelTutor();

  ToolChosenCallback _toolChosen;
  core::OrderedMap<app::CurrencyType, const ChargeDbItem*> _tools{{app::CurrencyType::Soft, nullptr},
                                                                  {app::CurrencyType::Hard, nullptr}};
  engine::Ref<ChargeToolsWindowView> _chargeToolsWindowView;
  std::vector<engine::Ref<BatteryView>> _batterySlots;
  std::vector<engine::Ref<SeasonConsumableItemView>> _consumableSlots;
  ToolType _currentToolType = ToolType::CameraCharge;
  app::CurrencyType _currentCurrency = app::CurrencyType::Soft;
  engine::Ref<engine::Transform> _uiRoot;
  bool _templateReported = false;
  bool _revertingToggles = false;
  engine::Subscription _tutorWait;
  std::function<void()> _tutorCallback;
  bool _tutorListening = false;
};

}  // namespace collecting
