/*
 * Shows one pack and lets a buy tap through only while its price text is not empty. InitBankInfo
 * fills in the pack's data but touches neither the price nor the overlay, so SetPrice has to
 * follow it. A tap raises an event carrying the stored copy of the pack, and the owner decides
 * what happens next.
 */
#include "online/bank/product_bank_item_new.h"

#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"

namespace online {

void ProductBankItemNew::DeclareFields(engine::FieldSink& f) {
  f("ProductIcon", ProductIcon);
  f("BackIcon", BackIcon);
  f("SubIcons", SubIcons);
  f("CurrencyCount", CurrencyCount);
  f("Price", Price);
  f("AdditionalGemsForFirstBuy", AdditionalGemsForFirstBuy);
  f("BuyProductButton", BuyProductButton);
  f("DisabledBuyProductButton", DisabledBuyProductButton);
  f("FirstBuyLabel", FirstBuyLabel);
  engine::Behaviour::DeclareFields(f);
}

void ProductBankItemNew::OnCreate() {
  engine::Behaviour::OnCreate();
  Listen(true);
}

void ProductBankItemNew::OnDestroy() { Listen(false); }

// Both directions share one list of wires, so whatever OnCreate subscribes, OnDestroy takes off
// again.
void ProductBankItemNew::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  wire(BuyProductButton, &engine::ui::Button::onClick, engine::MakeDelegate(this, &ProductBankItemNew::OnBuyTap));
  wire(DisabledBuyProductButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &ProductBankItemNew::OnDisabledTap));
}

void ProductBankItemNew::OnBuyTap() {
  // A pack the store did not return has no price text: nothing to buy.
  const engine::ui::Text* price = Price.Get();
  if (price && !price->GetText().empty()) BuyTapped.Raise(_pack);
}

void ProductBankItemNew::InitBankInfo(const ProductSetting& pack, bool showFirstBuyLabel,
                                      const app::AtlasHolder* atlases) {
  _pack = pack;
  // The public id is what the bank window compares with the store's price list, so it has to match
  // the pack's.
  StoreId = pack.StoreId;
  // Named after its pack, so that a path finds it.
  GetNode().SetName(pack.StoreId);
  constexpr const char* kNoIcon = "Currency icon can't be found. Set a sprite in InAppSettings data base";
  // An empty icon name is logged and the rest is still filled in; the sub-icons then keep their
  // state from the template.
  if (pack.ItemIcon.empty()) {
    engine::Log::Error(kNoIcon, this);
  } else {
    collecting::ShowAtlasSprite(ProductIcon.Get(), atlases, pack.ItemIcon);
    // The sub-icons are shown for packs of hard currency and hidden for the others.
    for (const auto& icon : SubIcons)
      if (engine::ui::Image* image = icon.Get()) image->GetNode().SetActive(pack.CurrencyType == app::CurrencyType::Hard);
  }
  if (pack.BackIcon.empty())
    engine::Log::Error(kNoIcon, this);
  else
    collecting::ShowAtlasSprite(BackIcon.Get(), atlases, pack.BackIcon);
  // Plain digits without grouping: 1500 is shown as "1500".
  if (engine::ui::Text* count = CurrencyCount.Get()) count->SetText(std::to_string(pack.CurrencyCount));
  if (engine::ui::Text* extra = AdditionalGemsForFirstBuy.Get())
    extra->SetText(std::to_string(pack.AdditionalCurrencyFirstBuy));
  SetFirstBuyLabel(showFirstBuyLabel);
}

void ProductBankItemNew::SetPrice(const std::string* localizedPrice) {
  // A null pointer and an empty string differ: null puts the overlay on and leaves the old text,
  // while an empty string clears the text and takes the overlay off, leaving OnBuyTap to ignore
  // the tap.
  if (localizedPrice) {
    if (engine::ui::Text* price = Price.Get()) price->SetText(*localizedPrice);
    SetDisabledOverlay(false);
  } else {
    SetDisabledOverlay(true);
  }
}

void ProductBankItemNew::SetFirstBuyLabel(bool active) {
  if (engine::Node* label = FirstBuyLabel.Get()) label->SetActive(active);
}

void ProductBankItemNew::SetDisabledOverlay(bool active) {
  if (engine::ui::Button* overlay = DisabledBuyProductButton.Get()) overlay->GetNode().SetActive(active);
}

}  // namespace online
