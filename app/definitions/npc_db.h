#pragma once

#include <string>
#include <vector>

#include "app/definitions/design_codecs.h"
#include "app/scenes/runtime_cache_link.h"
#include "domain/app/record_info.h"
#include "domain/world/character_type.h"
#include "domain/world/interactive_object_id.h"
#include "engine/ui/texture.h"

namespace app {

// An NPC: portraits for dialogues and the phone, and the phrases it says in turn when tapped.
class NpcDef {
 public:
  std::string Name;
  world::InteractiveObjectID ID{};
  TextureCacheLink RegularPortraitLink;
  TextureCacheLink PhonePortraitLink;
  // The NPC may give season quests.
  bool CanGenerateSeasonQuest = false;
  std::vector<std::string> MumblePhrases;

  // The loaded picture when it is a 2D texture, else null.
  std::shared_ptr<engine::ui::Texture> RegularPortrait() const { return Flat(RegularPortraitLink.Value()); }
  std::shared_ptr<engine::ui::Texture> PhonePortrait() const { return Flat(PhonePortraitLink.Value()); }

  GLIMMER_RECORD(NpcDef, "Zerv.Tavik.Data.Definition.NPC.NpcDef", DataContract, GLIMMER_FIELD(Name), GLIMMER_FIELD(ID),
                 GLIMMER_FIELD(RegularPortraitLink), GLIMMER_FIELD(PhonePortraitLink),
                 GLIMMER_FIELD(CanGenerateSeasonQuest), GLIMMER_FIELD_FLAGS(MumblePhrases, Array))

 private:
  static std::shared_ptr<engine::ui::Texture> Flat(std::shared_ptr<engine::ui::Texture> texture) {
    return texture && texture->Is2D() ? texture : nullptr;
  }
};

// The NPCs, a data asset.
class NpcDB {
 public:
  std::vector<NpcDef> Npces;

  // The first NPC with that id, or null.
  const NpcDef* Get(world::InteractiveObjectID interactiveObjectId) const;
  // The heroine's own NPC (Tirelle for an unknown heroine), or null.
  const NpcDef* Get(world::CharacterType characterType) const;

  GLIMMER_RECORD(NpcDB, "Zerv.Tavik.Data.Definition.NPC.NpcDB", DataContract, GLIMMER_FIELD_FLAGS(Npces, Array))
};

}  // namespace app
