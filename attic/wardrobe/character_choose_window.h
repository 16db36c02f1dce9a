#pragma once

#include <optional>
#include <vector>

#include "attic/wardrobe/clothing_item.h"
#include "attic/wardrobe/girl_switch_toggle_ui.h"
#include "domain/app/currency.h"
#include "domain/attic/clothes_state.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "ui/back_key/new_action_ui_button.h"

namespace attic {

// What the two items tried on allow: purchased and locked (league-reserved) flags of the one tried on last
// and of the other selected one. `complete` is false when the heroine lacks a costume or a hat to select.
struct ClothesSelectionFlags {
  bool complete = true;
  bool itemPurchased = false;
  bool otherPurchased = false;
  bool itemLocked = false;
  bool otherLocked = false;
};

// The chooser window: OK, Buy and Info, the cost plates, the heroine's name and row, and the two item lists.
class CharacterChooseWindow final : public engine::Behaviour {
 public:
  engine::Event<> OnCloseWindow;
  engine::Ref<ui::NewActionUIButton> OkButton;
  engine::Ref<ui::NewActionUIButton> BuyButton;
  engine::Ref<ui::NewActionUIButton> InfoButton;
  engine::Ref<engine::ui::Text> CostHardText;
  engine::Ref<engine::Node> HardCostPlate;
  engine::Ref<engine::ui::Text> CostSoftText;
  engine::Ref<engine::Node> SoftCostPlate;
  engine::Ref<engine::ui::Text> Name;
  std::optional<app::CurrencyData> HatCurrencyData;
  std::optional<app::CurrencyData> CostumeCurrencyData;

  bool IsOkButtonActive() const { return IsShown(OkButton); }
  void SetOkButtonActive(bool active) { Show(OkButton, active); }
  bool IsBuyButtonActive() const { return IsShown(BuyButton); }
  void SetBuyButtonActive(bool active) { Show(BuyButton, active); }
  bool IsInfoButtonActive() const { return IsShown(InfoButton); }
  void SetInfoButtonActive(bool active) { Show(InfoButton, active); }
  engine::ui::Text* CharacterNameText() const { return Name.Get(); }
  const std::vector<engine::Ref<GirlSwitchToggleUI>>& GirlsToggles() const { return _girlsToggles; }

  // The costume's price (when set) plus the hat's (when set).
  app::CurrencyData CurrentCurrency() const;
  // Both plates for a price of two parts or none, else only the plate of its one currency.
  void UpdateClothesCost();
  // OK when both are bought and not both reserved; Buy when not both are bought and no unbought one is
  // reserved (reserved items are never sold here); Info when an unbought one or both are reserved.
  void UpdateButtons(const ClothesSelectionFlags& flags);
  void FakeToggleGirl(world::CharacterType character);
  // Under the type's root, its toggle in the type's group.
  void AddClothesGO(ClothingItem& view, attic::ClothesType type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  static bool IsShown(const engine::Ref<ui::NewActionUIButton>& button);
  static void Show(const engine::Ref<ui::NewActionUIButton>& button, bool active);
  void RaiseClose() { OnCloseWindow.Raise(); }

  engine::Ref<engine::ui::Button> _cancelButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::Transform> _hatItemsRoot;
  engine::Ref<engine::Transform> _clothesItemRoot;
  engine::Ref<engine::ui::ToggleGroup> _hatToggleGroup;
  engine::Ref<engine::ui::ToggleGroup> _clothesToggleGroup;
  std::vector<engine::Ref<GirlSwitchToggleUI>> _girlsToggles;
  // The row's group, which keeps one heroine on; the toggles join it when the window starts.
  engine::Ref<engine::ui::ToggleGroup> _girlsToggleGroup;
};

}  // namespace attic
