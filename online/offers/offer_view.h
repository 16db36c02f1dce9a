#pragma once

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/offers/bonus_item.h"
#include "online/purchases/in_app_settings.h"

namespace app {
class AtlasHolder;
class ItemDB;
}  // namespace app

namespace online {

// The offer window: picture, text, prices with the discount, the bonuses, a buy button and two ways to close
// it (the button and the dimmed background). The offer mediator fills it and hears its taps.
class OfferView : public engine::Behaviour {
 public:
  engine::Event<> OnCloseButtonClick;
  engine::Event<std::string> OnBuyCurrentOffer;

  engine::Ref<engine::ui::Image> _offerIcon;
  engine::Ref<engine::ui::Text> _description;
  engine::Ref<engine::ui::Button> _buy;
  engine::Ref<engine::Node> _disabledBuyButton;
  engine::Ref<engine::Node> _costGo;
  engine::Ref<engine::ui::Text> _cost;
  engine::Ref<engine::ui::Text> _costWithDiscount;
  engine::Ref<engine::ui::Text> _discount;
  engine::Ref<engine::Node> _discountGo;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;
  // The single-bonus widget, for an offer of exactly one bonus.
  engine::Ref<BonusItem> _discountItemPref;
  engine::Ref<engine::ui::GridLayout> _bonusgrid;
  engine::AssetRef<engine::Template> _bonusItemPref;

  void InitOffer(const std::string& storeId, const std::string& offerIcon, const std::string& offerTextKey,
                 const std::string& discountedPrice, const std::string& fullPrice, float discountRate,
                 const std::vector<ReceivedItem>* bonuses, const app::AtlasHolder* atlases, const app::ItemDB* itemDb);
  // Shows the overlay that locks the buy button while a purchase runs.
  void SetDisableBuy(bool isEnable);

  const std::string& StoreId() const { return _storeId; }
  // The rate as the discount label shows it: the shortest general form, then "%".
  static std::string RateText(float rate);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnBuyTap() { OnBuyCurrentOffer.Raise(_storeId); }
  void OnCloseTap() { OnCloseButtonClick.Raise(); }
  void FillBonusGrid(const std::vector<ReceivedItem>& bonuses, const app::AtlasHolder* atlases,
                     const app::ItemDB* itemDb);

  std::string _storeId;
};

}  // namespace online
