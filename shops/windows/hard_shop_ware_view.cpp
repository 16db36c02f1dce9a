/*
 * Shows one ware as a picture and a price, and turns a tap on either of its two buttons into the
 * same event carrying that ware. The buttons are connected from OnCreate on, but a tap raises
 * nothing until Initialize has supplied a ware.
 */
#include "shops/windows/hard_shop_ware_view.h"

#include <string>
#include <utility>

#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"

namespace shops {

void HardShopWareView::DeclareFields(engine::FieldSink& f) {
  f("_startTransactionButton", _startTransactionButton);
  f("_buyButton", _buyButton);
  f("_texture", _texture);
  f("_priceLabel", _priceLabel);
  engine::Behaviour::DeclareFields(f);
}

void HardShopWareView::OnCreate() {
  engine::Behaviour::OnCreate();
  Listen(true);
}

void HardShopWareView::OnDestroy() { Listen(false); }

void HardShopWareView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  for (const auto* button : {&_startTransactionButton, &_buyButton})
    if (auto* b = button->Get()) wire(b->onClick, engine::MakeDelegate(this, &HardShopWareView::OnTap));
}

void HardShopWareView::Initialize(std::shared_ptr<ShopWare> shopWare, const app::AtlasHolder* atlasHolder) {
  _ware = std::move(shopWare);
  // The ware is stored before this check, so passing null also silences the buttons, while the
  // name, picture and price already shown remain.
  if (!_ware) return;
  GetNode().SetName(_ware->ID);
  collecting::ShowAtlasSprite(_texture.Get(), atlasHolder, _ware->TextureName);
  if (auto* label = _priceLabel.Get()) label->SetText(std::to_string(_ware->Price));
}

}  // namespace shops
