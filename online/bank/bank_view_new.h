#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "domain/app/currency.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "online/bank/product_bank_item_new.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/in_app_settings.h"

namespace ui {
class AllertHelper;
}  // namespace ui

namespace online {

// The bank window: a gem list (with the ad entry last) and a coin list, one shown at a time in the scroll
// view. It shows the packs it is given and reports the close and buy taps.
class BankViewNew : public engine::Behaviour {
 public:
  // A pack with its first-purchase flag.
  using PackEntry = std::pair<ProductSetting, bool>;

  engine::Event<> OnCloseButtonClick;
  engine::Event<ProductSetting> OnBuyProduct;

  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::AssetRef<engine::Template> _hardItemPref;
  engine::AssetRef<engine::Template> _softItemPref;
  engine::AssetRef<engine::Template> _adsItem;
  engine::Ref<engine::Transform> _itemsRootHard;
  engine::Ref<engine::Transform> _itemsRootSoft;

  void SetAtlases(const app::AtlasHolder* atlases) { _atlases = atlases; }
  void InitGemBankInfo(const std::vector<PackEntry>& packs);
  void InitCoinBankInfo(const std::vector<PackEntry>& packs);
  // The store's price of every item; absent prices put each item's disabled overlay on.
  void InitBankPrices(const std::optional<std::vector<PriceInfo>>& prices, ui::AllertHelper* alert);
  void SetStartTabs(app::CurrencyType type);
  void LockFirstLabel(const std::string& storeId);
  void UnLockBuyButton(const std::string& storeId);

  const std::vector<engine::Ref<ProductBankItemNew>>& GemItems() const { return _gemBankItems; }
  const std::vector<engine::Ref<ProductBankItemNew>>& CoinItems() const { return _coinBankItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::vector<engine::Ref<ProductBankItemNew>> BuildGrid(engine::Transform* root,
                                                         const engine::AssetRef<engine::Template>& prefab,
                                                         const std::vector<PackEntry>& packs);
  void ClearItems(std::vector<engine::Ref<ProductBankItemNew>>& items, engine::Transform* root);
  void OnClose() { OnCloseButtonClick.Raise(); }
  void OnItemBuy(ProductSetting pack) { OnBuyProduct.Raise(pack); }
  void OnItemDisabled();
  // The first gem item and the first coin item of that store id.
  std::vector<ProductBankItemNew*> FirstItemsOf(const std::string& storeId) const;

  const app::AtlasHolder* _atlases = nullptr;
  ui::AllertHelper* _alert = nullptr;
  std::vector<engine::Ref<ProductBankItemNew>> _gemBankItems;
  std::vector<engine::Ref<ProductBankItemNew>> _coinBankItems;
};

}  // namespace online
