/*
 * Fills the offer window and turns its button taps into events. InitOffer first undoes what an
 * earlier offer left behind, then writes the texts and prices, and last shows the bonuses: none
 * for a null or empty list, the single widget for one, a grid built from the template for more. It
 * also keeps the store id, which a later buy tap sends out, so the window has to be filled before
 * a tap can name an offer.
 */
#include "online/offers/offer_view.h"

#include <array>
#include <charconv>

#include "app/items/item_db.h"
#include "app/items/item_component.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "ui/localize.h"
#include "ui/root_extension.h"

namespace online {

namespace {

void OfferViewSetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* l = label.Get()) l->SetText(text);
}

void OfferViewSetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

// The bonus picture's name: the item's bonus component's texture, or "" with the warnings.
std::string OfferViewBonusTexture(const app::ItemDB* itemDb, const std::string& itemId) {
  // A null database, an unknown item and an item without the component all log both warnings; a
  // component with an empty TextureName logs only the second.
  std::string texture;
  const auto item = itemDb ? itemDb->GetById(itemId) : nullptr;
  if (const app::BonusComponent* bonus = item ? item->GetComponent<app::BonusComponent>() : nullptr)
    texture = bonus->TextureName;
  else
    engine::Log::Warning("We haven't bonus component on this item");
  if (texture.empty()) engine::Log::Warning("Can't find texture on itemId " + itemId);
  return texture;
}

}  // namespace

void OfferView::DeclareFields(engine::FieldSink& f) {
  f("_offerIcon", _offerIcon);
  f("_description", _description);
  f("_buy", _buy);
  f("_disabledBuyButton", _disabledBuyButton);
  f("_costGo", _costGo);
  f("_cost", _cost);
  f("_costWithDiscount", _costWithDiscount);
  f("_discount", _discount);
  f("_discountGo", _discountGo);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_discountItemPref", _discountItemPref);
  f("_bonusgrid", _bonusgrid);
  f("_bonusItemPref", _bonusItemPref);
  engine::Behaviour::DeclareFields(f);
}

void OfferView::OnCreate() {
  engine::Behaviour::OnCreate();
  Listen(true);
}

void OfferView::OnDestroy() { Listen(false); }

// One list of wirings serves both directions, so whatever OnCreate connects OnDestroy also
// disconnects. A button added here needs no second entry.
void OfferView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  wire(_buy, &engine::ui::Button::onClick, engine::MakeDelegate(this, &OfferView::OnBuyTap));
  wire(_closeButton, &engine::ui::Button::onClick, engine::MakeDelegate(this, &OfferView::OnCloseTap));
  wire(_faderButton, &engine::ui::Button::onClick, engine::MakeDelegate(this, &OfferView::OnCloseTap));
}

// A rate of 12.5 becomes "12.5%" and 30 becomes "30%". to_chars writes no terminating zero, so the
// text's length comes from the returned end; on an error only "%" is left.
std::string OfferView::RateText(float rate) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rate);
  std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
  return text + "%";
}

void OfferView::InitOffer(const std::string& storeId, const std::string& offerIcon, const std::string& offerTextKey,
                          const std::string& discountedPrice, const std::string& fullPrice, float discountRate,
                          const std::vector<ReceivedItem>* bonuses, const app::AtlasHolder* atlases,
                          const app::ItemDB* itemDb) {
  // The view can be filled again for another offer. An earlier call may have shown the single
  // widget or hidden the discount node, so both are put back before anything is decided.
  if (BonusItem* single = _discountItemPref.Get()) single->GetNode().SetActive(false);
  OfferViewSetActive(_discountGo, true);
  OfferViewSetActive(_costGo, true);
  // Entries of the earlier offer must go even if this one has no bonuses, or they would stay
  // beside the new ones.
  if (engine::ui::GridLayout* grid = _bonusgrid.Get()) ui::RootExtension::DestroyChildren(grid->GetTransform());
  collecting::ShowAtlasSprite(_offerIcon.Get(), atlases, offerIcon);
  _storeId = storeId;
  OfferViewSetText(_description, ui::Localize(offerTextKey));
  OfferViewSetText(_costWithDiscount, discountedPrice);
  OfferViewSetText(_cost, fullPrice);
  // An empty discounted price hides the whole discount node. With a price but a rate of zero or
  // less, the node stays and its label is blank, so "0%" is never shown.
  if (discountedPrice.empty())
    OfferViewSetActive(_discountGo, false);
  else
    OfferViewSetText(_discount, discountRate > 0.f ? RateText(discountRate) : std::string());
  if (!bonuses) return;
  if (bonuses->size() > 1) {
    FillBonusGrid(*bonuses, atlases, itemDb);
  } else if (bonuses->size() == 1) {
    // The single widget gets only its count here; its icon is not touched.
    if (BonusItem* single = _discountItemPref.Get()) {
      single->GetNode().SetActive(true);
      OfferViewSetText(single->Count, std::to_string(bonuses->front().Count));
    }
  }
}

void OfferView::FillBonusGrid(const std::vector<ReceivedItem>& bonuses, const app::AtlasHolder* atlases,
                              const app::ItemDB* itemDb) {
  engine::ui::GridLayout* grid = _bonusgrid.Get();
  const auto prefab = _bonusItemPref.Get();
  if (!grid || !prefab) return;
  // Entries follow the order of the list. A copy that could not be made is skipped and the rest
  // still appear.
  for (const ReceivedItem& bonus : bonuses) {
    engine::Node* node = ui::RootExtension::AddChild(&grid->GetNode(), *prefab);
    if (!node) continue;
    node->SetActive(true);
    BonusItem* entry = node->GetComponent<BonusItem>();
    if (!entry) continue;
    OfferViewSetText(entry->Count, std::to_string(bonus.Count));
    // Without a texture name the entry keeps the picture it came with, and its count is shown all
    // the same.
    const std::string texture = OfferViewBonusTexture(itemDb, bonus.CollectItemId);
    if (!texture.empty()) collecting::ShowAtlasSprite(entry->Icon.Get(), atlases, texture);
  }
}

// The flag reads the other way round from its name: true shows the overlay, false hides it.
void OfferView::SetDisableBuy(bool isEnable) { OfferViewSetActive(_disabledBuyButton, isEnable); }

}  // namespace online
