#pragma once

#include <memory>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/battery_inventory_slot_view.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_db.h"
#include "core/di/scene_object.h"
#include "domain/app/collectible_flags.h"
#include "domain/collecting/charge_tools_state.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/inventory/inventory_item.h"

namespace ui {

// The inventory window: a grid of cards three wide, the stacks label, the familiars and plants toggles (one
// group that keeps one on), the sell, increase and close buttons and the row of battery slots. It shows what
// it is given and reports what the player does; a pressed closed slot suggests the next purchase.
class InventoryViewNew : public core::di::SceneObject {
 public:
  static constexpr int kColumns = 3;

  engine::Event<> CloseButtonClicked;
  engine::Event<> SellButtonClicked;
  engine::Event<> IncreaseButtonClicked;
  engine::Event<> SoftSlotClicked;
  engine::Event<> HardSlotClicked;
  engine::Event<> StartKitClicked;
  engine::Event<bool> OnFamiliarToggleClicked;
  engine::Event<bool> OnPlantToggleClicked;

  engine::Ref<engine::ui::Button> _closeButton;
  // The content rectangle that holds the cards.
  engine::Ref<engine::ui::RectTransform> _inventory;
  engine::Ref<toolkit::UILabelWrapper> _currentStacksLabel;
  engine::Ref<engine::ui::Button> _sellButton;
  engine::Ref<engine::ui::Button> _increaseButton;
  // An inactive slot inside the window, copied once per slot.
  engine::Ref<collecting::BatteryInventorySlotView> _batteryItemPrefab;
  engine::Ref<engine::Node> _batteryItemRoot;
  engine::Ref<engine::ui::Toggle> _familiarsGroupToggle;
  engine::Ref<engine::ui::Toggle> _plantsGroupToggle;
  engine::Ref<engine::ui::ToggleGroup> _groupToggles;

  // Set by the mediator.
  std::shared_ptr<engine::Template> _inventoryItemPrefab;
  std::shared_ptr<collecting::BatteryLimitedCollection> _batteryLimitedCollection;

  void Initialize(std::shared_ptr<engine::Template> inventoryItemPrefab,
                  std::shared_ptr<collecting::BatteryLimitedCollection> batteryLimitedCollection);

  // "<current>/<max>".
  void UpdateStacksValues(int currentStacks, int maxStacks);
  // Turns that group's toggle on (its report follows when it was off); other values do nothing.
  void HighlightToggle(app::CollectibleGroupType type);
  void EnableSellButton(bool enable);
  // The cards in order, the content as high as its rows, then the battery slots. The atlas is kept for the
  // slots' pictures.
  void BuildGrid(const std::vector<InventoryItem>& items, std::shared_ptr<app::AtlasHolder> atlas,
                 const std::vector<collecting::Battery*>& batteries);
  // Every open slot, then every closed one, then each battery on the next free open slot; batteries beyond
  // them are drawn on the first Extra slot.
  void BuildBatterySlots(const std::vector<collecting::Battery*>& batteries);
  // The groups by OrderOpen (open) or OrderClose (closed), equal keys in stored order.
  void CreateSlots(bool open);
  void CreateSlots(collecting::BatterySlotType type, bool open);
  // Soft while the Soft group has closed slots, else Hard, else the starter kit, else nothing.
  void SuggestSlotAction();
  void SetHardChestState(bool) {}
  void TestTest();

  const std::vector<engine::Ref<collecting::BatteryInventorySlotView>>& Slots() const { return _slots; }

 protected:
  // At creation: the window's first taps may come before its first frame.
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnSell() { SellButtonClicked.Raise(); }
  void OnIncrease() { IncreaseButtonClicked.Raise(); }
  void OnFamiliars(bool isOn) { OnFamiliarToggleClicked.Raise(isOn); }
  void OnPlants(bool isOn) { OnPlantToggleClicked.Raise(isOn); }
  void ReportMissingFields();
  void ShowSprite(collecting::BatteryInventorySlotView& slot, const std::string& spriteName) const;

  std::vector<engine::Ref<collecting::BatteryInventorySlotView>> _slots;
  std::shared_ptr<app::AtlasHolder> _atlas;
};

}  // namespace ui
