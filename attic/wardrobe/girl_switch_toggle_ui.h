#pragma once

#include "domain/world/character_type.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/toggle.h"

namespace attic {

// One heroine's toggle, outside the chooser window (it opens it) and in the window's row (it switches the
// heroine shown). A change to on reports the heroine; a fake toggle swallows its group's echo.
class GirlSwitchToggleUI final : public engine::Behaviour {
 public:
  engine::Event<world::CharacterType>& OnToggleClicked() { return _onToggleClicked; }
  world::CharacterType Character() const { return _characterType; }
  bool IsActive() const;
  void SetActive(bool active);
  // The toggle of the field, else the one on this node (taken on first use).
  engine::ui::Toggle* Toggle();
  // On without notifying anyone.
  void ForceToggle();
  // At once: on (reported only when it was off), then the group's echo swallowed.
  void FakeToggle();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void ToggleClick(bool isOn);

  engine::Event<world::CharacterType> _onToggleClicked;
  world::CharacterType _characterType = world::CharacterType::Tirelle;
  engine::Ref<engine::ui::Toggle> _toggle;
  bool _isFakeToggling = false;
  engine::Ref<engine::ui::Toggle> subscribedTo_;
};

}  // namespace attic
