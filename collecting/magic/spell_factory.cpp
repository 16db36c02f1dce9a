/*
 * Maps a spell type to the world object that carries the spell out, resolving that object from the
 * container on the first request and keeping it in its slot for later ones. A failed lookup leaves
 * the slot empty, so the next request asks the container again.
 */
#include "collecting/magic/spell_factory.h"

#include <string>

#include "collecting/collectables/collectables_manager.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "world/day_light_controller.h"
#include "world/map/i_map_mediator.h"
#include "world/nature_controller.h"

namespace collecting {

SpellFactory::~SpellFactory() = default;

void SpellFactory::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

template <class T>
T* SpellFactory::Find(std::shared_ptr<T>& slot) {
  if (!slot && Container) slot = Container->TryResolve<T>();
  return slot.get();
}

// The assignments to ISpell* need the complete owner classes, which the header only
// forward-declares.
ISpell* SpellFactory::GetControllerByType(SpellType spellType) {
  ISpell* target = nullptr;
  switch (spellType) {
    case SpellType::NatureChange: target = Find(NatureController); break;
    case SpellType::FamiliarShow: target = Find(CollectablesManager); break;
    case SpellType::TimeChange: target = Find(DayLightController); break;
    case SpellType::Teleport: target = Find(MapMediator); break;
  }
  if (!target)
    engine::Log::Error("SpellFactory class doesn't contain a definition for " + core::EnumToString(spellType) +
                       " type of spell");
  return target;
}

}  // namespace collecting
