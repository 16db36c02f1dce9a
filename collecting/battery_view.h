#pragma once

#include <cstdint>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "collecting/charge_tools_db.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace collecting {

// One battery slot of the charge window: the battery's picture, its kind's sticker and the count held. A slot
// that holds some can be dragged: a copy follows the finger under the move root, over everything, and lets
// the drop target below it take the drop.
class BatteryView : public engine::Behaviour,
                    public engine::ui::IBeginDrag,
                    public engine::ui::IDrag,
                    public engine::ui::IEndDrag {
 public:
  engine::Ref<engine::ui::Text> _quantityText;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::Image> _sticker;
  // Sprite names in the atlases.
  std::string _weakSticker;
  std::string _strongSticker;
  std::string _none;
  engine::AssetRef<app::AtlasHolder> _atlases;
  // The battery shown; none for the empty slot.
  const collecting::Battery* Battery = nullptr;

  // None: the empty slot's picture and no sticker. Else the battery's picture, its kind's sticker and count,
  // and the root the dragged copy moves under.
  void Init(const collecting::Battery* battery, engine::Transform* root, std::int32_t quantity);
  std::int32_t Quantity() const { return _quantity; }
  // The count, and the text "x<count>".
  void Quantity(std::int32_t value);
  void UpdateQuantity(std::int32_t quantity) { Quantity(quantity); }
  bool CanDrag() const { return Battery != nullptr && _quantity > 0; }
  // The drop target took the battery: the dragged copy goes.
  void OnAccept();
  void EnableSticker(bool state);
  void Clear();
  engine::Node* Clone() const { return _batteryClone.Get(); }

  void OnBeginDrag(const engine::ui::PointerData& pointer) override;
  void OnDrag(const engine::ui::PointerData& pointer) override;
  void OnEndDrag(const engine::ui::PointerData& pointer) override;

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void DestroyClone();

  engine::Ref<engine::Node> _batteryClone;
  engine::Ref<engine::Transform> _movableParent;
  std::int32_t _quantity = 0;
};

}  // namespace collecting
