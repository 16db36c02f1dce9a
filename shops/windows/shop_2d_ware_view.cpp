/*
 * Fills one grid cell from a ware and reports that ware when its button is tapped. Initialize may
 * run many times on the same cell, so it sets the name, pictures, labels and the card's visibility
 * anew for each ware, falling back on the pictures OnCreate saved.
 */
#include "shops/windows/shop_2d_ware_view.h"

#include <string>
#include <utility>

#include "collecting/atlas_sprite.h"
#include "domain/app/collectible_flags.h"
#include "engine/field_binder.h"

namespace shops {

void Shop2DWareView::DeclareFields(engine::FieldSink& f) {
  f("_startTransactionButton", _startTransactionButton);
  f("_texture", _texture);
  f("_nonCollectableTexture", _nonCollectableTexture);
  f("_quantityLabel", _quantityLabel);
  f("_priceLabel", _priceLabel);
  f("_collectableView", _collectableView);
  f("_hPoint", _hPoint);
  engine::Behaviour::DeclareFields(f);
}

void Shop2DWareView::OnCreate() {
  engine::Behaviour::OnCreate();
  // Saved before Initialize can overwrite them; afterwards the template's own pictures couldn't be
  // read back from the images.
  if (auto* picture = _texture.Get()) _templateTexture = picture->GetSpriteRef();
  if (auto* picture = _nonCollectableTexture.Get()) _templateNonCollectableTexture = picture->GetSpriteRef();
  if (auto* button = _startTransactionButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &Shop2DWareView::OnTap));
}

void Shop2DWareView::OnDestroy() {
  if (auto* button = _startTransactionButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &Shop2DWareView::OnTap));
}

void Shop2DWareView::Initialize(std::shared_ptr<ShopWare> shopWare, const app::AtlasHolder* atlasHolder) {
  _ware = std::move(shopWare);
  // A null ware is still stored, so OnTap stays silent, while the cell keeps its former look.
  if (!_ware) return;
  GetNode().SetName(_ware->ID);
  engine::ui::Sprite* sprite = collecting::AtlasSprite(atlasHolder, _ware->TextureName);
  const auto found = sprite ? engine::Ref<engine::ui::Sprite>::FromThis(sprite) : engine::Ref<engine::ui::Sprite>();
  // Both images get the same sprite, but each falls back on its own template picture. Without
  // that, a refilled cell would go on showing the previous ware.
  if (auto* picture = _texture.Get()) picture->SetSprite(sprite ? found : _templateTexture);
  if (auto* picture = _nonCollectableTexture.Get()) picture->SetSprite(sprite ? found : _templateNonCollectableTexture);
  if (auto* label = _quantityLabel.Get()) label->SetText(std::to_string(_ware->Quantity));
  if (auto* label = _priceLabel.Get()) label->SetText(std::to_string(_ware->Price));
  if (auto* card = _collectableView.Get()) {
    card->GetNode().SetActive(_ware->IsCollectable);
    // The grid draws every card in the familiars' style.
    if (_ware->IsCollectable) card->Initialize(_ware->Stars, _ware->Quantity, app::CollectibleGroupType::Familiars);
  }
}

}  // namespace shops
