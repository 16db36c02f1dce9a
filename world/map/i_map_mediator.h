#pragma once

#include <string>

#include "app/state/teleport.h"
#include "domain/collecting/i_spell.h"
#include "engine/event.h"

namespace world {

// The map window as the spell system and the collectable info window call it: its teleport buttons ask for
// the teleport spell, which casts the journey back through ISpell. The map's mediator implements it and is
// registered under it.
class IMapMediator : public collecting::ISpell {
 public:
  // A teleport button was pressed.
  virtual engine::Event<>& OnTeleportInvoked() = 0;
  // A refresh that also places the collectable marker.
  virtual void SetView(app::Teleport collectableLocation, const std::string& collectableSprite) = 0;
  virtual void Show() = 0;
};

}  // namespace world
