#pragma once

#include <string>
#include <vector>

#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "domain/world/character_type.h"
#include "domain/world/interactive_object_id.h"

namespace app {

// Sprite names (in the atlases) per location kind, weather, time of day, heroine and interactive object.
struct UILocationAssociation {
  app::Location Location{};
  std::string Association;
  GLIMMER_RECORD(UILocationAssociation, "Zerv.Tavik.Data.Definition.UILocationAssociation", DataContract,
                 GLIMMER_FIELD(Location), GLIMMER_FIELD(Association))
};
struct UIWeatherAssociation {
  app::Weather Weather{};
  std::string Association;
  GLIMMER_RECORD(UIWeatherAssociation, "Zerv.Tavik.Data.Definition.UIWeatherAssociation", DataContract,
                 GLIMMER_FIELD(Weather), GLIMMER_FIELD(Association))
};
struct UILightCycleAssociation {
  app::LightCycle LightCycle{};
  std::string Association;
  GLIMMER_RECORD(UILightCycleAssociation, "Zerv.Tavik.Data.Definition.UILightCycleAssociation", DataContract,
                 GLIMMER_FIELD(LightCycle), GLIMMER_FIELD(Association))
};
struct UIGirlsIconAssociation {
  world::CharacterType CharacterType{};
  std::string Association;
  GLIMMER_RECORD(UIGirlsIconAssociation, "Zerv.Tavik.Data.Definition.UIGirlsIconAssociation", DataContract,
                 GLIMMER_FIELD(CharacterType), GLIMMER_FIELD(Association))
};
struct UIInteractivObjectAssociation {
  world::InteractiveObjectID InteractiveObject{};
  std::string Association;
  GLIMMER_RECORD(UIInteractivObjectAssociation, "Zerv.Tavik.Data.Definition.UIInteractivObjectAssociation",
                 DataContract, GLIMMER_FIELD(InteractiveObject), GLIMMER_FIELD(Association))
};

// The map window's sprite names, a data asset. Every lookup takes the first record whose key equals the
// argument exactly and gives "" when there is none.
class UIAssociation {
 public:
  std::vector<UILocationAssociation> Locations;
  std::vector<UIWeatherAssociation> Weathers;
  std::vector<UILightCycleAssociation> LightCycle;
  std::vector<UIGirlsIconAssociation> Characters;
  std::vector<UIInteractivObjectAssociation> UIInteractivObjectAssociations;

  std::string GetLocationTextureName(app::Location location) const;
  std::string GetWeatherTextureName(app::Weather weather) const;
  std::string GetLightCycleTextureName(app::LightCycle lightCycle) const;
  std::string GetCharacterIconTextureName(world::CharacterType characterType) const;
  // This and the next search the same records.
  std::string GetNpcIconTextureName(world::InteractiveObjectID interactiveObjectId) const;
  std::string GetInteractivObjectTextureName(world::InteractiveObjectID interactiveObjectId) const;

  // For a flags value: -1 gives every named value, 0 nothing, anything else each named flag set in it; in
  // ascending value order, "" for a value without a record.
  std::vector<std::string> GetLocationTextureNames(app::Location locations) const;
  std::vector<std::string> GetWeatherTextureNames(app::Weather weather) const;
  std::vector<std::string> GetLightCycleTextureNames(app::LightCycle lightCycle) const;

  GLIMMER_RECORD(UIAssociation, "Zerv.Tavik.Data.Definition.UIAssociation", DataContract,
                 GLIMMER_FIELD_FLAGS(Locations, Array), GLIMMER_FIELD_FLAGS(Weathers, Array),
                 GLIMMER_FIELD_FLAGS(LightCycle, Array), GLIMMER_FIELD_FLAGS(Characters, Array),
                 GLIMMER_FIELD_FLAGS(UIInteractivObjectAssociations, Array))
};

}  // namespace app
