/*
 * Turns the state of the two selected items into what the window shows: which of OK, Buy and Info
 * is visible, and which price plates appear with what amounts. The owner first stores the costume
 * and hat prices, then calls UpdateClothesCost, which reads them, and passes the ownership flags
 * to UpdateButtons. Cancel and the fader only raise OnCloseWindow; hiding the window is left to
 * the listener. Widget references may be unset, and such a widget is skipped.
 */
#include "attic/wardrobe/character_choose_window.h"

#include <string>

#include "engine/field_binder.h"
#include "engine/node.h"

namespace attic {

bool CharacterChooseWindow::IsShown(const engine::Ref<ui::NewActionUIButton>& button) {
  const ui::NewActionUIButton* b = button.Get();
  return b && b->GetNode().ActiveSelf();
}

void CharacterChooseWindow::Show(const engine::Ref<ui::NewActionUIButton>& button, bool active) {
  if (ui::NewActionUIButton* b = button.Get()) b->GetNode().SetActive(active);
}

app::CurrencyData CharacterChooseWindow::CurrentCurrency() const {
  app::CurrencyData sum;
  if (CostumeCurrencyData) sum = sum + *CostumeCurrencyData;
  if (HatCurrencyData) sum = sum + *HatCurrencyData;
  return sum;
}

void CharacterChooseWindow::UpdateClothesCost() {
  const app::CurrencyData price = CurrentCurrency();
  // A price of 30 hard and 0 soft shows the hard plate alone; 30 and 200 show both, and a free
  // pair shows both with 0.
  const bool both = (price.Hard() != 0 && price.Soft() != 0) || price.IsZeroCost();
  auto plate = [](const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
  };
  auto text = [](const engine::Ref<engine::ui::Text>& t, std::int32_t amount) {
    if (engine::ui::Text* label = t.Get()) label->SetText(std::to_string(amount));
  };
  plate(HardCostPlate, both || price.Hard() != 0);
  plate(SoftCostPlate, both || price.Soft() != 0);
  // A hidden plate keeps its old text, which is harmless because the text is rewritten whenever
  // the plate is shown again.
  if (both || price.Hard() != 0) text(CostHardText, price.Hard());
  if (both || price.Soft() != 0) text(CostSoftText, price.Soft());
}

// For a complete pair exactly one of the three buttons ends up visible; an incomplete pair shows
// none.
void CharacterChooseWindow::UpdateButtons(const ClothesSelectionFlags& flags) {
  if (!flags.complete) {
    SetOkButtonActive(false);
    SetBuyButtonActive(false);
    SetInfoButtonActive(false);
    return;
  }
  const bool bothPurchased = flags.itemPurchased && flags.otherPurchased;
  const bool bothLocked = flags.itemLocked && flags.otherLocked;
  // One reserved item that is not bought blocks the whole purchase, even if the other could be
  // sold: a free-to-sell hat with an unbought reserved costume gives Info, not Buy.
  const bool unboughtReserved =
      (!flags.itemPurchased && flags.itemLocked) || (!flags.otherPurchased && flags.otherLocked);
  // Two bought items with only one of them reserved still give OK; with both reserved it is Info.
  SetOkButtonActive(bothPurchased && !bothLocked);
  SetBuyButtonActive(!bothPurchased && !unboughtReserved);
  SetInfoButtonActive(unboughtReserved || bothLocked);
}

// Only the first toggle of that heroine is switched; a heroine without a toggle changes nothing.
void CharacterChooseWindow::FakeToggleGirl(world::CharacterType character) {
  for (const auto& ref : _girlsToggles) {
    GirlSwitchToggleUI* toggle = ref.Get();
    if (toggle && toggle->Character() == character) {
      toggle->FakeToggle();
      return;
    }
  }
}

void CharacterChooseWindow::AddClothesGO(ClothingItem& view, attic::ClothesType type) {
  const bool hat = type == attic::ClothesType::Hat;
  if (engine::Transform* root = (hat ? _hatItemsRoot : _clothesItemRoot).Get())
    view.GetNode().SetParent(&root->GetNode(), false);
  // Hats and costumes have separate groups, so choosing a hat does not switch off the chosen
  // costume.
  engine::ui::ToggleGroup* group = (hat ? _hatToggleGroup : _clothesToggleGroup).Get();
  view.SetGroup(group);
}

void CharacterChooseWindow::OnCreate() {
  if (engine::ui::ToggleGroup* group = _girlsToggleGroup.Get())
    for (const auto& ref : _girlsToggles)
      if (GirlSwitchToggleUI* girl = ref.Get())
        if (engine::ui::Toggle* toggle = girl->Toggle()) toggle->SetGroup(group);
  if (auto* cancel = _cancelButton.Get()) cancel->onClick.Subscribe(engine::MakeDelegate(this, &CharacterChooseWindow::RaiseClose));
  if (auto* fader = _faderButton.Get()) fader->onClick.Subscribe(engine::MakeDelegate(this, &CharacterChooseWindow::RaiseClose));
}

// Mirrors OnCreate with equal delegates, so a button that outlives the window no longer calls into
// it.
void CharacterChooseWindow::OnDestroy() {
  if (auto* cancel = _cancelButton.Get()) cancel->onClick.Unsubscribe(engine::MakeDelegate(this, &CharacterChooseWindow::RaiseClose));
  if (auto* fader = _faderButton.Get()) fader->onClick.Unsubscribe(engine::MakeDelegate(this, &CharacterChooseWindow::RaiseClose));
}

void CharacterChooseWindow::DeclareFields(engine::FieldSink& f) {
  f("OkButton", OkButton);
  f("BuyButton", BuyButton);
  f("InfoButton", InfoButton);
  f("CostHardText", CostHardText);
  f("HardCostPlate", HardCostPlate);
  f("CostSoftText", CostSoftText);
  f("SoftCostPlate", SoftCostPlate);
  f("Name", Name);
  f("_cancelButton", _cancelButton);
  f("_faderButton", _faderButton);
  f("_hatItemsRoot", _hatItemsRoot);
  f("_clothesItemRoot", _clothesItemRoot);
  f("_hatToggleGroup", _hatToggleGroup);
  f("_clothesToggleGroup", _clothesToggleGroup);
  f("_girlsToggles", _girlsToggles);
  f("_girlsToggleGroup", _girlsToggleGroup);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace attic
