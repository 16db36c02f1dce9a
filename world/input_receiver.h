#pragma once

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_data.h"

namespace world {

// On the root of the touch panel's template: passes the event system's clicks and drags (screen pixels) and
// the application's focus changes on. A click while any pointer drags is dropped, so a second finger's tap
// during a drag is no tap.
class InputReceiver final : public engine::Behaviour,
                            public engine::ui::IPointerClick,
                            public engine::ui::IBeginDrag,
                            public engine::ui::IDrag,
                            public engine::ui::IEndDrag {
 public:
  engine::Event<glm::vec2> Click;
  engine::Event<glm::vec2> BeginDrag;
  engine::Event<const engine::ui::PointerData&> Drag;
  engine::Event<glm::vec2> EndDrag;
  engine::Event<bool> OnFocus;

  // Pointers dragging now.
  int Drags() const { return _drags; }

  void OnPointerClick(const engine::ui::PointerData& pointer) override;
  void OnBeginDrag(const engine::ui::PointerData& pointer) override;
  void OnDrag(const engine::ui::PointerData& pointer) override;
  void OnEndDrag(const engine::ui::PointerData& pointer) override;

 protected:
  // The panel covers whatever it is put under: its layer slot, the whole screen.
  void OnCreate() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  int _drags = 0;
};

}  // namespace world
