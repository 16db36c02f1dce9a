/*
 * Fills the bank window with two lists of pack items and passes their taps outward as window
 * events. Building a list first drops the old items and their subscriptions, then copies a
 * template per pack, fills it and subscribes to its taps. Prices come as a later step that walks
 * the lists already built, so it has to follow them and be repeated after a rebuild. The store id
 * ties prices and later changes of a single item to the items on show.
 */
#include "online/bank/bank_view_new.h"

#include <algorithm>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/node.h"
#include "engine/ui/rect_transform.h"
#include "ui/alerts/allert_helper.h"
#include "ui/root_extension.h"

namespace online {

void BankViewNew::DeclareFields(engine::FieldSink& f) {
  f("_scrollRect", _scrollRect);
  f("_closeButton", _closeButton);
  f("_hardItemPref", _hardItemPref);
  f("_softItemPref", _softItemPref);
  f("_adsItem", _adsItem);
  f("_itemsRootHard", _itemsRootHard);
  f("_itemsRootSoft", _itemsRootSoft);
  engine::Behaviour::DeclareFields(f);
}

void BankViewNew::OnCreate() {
  engine::Behaviour::OnCreate();
  if (auto* rect = engine::ui::RectTransform::Of(GetNode())) rect->SetSizeDelta({0.f, 0.f});
  if (engine::ui::Button* close = _closeButton.Get())
    close->onClick.Subscribe(engine::MakeDelegate(this, &BankViewNew::OnClose));
}

void BankViewNew::OnDestroy() {
  if (engine::ui::Button* close = _closeButton.Get())
    close->onClick.Unsubscribe(engine::MakeDelegate(this, &BankViewNew::OnClose));
  // No root is passed, so this only takes the view's delegates off the items and leaves their
  // nodes alone.
  ClearItems(_gemBankItems, nullptr);
  ClearItems(_coinBankItems, nullptr);
}

// The items are unsubscribed before their nodes go, so no item keeps a delegate to this view. With
// a root, all its children are destroyed, including those that are not in the list, such as the ad
// entry.
void BankViewNew::ClearItems(std::vector<engine::Ref<ProductBankItemNew>>& items, engine::Transform* root) {
  for (const auto& item : items) {
    if (ProductBankItemNew* i = item.Get()) {
      i->BuyTapped.Unsubscribe(engine::MakeDelegate(this, &BankViewNew::OnItemBuy));
      i->DisabledTapped.Unsubscribe(engine::MakeDelegate(this, &BankViewNew::OnItemDisabled));
    }
  }
  items.clear();
  if (root) ui::RootExtension::DestroyChildren(*root);
}

std::vector<engine::Ref<ProductBankItemNew>> BankViewNew::BuildGrid(engine::Transform* root,
                                                                    const engine::AssetRef<engine::Template>& prefab,
                                                                    const std::vector<PackEntry>& packs) {
  std::vector<engine::Ref<ProductBankItemNew>> items;
  const auto original = prefab.Get();
  // A missing root or template gives an empty list, which the later price and label steps simply
  // walk past.
  if (!root || !original) return items;
  for (const auto& [pack, firstBuy] : packs) {
    engine::Node* node = ui::RootExtension::AddChild(&root->GetNode(), *original);
    if (!node) continue;
    node->SetActive(true);
    ProductBankItemNew* item = node->GetComponent<ProductBankItemNew>();
    // A copy without the item component stays under the root but is not listed, so it gets neither
    // a price nor a tap handler.
    if (!item) continue;
    // The atlas pointer is handed over here, so SetAtlases has to be called before the lists are
    // built.
    item->InitBankInfo(pack, firstBuy, _atlases);
    item->BuyTapped.Subscribe(engine::MakeDelegate(this, &BankViewNew::OnItemBuy));
    item->DisabledTapped.Subscribe(engine::MakeDelegate(this, &BankViewNew::OnItemDisabled));
    items.push_back(engine::Ref<ProductBankItemNew>::FromThis(item));
  }
  return items;
}

void BankViewNew::InitGemBankInfo(const std::vector<PackEntry>& packs) {
  engine::Transform* root = _itemsRootHard.Get();
  ClearItems(_gemBankItems, root);
  _gemBankItems = BuildGrid(root, _hardItemPref, packs);
  // Added after the packs so that it comes last; it is not in the item list, and the next
  // ClearItems removes it with the root's children.
  if (const auto ads = _adsItem.Get(); ads && root) ui::RootExtension::AddChild(&root->GetNode(), *ads);
}

void BankViewNew::InitCoinBankInfo(const std::vector<PackEntry>& packs) {
  engine::Transform* root = _itemsRootSoft.Get();
  ClearItems(_coinBankItems, root);
  _coinBankItems = BuildGrid(root, _softItemPref, packs);
}

void BankViewNew::InitBankPrices(const std::optional<std::vector<PriceInfo>>& prices, ui::AllertHelper* alert) {
  // Kept for taps on a disabled item; until this is set, such taps do nothing.
  _alert = alert;
  for (const auto* list : {&_gemBankItems, &_coinBankItems}) {
    for (const auto& ref : *list) {
      ProductBankItemNew* item = ref.Get();
      if (!item) continue;
      // Three outcomes follow: a listed product with a price shows it, a listed product without
      // one gets an empty text and no overlay, and a product not in the list, or no list at all,
      // gets the overlay.
      const PriceInfo* found = nullptr;
      if (prices) {
        const auto at = std::find_if(prices->begin(), prices->end(),
                                     [item](const PriceInfo& p) { return p.StoreId == item->StoreId; });
        if (at != prices->end()) found = &*at;
      }
      if (found) {
        // A product the store did not return keeps an empty price, which its buy button ignores.
        static const std::string kNoPrice;
        item->SetPrice(found->LocalizedPrice ? &*found->LocalizedPrice : &kNoPrice);
      } else {
        item->SetPrice(nullptr);
      }
    }
  }
}

void BankViewNew::OnItemDisabled() {
  if (!_alert) return;
  if (engine::Network::GetReachability() != engine::NetworkReachability::NotReachable)
    _alert->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_BANKVIEWTEMPUNAVAILABLE");
  else
    _alert->ShowNoInternet();
}

void BankViewNew::SetStartTabs(app::CurrencyType type) {
  // Any type other than Hard selects the coin list.
  const bool hard = type == app::CurrencyType::Hard;
  engine::Transform* active = nullptr;
  if (engine::Transform* root = _itemsRootHard.Get()) {
    root->GetNode().SetActive(hard);
    if (hard) active = root;
  }
  if (engine::Transform* root = _itemsRootSoft.Get()) {
    root->GetNode().SetActive(!hard);
    if (!hard) active = root;
  }
  if (engine::ui::ScrollRect* scroll = _scrollRect.Get())
    scroll->SetContent(active ? engine::ui::RectTransform::Of(active->GetNode()) : nullptr);
}

std::vector<ProductBankItemNew*> BankViewNew::FirstItemsOf(const std::string& storeId) const {
  std::vector<ProductBankItemNew*> found;
  for (const auto* list : {&_gemBankItems, &_coinBankItems}) {
    for (const auto& ref : *list) {
      if (ProductBankItemNew* item = ref.Get(); item && item->StoreId == storeId) {
        found.push_back(item);
        // Leaves the inner loop only, so the search goes on in the coin list. An id held twice by
        // the gems and once by the coins gives two items.
        break;
      }
    }
  }
  return found;
}

void BankViewNew::LockFirstLabel(const std::string& storeId) {
  for (ProductBankItemNew* item : FirstItemsOf(storeId)) item->SetFirstBuyLabel(false);
}

void BankViewNew::UnLockBuyButton(const std::string& storeId) {
  // Only the overlay goes; the price text stays as it was, and an item with an empty one still
  // ignores buy taps.
  for (ProductBankItemNew* item : FirstItemsOf(storeId)) item->SetDisabledOverlay(false);
}

}  // namespace online
