/*
 * Draws the inventory window and turns the player's taps into events for its owner. OnCreate
 * prepares the toggles and subscribes to the widgets; Initialize has to bring the card template
 * and the slot collection before the first BuildGrid, since without them no cards or slots are
 * made. BuildGrid remakes the cards and ends in BuildBatterySlots, which remakes the slot row and
 * lays the batteries on it. That second step can also be called alone and then relies on the atlas
 * BuildGrid kept.
 */
#include "ui/inventory/inventory_view_new.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "ui/inventory/inventory_item_view_new.h"
#include "ui/root_extension.h"

namespace ui {

using collecting::BatteryInventorySlotView;
using collecting::BatterySlotType;

void InventoryViewNew::DeclareFields(engine::FieldSink& f) {
  f("_closeButton", _closeButton);
  f("_inventory", _inventory);
  f("_currentStacksLabel", _currentStacksLabel);
  f("_sellButton", _sellButton);
  f("_increaseButton", _increaseButton);
  f("_batteryItemPrefab", _batteryItemPrefab);
  f("_batteryItemRoot", _batteryItemRoot);
  f("_familiarsGroupToggle", _familiarsGroupToggle);
  f("_plantsGroupToggle", _plantsGroupToggle);
  f("_groupToggles", _groupToggles);
  core::di::SceneObject::DeclareFields(f);
}

// Logs one error for each unset field and lets creation go on, so a single run shows all the gaps
// in the window's bindings.
void InventoryViewNew::ReportMissingFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_closeButton", _closeButton.Get() != nullptr},
      {"_inventory", _inventory.Get() != nullptr},
      {"_currentStacksLabel", _currentStacksLabel.Get() != nullptr},
      {"_sellButton", _sellButton.Get() != nullptr},
      {"_increaseButton", _increaseButton.Get() != nullptr},
      {"_batteryItemPrefab", _batteryItemPrefab.Get() != nullptr},
      {"_batteryItemRoot", _batteryItemRoot.Get() != nullptr},
      {"_familiarsGroupToggle", _familiarsGroupToggle.Get() != nullptr},
      {"_plantsGroupToggle", _plantsGroupToggle.Get() != nullptr},
      {"_groupToggles", _groupToggles.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error(std::string("[InventoryViewNew] The window has no ") + name, this);
}

void InventoryViewNew::OnCreate() {
  core::di::SceneObject::OnCreate();
  ReportMissingFields();
  // Stretched over its layer slot.
  if (auto* own = engine::ui::RectTransform::Of(GetNode())) own->SetSizeDelta(glm::vec2(0.f));
  if (auto* group = _groupToggles.Get()) {
    // Without this a tap on the lit toggle could turn it off and leave neither group chosen.
    group->SetAllowSwitchOff(false);
    if (auto* familiars = _familiarsGroupToggle.Get()) familiars->SetGroup(group);
    if (auto* plants = _plantsGroupToggle.Get()) plants->SetGroup(group);
  }
  // The window opens on the familiars: the group then has nothing to switch on by itself.
  if (auto* familiars = _familiarsGroupToggle.Get()) familiars->SetIsOnWithoutNotify(true);
  // Comes after the starting toggle is set, which was done without notice, so the opening state
  // does not reach the owner as if the player had tapped.
  Listen(true);
}

void InventoryViewNew::OnDestroy() { Listen(false); }

// OnCreate and OnDestroy share this list, so a handler added here is also released. No flag guards
// it: the calls have to come in pairs.
void InventoryViewNew::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = InventoryViewNew;
  if (auto* close = _closeButton.Get()) wire(close->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* sell = _sellButton.Get()) wire(sell->onClick, engine::MakeDelegate(this, &V::OnSell));
  if (auto* increase = _increaseButton.Get()) wire(increase->onClick, engine::MakeDelegate(this, &V::OnIncrease));
  if (auto* familiars = _familiarsGroupToggle.Get())
    wire(familiars->onValueChanged, engine::MakeDelegate(this, &V::OnFamiliars));
  if (auto* plants = _plantsGroupToggle.Get()) wire(plants->onValueChanged, engine::MakeDelegate(this, &V::OnPlants));
}

// Only stores the two; nothing is drawn yet. Either may be null: the grid then stays without
// cards, or the row without slots.
void InventoryViewNew::Initialize(std::shared_ptr<engine::Template> inventoryItemPrefab,
                                  std::shared_ptr<collecting::BatteryLimitedCollection> batteryLimitedCollection) {
  _inventoryItemPrefab = std::move(inventoryItemPrefab);
  _batteryLimitedCollection = std::move(batteryLimitedCollection);
}

void InventoryViewNew::UpdateStacksValues(int currentStacks, int maxStacks) {
  if (auto* label = _currentStacksLabel.Get())
    label->text(std::to_string(currentStacks) + "/" + std::to_string(maxStacks));
}

// SetIsOn reports a change, unlike the silent call in OnCreate, so the owner's toggle handler may
// run before this returns.
void InventoryViewNew::HighlightToggle(app::CollectibleGroupType type) {
  if (type == app::CollectibleGroupType::Plants) {
    if (auto* plants = _plantsGroupToggle.Get()) plants->SetIsOn(true);
  } else if (type == app::CollectibleGroupType::Familiars) {
    if (auto* familiars = _familiarsGroupToggle.Get()) familiars->SetIsOn(true);
  }
}

void InventoryViewNew::EnableSellButton(bool enable) { engine::SetActive(_sellButton, enable); }

void InventoryViewNew::BuildGrid(const std::vector<InventoryItem>& items, std::shared_ptr<app::AtlasHolder> atlas,
                                 const std::vector<collecting::Battery*>& batteries) {
  // Stored before anything is drawn: the cards below take it as a raw pointer, and later calls of
  // BuildBatterySlots bring no atlas of their own.
  _atlas = std::move(atlas);
  if (engine::ui::RectTransform* content = _inventory.Get()) {
    RootExtension::DestroyChildren(*content);
    // One row is as high as a card's Size rectangle, read off the first card made.
    float rowHeight = 0.f;
    if (_inventoryItemPrefab) {
      for (const InventoryItem& item : items) {
        engine::Node* node = RootExtension::AddChild(&content->GetNode(), *_inventoryItemPrefab);
        auto* card = node ? node->GetComponent<InventoryItemViewNew>() : nullptr;
        if (!card) continue;
        // Taken only while still 0, so the first card that gives a height decides for all rows. If
        // none does, the height stays 0 and so does the content's.
        if (rowHeight == 0.f && card->Size.Get()) rowHeight = card->Size->GetRect().Height();
        card->Initialize(item, _atlas.get());
      }
    }
    // Divided as floats and rounded up so that a part-filled row counts: 7 items over 3 columns
    // give 2.33, hence 3 rows, and with cards 100 high the content becomes 300 high. Six items
    // give 2 rows, none give 0. The width is left as it was.
    const float rows = std::ceil(static_cast<float>(items.size()) / static_cast<float>(kColumns));
    content->SetSizeDelta(glm::vec2(content->GetSizeDelta().x, rows * rowHeight));
  }
  BuildBatterySlots(batteries);
}

// Uses the atlas of the last BuildGrid, which is null if the slots are redrawn before the grid was
// ever built.
void InventoryViewNew::ShowSprite(BatteryInventorySlotView& slot, const std::string& spriteName) const {
  collecting::ShowAtlasSprite(slot.TargetImage.Get(), _atlas.get(), spriteName);
}

void InventoryViewNew::BuildBatterySlots(const std::vector<collecting::Battery*>& batteries) {
  engine::Node* root = _batteryItemRoot.Get();
  if (!root) return;
  // The slot template must not lie under this root, or it would be destroyed along with the old
  // row.
  RootExtension::DestroyChildren(root->GetTransform());
  // Cleared together with the nodes, so the searches below see only slots of the new row.
  _slots.clear();
  CreateSlots(true);
  CreateSlots(false);
  for (const collecting::Battery* battery : batteries) {
    if (!battery) continue;
    // Each unit of a battery needs its own slot. With two open slots, a battery of quantity 2
    // fills both, and the next battery in the list finds none free and falls through to the Extra
    // slot.
    for (std::int32_t i = 0; i < battery->Quantity; ++i) {
      auto free = std::find_if(_slots.begin(), _slots.end(), [](const auto& slot) { return slot.Get() && slot->Open; });
      if (free != _slots.end()) {
        // Clearing Open afterwards marks the slot as taken, so once the batteries are placed the
        // flag means "open and still empty", not merely "open".
        ShowSprite(**free, battery->Sprite);
        (*free)->Open = false;
        continue;
      }
      // This search ignores Open, so it finds the same slot for each surplus battery and the last
      // picture drawn there stays. Without an Extra slot the surplus is not drawn.
      auto extra = std::find_if(_slots.begin(), _slots.end(), [](const auto& slot) {
        return slot.Get() && slot->SlotType == BatterySlotType::Extra;
      });
      if (extra != _slots.end()) ShowSprite(**extra, battery->Sprite);
    }
  }
}

void InventoryViewNew::CreateSlots(bool open) {
  if (!_batteryLimitedCollection) return;
  std::vector<const collecting::BatteryLimitedSlots*> groups;
  for (const auto& group : _batteryLimitedCollection->BatteryLimitedSlots())
    if (group) groups.push_back(group.get());
  // Sorts a list of pointers and leaves the collection's own order alone. If A has OrderOpen 2 and
  // OrderClose 1, and B the reverse, the open slots run B, A and the closed ones A, B.
  std::stable_sort(groups.begin(), groups.end(), [open](const auto* a, const auto* b) {
    return open ? a->OrderOpen < b->OrderOpen : a->OrderClose < b->OrderClose;
  });
  for (const auto* group : groups) CreateSlots(group->SlotType, open);
}

void InventoryViewNew::CreateSlots(BatterySlotType type, bool open) {
  BatteryInventorySlotView* prefab = _batteryItemPrefab.Get();
  engine::Node* root = _batteryItemRoot.Get();
  if (!_batteryLimitedCollection || !prefab || !root) return;
  const std::int32_t count = open ? _batteryLimitedCollection->GetOpenSlotsCount(type)
                                  : _batteryLimitedCollection->GetCloseSlotsCount(type);
  for (std::int32_t i = 0; i < count; ++i) {
    engine::Node* node = engine::Instantiate(prefab->GetNode(), root);
    auto* slot = node ? node->GetComponent<BatteryInventorySlotView>() : nullptr;
    // Stops instead of trying the next one, since the remaining copies would come from the same
    // template.
    if (!slot) return;
    // The template is inactive, and so is a copy of it until this call.
    node->SetActive(true);
    ShowSprite(*slot, open ? slot->OpenSlotSprite : slot->CloseSlotSprite);
    slot->SlotType = type;
    slot->Open = open;
    if (engine::ui::Button* button = slot->Button.Get()) {
      // A closed Start slot cannot be pressed, as SuggestSlotAction has no purchase for that type.
      // Other closed slots lead there, and open slots get no handler.
      if (!open && type == BatterySlotType::Start) {
        button->SetInteractable(false);
      } else if (!open) {
        button->onClick.Subscribe(engine::MakeDelegate(this, &InventoryViewNew::SuggestSlotAction));
      }
    }
    _slots.push_back(engine::Ref<BatteryInventorySlotView>::FromThis(slot));
  }
}

// The pressed slot is not passed in, so the answer depends only on the collection's counts. With
// no closed Soft slots and two closed Hard ones, a tap on a closed StartOffer slot still raises
// HardSlotClicked.
void InventoryViewNew::SuggestSlotAction() {
  const auto* slots = _batteryLimitedCollection.get();
  if (!slots) return;
  if (slots->GetCloseSlotsCount(BatterySlotType::Soft) > 0) {
    SoftSlotClicked.Raise();
  } else if (slots->GetCloseSlotsCount(BatterySlotType::Hard) > 0) {
    HardSlotClicked.Raise();
  } else if (slots->GetCloseSlotsCount(BatterySlotType::StartOffer) > 0) {
    StartKitClicked.Raise();
  }
}

void InventoryViewNew::TestTest() { engine::Log::Info("TestTest"); }

}  // namespace ui
