#pragma once

#include "domain/attic/clothes_state.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace attic {

// One costume or hat in the chooser's lists. A change to on reports it; a fake toggle (the list's selection at
// opening) reports only when it was off.
class ClothingItem final : public engine::Behaviour {
 public:
  engine::Event<bool, int, attic::ClothesType> ItemToggled;
  // Position of the item in its list.
  int Index = 0;
  attic::ClothesType ClothesType = attic::ClothesType::Costume;

  engine::ui::Toggle* Toggle() const { return _toggle.Get(); }
  engine::ui::ToggleGroup* Group() const;
  void SetGroup(engine::ui::ToggleGroup* group);
  // Without an image: "Image not set!".
  void SetImageSprite(engine::ui::Sprite* sprite);
  // The lock mark shows while locked; it only informs.
  void SetIsLocked(bool isLocked);
  bool IsLocked() const { return _isLocked; }
  // On the next frame: on (reported only when it was off), then the group's echo swallowed.
  void FakeToggle();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnValueChanged(bool isOn);
  void DoFakeToggle();

  engine::Ref<engine::ui::Image> _clothingImage;
  engine::Ref<engine::ui::Toggle> _toggle;
  engine::Ref<engine::ui::Image> _isUnlockedImage;
  bool _isLocked = false;
  bool _isFakeToggling = false;
  bool _subscribed = false;
};

}  // namespace attic
