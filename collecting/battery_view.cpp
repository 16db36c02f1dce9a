#include "collecting/battery_view.h"

#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_data.h"
#include "engine/world.h"

namespace collecting {

void BatteryView::DeclareFields(engine::FieldSink& f) {
  f("_quantityText", _quantityText);
  f("_image", _image);
  f("_sticker", _sticker);
  f("_weakSticker", _weakSticker);
  f("_strongSticker", _strongSticker);
  f("_none", _none);
  f("_atlases", _atlases);
  engine::Behaviour::DeclareFields(f);
}

void BatteryView::Init(const collecting::Battery* battery, engine::Transform* root, std::int32_t quantity) {
  const app::AtlasHolder* atlases = _atlases.Get().get();
  if (!battery) {
    Battery = nullptr;
    ShowAtlasSprite(_image.Get(), atlases, _none);
    EnableSticker(false);
    return;
  }
  Battery = battery;
  Quantity(quantity);
  ShowAtlasSprite(_image.Get(), atlases, battery->Sprite);
  ShowAtlasSprite(_sticker.Get(), atlases, battery->Type == BatteryType::Strong ? _strongSticker : _weakSticker);
  EnableSticker(true);
  _movableParent = root ? engine::Ref<engine::Transform>::FromThis(root) : engine::Ref<engine::Transform>();
}

void BatteryView::Quantity(std::int32_t value) {
  _quantity = value;
  auto* text = _quantityText.Get();
  if (!text) return;
  // Appended rather than prepended to a temporary: the compiler warns falsely about the latter.
  std::string quantity = "x";
  quantity += std::to_string(value);
  text->SetText(quantity);
}

void BatteryView::EnableSticker(bool state) {
  if (auto* sticker = _sticker.Get()) sticker->GetNode().SetActive(state);
}

void BatteryView::Clear() {
  if (auto* image = _image.Get()) image->SetSprite({});
}

void BatteryView::OnBeginDrag(const engine::ui::PointerData&) {
  if (!CanDrag()) return;
  DestroyClone();
  engine::Node& self = GetNode();
  engine::Node* clone = engine::Instantiate(self);
  if (!clone) return;
  _batteryClone = engine::Ref<engine::Node>::FromThis(clone);
  clone->GetTransform().SetPosition(self.GetTransform().GetPosition());
  clone->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (auto* copy = clone->GetComponent<BatteryView>()) copy->EnableSticker(false);
  if (auto* parent = _movableParent.Get()) clone->GetTransform().SetParent(parent, false);
  // The copy is under the finger: it must let the drop target below it take the drop.
  if (auto* group = clone->AddComponent<engine::ui::CanvasGroup>()) group->SetBlocksRaycasts(false);
}

void BatteryView::OnDrag(const engine::ui::PointerData& pointer) {
  engine::Node* clone = _batteryClone.Get();
  if (!clone) return;
  const glm::vec3 at = clone->GetTransform().GetPosition();
  clone->GetTransform().SetPosition({pointer.position.x, pointer.position.y, at.z});
}

// Both the drop (OnAccept) and the end of the drag remove the copy, whichever comes first; the count may have
// changed in between, so neither asks CanDrag.
void BatteryView::OnEndDrag(const engine::ui::PointerData&) { DestroyClone(); }

void BatteryView::OnAccept() { DestroyClone(); }

void BatteryView::OnDestroy() {
  DestroyClone();
  engine::Behaviour::OnDestroy();
}

void BatteryView::DestroyClone() {
  engine::Destroy(_batteryClone);
  _batteryClone = {};
}

}  // namespace collecting
