#pragma once

#include <memory>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shops/windows/shop_ware.h"

namespace shops {

// One entry of the hard-currency shop: the ware's picture and hard price; the picture and the buy button
// both report the ware.
class HardShopWareView : public engine::Behaviour {
 public:
  engine::Event<std::shared_ptr<ShopWare>> WareTransactionStarted;

  engine::Ref<engine::ui::Button> _startTransactionButton;
  engine::Ref<engine::ui::Button> _buyButton;
  engine::Ref<engine::ui::Image> _texture;
  engine::Ref<engine::ui::Text> _priceLabel;

  // Names the entry after the ware and fills it; a picture no atlas has leaves the template's.
  void Initialize(std::shared_ptr<ShopWare> shopWare, const app::AtlasHolder* atlasHolder);
  const std::shared_ptr<ShopWare>& Ware() const { return _ware; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnTap() {
    if (_ware) WareTransactionStarted.Raise(_ware);
  }

  std::shared_ptr<ShopWare> _ware;
};

}  // namespace shops
