/*
 * Runs one decoration slot: swaps the item instance under the slot's node, finds the surfaces a
 * card can be drawn on, and puts a card on them. SetView has to come before SetPhoto, because it
 * finds those surfaces and leaves them hidden; after a change of item the card must therefore be
 * set again. An empty slot is simply the default template shown under DefaultPrefabKey, and the
 * action icon relies on that name.
 */
#include "attic/room/attic_slot_view.h"

#include "app/scenes/layers.h"
#include "engine/colliders.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace attic {

void AtticSlotView::ProcessTap() { OnClick.Raise(this); }

void AtticSlotView::SetView(const std::string& name, const std::shared_ptr<engine::Template>& prefab) {
  // The flag separates a slot that has shown nothing yet from one showing an item with an empty
  // name, as _itemName is empty in both cases.
  if (_hasItemName && name == _itemName) return;
  _itemName = name;
  _hasItemName = true;
  // At once, so that the searches below cannot find the old instance's pictures.
  if (engine::Node* old = _prefab.Get()) engine::DestroyImmediate(old);
  _prefab.Reset();
  _photo.Reset();
  _texturePhoto.Reset();
  _textureSprite.reset();
  if (prefab) {
    if (engine::Node* instance = engine::Instantiate(*prefab, &GetNode())) {
      const int layer = app::Layers::ClickEvent.LayerIndex();
      if (layer >= 0) instance->SetLayer(layer);
      instance->GetTransform().SetLocalPosition(glm::vec3(0.f));
      _prefab = engine::Ref<engine::Node>::FromThis(instance);
      if (auto* image = instance->GetComponentInChildren<engine::ui::Image>(true)) {
        _photo = engine::Ref<engine::ui::Image>::FromThis(image);
        // Stays hidden until SetPhoto finds a sprite, so the template's own picture is not seen as
        // a card.
        image->SetEnabled(false);
      }
    }
  }
  // Searched from the slot's node, not from the new instance, so a renderer belonging to the slot
  // itself is found even when no template was given.
  if (auto* renderer = GetNode().GetComponentInChildren<engine::SpriteRenderer>(true)) {
    _texturePhoto = engine::Ref<engine::SpriteRenderer>::FromThis(renderer);
    renderer->SetEnabled(false);
  }
}

void AtticSlotView::ClearView() { SetView(DefaultPrefabKey, DefaultPrefab.Get()); }

void AtticSlotView::SwitchActive(bool val) {
  SetActiveActionIcon(val);
  if (auto* collider = GetNode().GetComponent<engine::BoxCollider>()) collider->SetEnabled(val);
}

void AtticSlotView::SetActiveActionIcon(bool val) {
  // Shown only over an empty slot: with an item placed, SwitchActive(true) opens the collider to
  // taps but keeps the icon hidden. SetView does not refresh the icon; the next SwitchActive does.
  if (auto* icon = BillboardActionIcon.Get()) icon->SetActive(val && _itemName == DefaultPrefabKey);
}

void AtticSlotView::SetActiveSlotPlace(bool isActive) {
  if (auto* place = SlotPlace.Get()) place->SetActive(isActive);
}

void AtticSlotView::SetPhoto(const std::string& spriteName, const toolkit::SpriteHolder* atlas) {
  engine::ui::Image* image = _photo.Get();
  if (!image || !atlas) return;
  engine::ui::Sprite* sprite = atlas->GetSprite(spriteName);
  image->SetSprite(sprite ? engine::Ref<engine::ui::Sprite>::FromThis(sprite) : engine::Ref<engine::ui::Sprite>());
  image->SetEnabled(sprite != nullptr);
}

void AtticSlotView::SetPhoto(const std::shared_ptr<engine::ui::Texture>& texture) {
  engine::SpriteRenderer* renderer = _texturePhoto.Get();
  if (!renderer) return;
  if (!texture) {
    // The card was taken off the vase: its picture must not stay.
    renderer->SetEnabled(false);
    return;
  }
  const auto width = static_cast<float>(texture->GetWidth());
  const auto height = static_cast<float>(texture->GetHeight());
  // The rectangle covers the whole texture, so a 256 by 128 one gives (0, 0) to (256, 128), with
  // the pivot in its middle. The assignment releases this slot's hold on the previous sprite, so
  // the renderer must be given the new one right after.
  _textureSprite = engine::ui::Sprite::Create(texture->GetName(), engine::Ref<engine::ui::Texture>(texture),
                                              engine::ui::Rect{{0.f, 0.f}, {width, height}}, {0.5f, 0.5f}, 100.f);
  renderer->SetSprite(engine::Ref<engine::ui::Sprite>(_textureSprite));
  renderer->SetEnabled(_textureSprite != nullptr);
}

void AtticSlotView::DeclareFields(engine::FieldSink& f) {
  f("DecorType", DecorType);
  f("Id", Id);
  f("DefaultPrefab", DefaultPrefab);
  f("PreviewCamera", PreviewCamera);
  f("BillboardActionIcon", BillboardActionIcon);
  f("SlotPlace", SlotPlace);
  f("RotateAnimationCurve", RotateAnimationCurve);
  f("PositionAnimationCurve", PositionAnimationCurve);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace attic
