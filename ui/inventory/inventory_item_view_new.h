#pragma once

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/inventory/inventory_item.h"
#include "ui/widgets/collectable_view.h"

namespace ui {

// One card of the inventory grid: the icon, the count held and, for a familiar or plant card, its stars and
// borders. `Size` is one grid row's rectangle.
class InventoryItemViewNew : public engine::Behaviour {
 public:
  engine::Ref<toolkit::UISpriteWrapper> _texture;
  engine::Ref<toolkit::UILabelWrapper> _quantityLabel;
  engine::Ref<ui::CollectableView> _collectableView;
  engine::Ref<engine::ui::RectTransform> Size;

  // Names the card's node after the item's id and fills it; the icon comes from the atlas that holds its
  // texture name (none found: no sprite).
  void Initialize(const InventoryItem& item, const app::AtlasHolder* atlas);
  const InventoryItem& Item() const { return _inventoryItem; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  InventoryItem _inventoryItem;
};

}  // namespace ui
