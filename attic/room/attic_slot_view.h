#pragma once

#include <memory>
#include <string>

#include "domain/shops/shop_states.h"
#include "engine/animation/animation_curve.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "toolkit/ui/sprite_holder.h"
#include "world/i_tap_processor.h"

namespace attic {

// One decoration place of the attic room (a frame on the wall, a vase on a shelf): shows the placed item's
// template or the empty-slot one, the card picture on it, and takes taps while decorating.
class AtticSlotView final : public engine::Behaviour, public world::ITapProcessor {
 public:
  static constexpr const char* DefaultPrefabKey = "DefaultPrefab";

  engine::Event<AtticSlotView*> OnClick;
  shops::DecorType DecorType = shops::DecorType::Frame;
  // Unique per decor type within the scene.
  int Id = 0;
  engine::AssetRef<engine::Template> DefaultPrefab;
  // Only marks the zoom's target pose and field of view; it never renders.
  engine::Ref<engine::Camera> PreviewCamera;
  engine::Ref<engine::Node> BillboardActionIcon;
  engine::Ref<engine::Node> SlotPlace;
  engine::AnimationCurve RotateAnimationCurve{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
  engine::AnimationCurve PositionAnimationCurve{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};

  void ProcessTap() override;
  // The same name keeps the shown instance; another replaces it at once (its pictures start hidden).
  void SetView(const std::string& name, const std::shared_ptr<engine::Template>& prefab);
  void ClearView();
  // Highlighting on or off: the action icon and whether the collider takes taps.
  void SwitchActive(bool val);
  void SetActiveActionIcon(bool val);
  void SetActiveSlotPlace(bool isActive);
  // The frame's card: without a photo image or a sheet nothing changes; the image shows iff the sheet has it.
  void SetPhoto(const std::string& spriteName, const toolkit::SpriteHolder* atlas);
  // The vase's card: without a sprite renderer nothing changes; no texture hides the picture.
  void SetPhoto(const std::shared_ptr<engine::ui::Texture>& texture);

  const std::string& ItemName() const { return _itemName; }
  engine::Node* ShownInstance() const { return _prefab.Get(); }
  engine::ui::Image* Photo() const { return _photo.Get(); }
  engine::SpriteRenderer* TexturePhoto() const { return _texturePhoto.Get(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::Node> _prefab;
  std::string _itemName;
  bool _hasItemName = false;
  engine::Ref<engine::ui::Image> _photo;
  engine::Ref<engine::SpriteRenderer> _texturePhoto;
  // The renderer holds its sprite weakly.
  std::shared_ptr<engine::ui::Sprite> _textureSprite;
};

}  // namespace attic
