#pragma once

#include "collecting/encyclopedia/encyclopedia_collectable_item_data.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace collecting {

// One tab of the encyclopedia: a toggle of the window's exclusive group. Turning on, by the player or by
// SetBookmarkState, reports the tab; turning off reports nothing.
class EncyclopediaBookmarkView : public engine::Behaviour {
 public:
  EncyclopediaBookmarkID _bookmarkID = EncyclopediaBookmarkID::Familiars;
  engine::Ref<engine::ui::Toggle> _enableTabButton;

  engine::Event<EncyclopediaBookmarkID> BookmarkClicked;

  EncyclopediaBookmarkID BookmarkID() const { return _bookmarkID; }
  // True turns the toggle on; false leaves it to the group, which turns the others off.
  void SetBookmarkState(bool state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnToggle(bool isOn);
};

}  // namespace collecting
