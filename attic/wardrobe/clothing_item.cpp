/*
 * Joins a clothing entry's toggle, image and lock mark, and turns toggle changes into ItemToggled
 * reports. OnCreate subscribes OnValueChanged, which ignores switch-offs and passes on the item's
 * Index and ClothesType. FakeToggle reaches the same handler a frame later through DoFakeToggle,
 * and the two share _isFakeToggling so that the group's answering switch-on is dropped.
 */
#include "attic/wardrobe/clothing_item.h"

#include <memory>

#include "attic/wardrobe/fake_toggle.h"
#include "engine/engine.h"
#include "engine/reactive/frame_scheduler.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace attic {

void ClothingItem::OnCreate() {
  if (engine::ui::Toggle* toggle = _toggle.Get()) {
    toggle->onValueChanged.Subscribe(engine::MakeDelegate(this, &ClothingItem::OnValueChanged));
    _subscribed = true;
  }
}

void ClothingItem::OnDestroy() {
  if (engine::ui::Toggle* toggle = _toggle.Get(); toggle && _subscribed)
    toggle->onValueChanged.Unsubscribe(engine::MakeDelegate(this, &ClothingItem::OnValueChanged));
  _subscribed = false;
}

engine::ui::ToggleGroup* ClothingItem::Group() const {
  engine::ui::Toggle* toggle = _toggle.Get();
  return toggle ? toggle->GetGroup() : nullptr;
}

void ClothingItem::SetGroup(engine::ui::ToggleGroup* group) {
  if (engine::ui::Toggle* toggle = _toggle.Get()) toggle->SetGroup(group);
}

void ClothingItem::SetImageSprite(engine::ui::Sprite* sprite) {
  engine::ui::Image* image = _clothingImage.Get();
  if (!image) {
    engine::Log::Error("Image not set!");
    return;
  }
  image->SetSprite(sprite ? engine::Ref<engine::ui::Sprite>::FromThis(sprite) : engine::Ref<engine::ui::Sprite>());
}

void ClothingItem::SetIsLocked(bool isLocked) {
  if (engine::ui::Image* mark = _isUnlockedImage.Get()) mark->GetNode().SetActive(isLocked);
  _isLocked = isLocked;
}

void ClothingItem::OnValueChanged(bool isOn) {
  if (!isOn) return;
  // Traced from off, in a group that keeps one toggle on: the first switch-on arrives with the
  // flag still false and is raised; the helper then sets the flag and switches the toggle off; the
  // group's switch-on lands here, clears the flag and stops.
  if (_isFakeToggling) {
    _isFakeToggling = false;
    return;
  }
  ItemToggled.Raise(true, Index, ClothesType);
}

void ClothingItem::FakeToggle() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  // The callback keeps a Ref and tests it, because the item can be destroyed before the next
  // frame.
  engine->GetScheduler().NextFrame([self = engine::Ref<ClothingItem>::FromThis(this)](std::int64_t, const auto&) {
    if (ClothingItem* item = self.Get()) item->DoFakeToggle();
  });
}

void ClothingItem::DoFakeToggle() {
  if (engine::ui::Toggle* toggle = _toggle.Get()) FakeToggleInGroup(*toggle, _isFakeToggling, false);
}

void ClothingItem::DeclareFields(engine::FieldSink& f) {
  f("_clothingImage", _clothingImage);
  f("_toggle", _toggle);
  f("_isUnlockedImage", _isUnlockedImage);
  f("Index", Index);
  f("ClothesType", ClothesType);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace attic
