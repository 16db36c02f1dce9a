#pragma once

#include "app/scenes/atlas_holder.h"
#include "collecting/battery_acceptor.h"
#include "collecting/charge_tool_visuals.h"
#include "collecting/charge_tools_db.h"
#include "collecting/tool_info.h"
#include "core/ordered_map.h"
#include "domain/app/currency.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace collecting {

// The charge window: the soft and the hard variant of one tool type as two toggles of one group, the selected
// variant's picture, figures and charge, the row of battery slots with the drop target, and the row of season
// consumables. It shows what it is given and reports what the player does.
class ChargeToolsWindowView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _softToolImage;
  engine::Ref<engine::ui::Image> _softToolImageBack;
  engine::Ref<engine::ui::Toggle> _softToggle;
  engine::Ref<engine::ui::Image> _hardToolImage;
  engine::Ref<engine::ui::Image> _hardToolImageBack;
  engine::Ref<engine::ui::Toggle> _hardToggle;
  // The group the two variant toggles join.
  engine::Ref<engine::ui::ToggleGroup> _variantGroup;
  engine::Ref<engine::ui::Toggle> _infoToggle;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _useTool;
  engine::Ref<collecting::ToolInfo> _toolInfo;
  engine::Ref<engine::ui::Image> _infoImage;
  engine::Ref<engine::ui::Slider> _chargeSlider;
  engine::Ref<collecting::BatteryAcceptor> _batteryAcceptor;
  engine::Ref<engine::Transform> _batteryRoot;
  engine::Ref<engine::Transform> _consumablesRoot;
  engine::Ref<engine::ui::LayoutGroup> _batteryRootGroup;
  engine::Ref<engine::ui::LayoutGroup> _consumablesRootGroup;
  // A dragged battery moves under it, above the rows.
  engine::Ref<engine::Transform> BatteryMoveItemRoot;
  engine::AssetRef<app::AtlasHolder> _atlases;

  engine::Event<> ToolChosen;
  engine::Event<> CloseClicked;
  engine::Event<app::CurrencyType, bool> ToolToggled;
  engine::Event<const Battery*> BatteryDrop;
  core::OrderedMap<app::CurrencyType, ChargeToolVisuals> Visuals{{app::CurrencyType::Soft, {}},
                                                                 {app::CurrencyType::Hard, {}}};

  // Fills Visuals with the soft and the hard pictures.
  void Init();
  void OnBatteryDrop(const Battery* battery) { BatteryDrop.Raise(battery); }
  glm::vec3 BatteryAcceptorPos() const;
  engine::Transform* BatteryRoot() const { return _batteryRoot.Get(); }
  engine::Transform* ConsumablesRoot() const { return _consumablesRoot.Get(); }
  void UpdateBatteryRootGroup(bool enable);
  void UpdateConsumablesRootGroup(bool enable);
  // Soft on unless the currency is Hard; Hard on exactly when it is. Without `notify` the toggles report
  // nothing.
  void UpdateToggles(app::CurrencyType currencyOn, bool notify = true);
  // The tool's picture, description and figures; its MaxCharge becomes the slider's maximum.
  void UpdateToolInfo(const ChargeDbItem& tool);
  // No tool: empty figures and description, a slider of 0 out of 1.
  void ClearToolInfo();
  void UpdateChargeSlider(float charge);
  const app::AtlasHolder* Atlases() const { return _atlases.Get().get(); }

 protected:
  // At creation rather than at the first frame: the window's first taps come before its first frame.
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnUse() { ToolChosen.Raise(); }
  void OnClose() { CloseClicked.Raise(); }
  void OnInfo(bool isOn);
  void OnSoft(bool isOn) { ToolToggled.Raise(app::CurrencyType::Soft, isOn); }
  void OnHard(bool isOn) { ToolToggled.Raise(app::CurrencyType::Hard, isOn); }
  void Listen(bool subscribe);
};

}  // namespace collecting
