#pragma once

#include <memory>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shops/windows/shop_ware.h"
#include "ui/widgets/collectable_view.h"

namespace shops {

// One cell of the 2D shop's grid: the ware's picture or card, the units offered or held and the unit price.
// A tap reports the ware.
class Shop2DWareView : public engine::Behaviour {
 public:
  engine::Event<std::shared_ptr<ShopWare>> WareTransactionStarted;

  engine::Ref<engine::ui::Button> _startTransactionButton;
  engine::Ref<engine::ui::Image> _texture;
  engine::Ref<engine::ui::Image> _nonCollectableTexture;
  engine::Ref<engine::ui::Text> _quantityLabel;
  engine::Ref<engine::ui::Text> _priceLabel;
  engine::Ref<ui::CollectableView> _collectableView;
  // The anchor by which the tutorial's highlights find a cell.
  engine::Ref<engine::Node> _hPoint;

  // Names the cell after the ware and fills it; a picture no atlas has shows the template's, also in a
  // cell that showed another ware before.
  void Initialize(std::shared_ptr<ShopWare> shopWare, const app::AtlasHolder* atlasHolder);
  const std::shared_ptr<ShopWare>& Ware() const { return _ware; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnTap() {
    if (_ware) WareTransactionStarted.Raise(_ware);
  }

  std::shared_ptr<ShopWare> _ware;
  engine::Ref<engine::ui::Sprite> _templateTexture;
  engine::Ref<engine::ui::Sprite> _templateNonCollectableTexture;
};

}  // namespace shops
