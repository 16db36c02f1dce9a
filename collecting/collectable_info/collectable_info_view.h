#pragma once

#include <initializer_list>
#include <string>

#include "domain/app/collectible_flags.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/ui/sprite_holder.h"

namespace collecting {

// The info window's description of a group: its name, when (time of day, weather) and where (biome,
// location) it can be met.
class CollectableInfoView : public engine::Behaviour {
 public:
  static constexpr const char* LightCycleDayKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_DAY";
  static constexpr const char* LightCycleNightKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_NIGHT";
  static constexpr const char* LightCycleAnyKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LIGHTCYCLE_ANY";
  static constexpr const char* WeatherClearKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_CLEAR";
  static constexpr const char* WeatherRainKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_RAIN";
  static constexpr const char* WeatherAnyKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_WEATHER_ANY";
  static constexpr const char* LocationCityKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_CITY";
  static constexpr const char* LocationParkKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_PARK";
  static constexpr const char* LocationForestKey = "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_LOCATION_FOREST";

  // The interface pictures the biomes take theirs from.
  engine::AssetRef<toolkit::SpriteHolder> _baseUIAtlas;
  engine::Ref<engine::ui::Text> _collectableNameLabel;
  engine::Ref<engine::ui::Text> _lightCycleLabel;
  engine::Ref<engine::ui::Image> _lightCycleDaySprite;
  engine::Ref<engine::ui::Image> _lightCycleNightSprite;
  engine::Ref<engine::ui::Image> _lightCycleAnySprite;
  engine::Ref<engine::ui::Text> _weatherLabel;
  engine::Ref<engine::ui::Image> _weatherClearSprite;
  engine::Ref<engine::ui::Image> _weatherRainSprite;
  engine::Ref<engine::ui::Image> _weatherAnySprite;
  engine::Ref<engine::ui::Text> _biomeLabel;
  engine::Ref<engine::ui::Image> _biomeFirstSprite;
  engine::Ref<engine::ui::Image> _biomeSecondSprite;
  engine::Ref<engine::ui::Text> _locationLabel;
  engine::Ref<engine::ui::Image> _locationCitySprite;
  engine::Ref<engine::ui::Image> _locationParkSprite;
  engine::Ref<engine::ui::Image> _locationForestSprite;

  void SetCollectableInfoView(const std::string& nameKey, app::LightCycle lightCycle, app::Weather weather,
                              app::Location biome, app::UnlockID location);
  void SetLightCycle(app::LightCycle flags);
  void SetWeather(app::Weather flags);
  void SetBiome(app::Location flags);
  // A group in none of the three locations gets an empty label rather than the previous group's.
  void SetLocation(app::UnlockID flags);

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // Label from the key, and exactly one of the three pictures (or none) shown.
  void ShowOneOfThree(engine::ui::Text* label, const char* key, engine::ui::Image* shown,
                      std::initializer_list<engine::ui::Image*> pictures);
};

}  // namespace collecting
