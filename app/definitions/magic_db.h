#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/app/record_info.h"
#include "domain/collecting/spell_active.h"
#include "domain/world/interactive_object_id.h"

namespace app {

// One spell.
struct MagicDef {
  collecting::SpellType SpellType{};
  // The video played when the spell is cast.
  std::string SpellMovie;
  // The NPC who speaks the spell's dialogue.
  world::InteractiveObjectID NativePlayer{};
  // Cooldown, seconds.
  std::int32_t TimeRechage = 0;
  // Duration of the effect, seconds.
  std::int32_t TimeActions = 0;
  // Localisation key of the dialogue shown before the first cast; empty for none.
  std::string Conversation;

  GLIMMER_RECORD(MagicDef, "Zerv.Tavik.Data.Definition.Magic.MagicDef", DataContract, GLIMMER_FIELD(SpellType),
                 GLIMMER_FIELD(SpellMovie), GLIMMER_FIELD(NativePlayer), GLIMMER_FIELD(TimeRechage),
                 GLIMMER_FIELD(TimeActions), GLIMMER_FIELD(Conversation))
};

// The spells, a data asset.
struct MagicDB {
  std::vector<MagicDef> MagicDefs;

  // The first spell of that type, or null.
  const MagicDef* GetSpell(collecting::SpellType spellType) const {
    for (const auto& spell : MagicDefs)
      if (spell.SpellType == spellType) return &spell;
    return nullptr;
  }

  GLIMMER_RECORD(MagicDB, "Zerv.Tavik.Data.Definition.Magic.MagicDB", DataContract, GLIMMER_FIELD(MagicDefs))
};

}  // namespace app
