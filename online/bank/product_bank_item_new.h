#pragma once

#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/purchases/in_app_settings.h"

namespace online {

// One currency pack in the bank: its pictures, amount, first-purchase extra and store price. A tap on the buy
// button reports the pack while a price is shown; the disabled overlay covers the button while none is known.
class ProductBankItemNew : public engine::Behaviour {
 public:
  // The pack, on a buy tap.
  engine::Event<ProductSetting> BuyTapped;
  // On a tap of the disabled overlay.
  engine::Event<> DisabledTapped;

  std::string StoreId;
  engine::Ref<engine::ui::Image> ProductIcon;
  engine::Ref<engine::ui::Image> BackIcon;
  std::vector<engine::Ref<engine::ui::Image>> SubIcons;
  engine::Ref<engine::ui::Text> CurrencyCount;
  engine::Ref<engine::ui::Text> Price;
  engine::Ref<engine::ui::Text> AdditionalGemsForFirstBuy;
  engine::Ref<engine::ui::Button> BuyProductButton;
  engine::Ref<engine::ui::Button> DisabledBuyProductButton;
  engine::Ref<engine::Node> FirstBuyLabel;

  // Fills the item; a sprite no sheet holds leaves the template's picture.
  void InitBankInfo(const ProductSetting& pack, bool showFirstBuyLabel, const app::AtlasHolder* atlases);
  // The store's price text, or the disabled overlay when the store gave none.
  void SetPrice(const std::string* localizedPrice);
  void SetFirstBuyLabel(bool active);
  void SetDisabledOverlay(bool active);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnBuyTap();
  void OnDisabledTap() { DisabledTapped.Raise(); }

  ProductSetting _pack;
};

}  // namespace online
