/*
 * Fills one inventory card from an InventoryItem, working on the icon, the count and the
 * collectable block in turn; a widget that is not bound is passed over and the others are still
 * filled.
 */
#include "ui/inventory/inventory_item_view_new.h"

#include <string>

#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace ui {

void InventoryItemViewNew::DeclareFields(engine::FieldSink& f) {
  f("_texture", _texture);
  f("_quantityLabel", _quantityLabel);
  f("_collectableView", _collectableView);
  f("Size", Size);
  engine::Behaviour::DeclareFields(f);
}

void InventoryItemViewNew::Initialize(const InventoryItem& item, const app::AtlasHolder* atlas) {
  _inventoryItem = item;
  GetNode().SetName(item.ID);
  if (toolkit::UISpriteWrapper* icon = _texture.Get()) {
    collecting::TakeAtlasOf(*icon, atlas, item.TextureName);
    icon->SetSprite(item.TextureName);
  }
  if (toolkit::UILabelWrapper* label = _quantityLabel.Get()) label->text(std::to_string(item.Quantity));
  if (ui::CollectableView* view = _collectableView.Get()) {
    // Switched both ways, so the block's state in the template does not matter.
    view->GetNode().SetActive(item.IsCollectable);
    if (item.IsCollectable) view->Initialize(item.Stars, item.Quantity, item.CollectibleGroupType);
  }
}

}  // namespace ui
