/*
 * Translates a group's flag sets into the texts and pictures of the description: time of day,
 * weather, biomes and location. SetCollectableInfoView runs one setter per row, and each setter
 * writes both label and pictures afresh, so nothing remains from the group shown before. Light
 * cycle and weather share ShowOneOfThree, while biomes come from a priority table and locations
 * may show several pictures at once. Labels and pictures absent from the template are skipped.
 */
#include "collecting/collectable_info/collectable_info_view.h"

#include <array>
#include <string_view>
#include <vector>

#include "app/localization/localization.h"
#include "core/enum_info.h"
#include "engine/field_binder.h"

namespace collecting {
namespace {

// A key without a translation gives an empty text rather than the key itself.
std::string CollectableInfoText(std::string_view key) { return app::Localization::Get(key).value_or(""); }

void CollectableInfoShow(engine::ui::Image* image, bool shown) {
  if (image) image->GetNode().SetActive(shown);
}

// One row of the biome table: the flags that select it, the text key and the sprite name in the
// base UI atlas.
struct CollectableInfoBiome {
  app::Location flags;
  const char* key;
  const char* sprite;
};

// In priority order: at most the first two present are shown.
constexpr std::array<CollectableInfoBiome, 4> kCollectableInfoBiomes{{
    {app::Location::OpenField, "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_GRASS", "GUI_NewMap_biome_grs"},
    {app::Location::Urban, "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_URBAN", "GUI_NewMap_biome_infra"},
    {app::Location::Tree | app::Location::Stone | app::Location::Flower, "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_NATURE",
     "GUI_NewMap_biome_tre"},
    {app::Location::Lake, "SCRIPTABLE_TEXTDB_TEXT_COLLECTABLE_BIOME_WATER", "GUI_NewMap_biome_wtr"},
}};

// One shared bit is enough: Stone alone selects the row that combines Tree, Stone and Flower.
bool CollectableInfoAny(app::Location flags, app::Location of) {
  return static_cast<int>(flags & of) != 0;
}

}  // namespace

void CollectableInfoView::DeclareFields(engine::FieldSink& f) {
  f("_baseUIAtlas", _baseUIAtlas);
  f("_collectableNameLabel", _collectableNameLabel);
  f("_lightCycleLabel", _lightCycleLabel);
  f("_lightCycleDaySprite", _lightCycleDaySprite);
  f("_lightCycleNightSprite", _lightCycleNightSprite);
  f("_lightCycleAnySprite", _lightCycleAnySprite);
  f("_weatherLabel", _weatherLabel);
  f("_weatherClearSprite", _weatherClearSprite);
  f("_weatherRainSprite", _weatherRainSprite);
  f("_weatherAnySprite", _weatherAnySprite);
  f("_biomeLabel", _biomeLabel);
  f("_biomeFirstSprite", _biomeFirstSprite);
  f("_biomeSecondSprite", _biomeSecondSprite);
  f("_locationLabel", _locationLabel);
  f("_locationCitySprite", _locationCitySprite);
  f("_locationParkSprite", _locationParkSprite);
  f("_locationForestSprite", _locationForestSprite);
  engine::Behaviour::DeclareFields(f);
}

// The biome and the location are separate flag sets of different types: the first describes the
// terrain, the second the area of the map.
void CollectableInfoView::SetCollectableInfoView(const std::string& nameKey, app::LightCycle lightCycle,
                                                 app::Weather weather, app::Location biome, app::UnlockID location) {
  if (auto* label = _collectableNameLabel.Get()) label->SetText(CollectableInfoText(nameKey));
  SetLightCycle(lightCycle);
  SetWeather(weather);
  SetBiome(biome);
  SetLocation(location);
}

// Shows the one picture that equals shown and hides the rest; a null shown hides them all, while
// the label is still written.
void CollectableInfoView::ShowOneOfThree(engine::ui::Text* label, const char* key, engine::ui::Image* shown,
                                         std::initializer_list<engine::ui::Image*> pictures) {
  if (label) label->SetText(CollectableInfoText(key));
  for (engine::ui::Image* picture : pictures) CollectableInfoShow(picture, shown != nullptr && picture == shown);
}

void CollectableInfoView::SetLightCycle(app::LightCycle flags) {
  using app::LightCycle;
  const bool day = core::HasFlag(flags, LightCycle::Morning | LightCycle::Afternoon);
  const bool night = core::HasFlag(flags, LightCycle::Evening | LightCycle::Night);
  engine::ui::Image* daySprite = _lightCycleDaySprite.Get();
  engine::ui::Image* nightSprite = _lightCycleNightSprite.Get();
  engine::ui::Image* anySprite = _lightCycleAnySprite.Get();
  // Text and picture part ways when neither half is set: the label falls back to the "any" text,
  // but no picture is shown. With both set, text and picture are both "any".
  const char* key = day && !night ? LightCycleDayKey : night && !day ? LightCycleNightKey : LightCycleAnyKey;
  engine::ui::Image* shown = day && night ? anySprite : day ? daySprite : night ? nightSprite : nullptr;
  ShowOneOfThree(_lightCycleLabel.Get(), key, shown, {daySprite, nightSprite, anySprite});
}

void CollectableInfoView::SetWeather(app::Weather flags) {
  using app::Weather;
  const bool clear = core::HasFlag(flags, Weather::Clear);
  const bool rain = core::HasFlag(flags, Weather::Rain);
  engine::ui::Image* clearSprite = _weatherClearSprite.Get();
  engine::ui::Image* rainSprite = _weatherRainSprite.Get();
  engine::ui::Image* anySprite = _weatherAnySprite.Get();
  // Follows the same rule as the light cycle: clear alone or rain alone gets its own text, and
  // both or neither get the "any" text.
  const char* key = clear && !rain ? WeatherClearKey : rain && !clear ? WeatherRainKey : WeatherAnyKey;
  engine::ui::Image* shown = clear && rain ? anySprite : clear ? clearSprite : rain ? rainSprite : nullptr;
  ShowOneOfThree(_weatherLabel.Get(), key, shown, {clearSprite, rainSprite, anySprite});
}

// Table order decides, not flag order: OpenField, Urban and Lake together show grass and urban in
// the two slots, and water is dropped.
void CollectableInfoView::SetBiome(app::Location flags) {
  engine::ui::Image* pictures[] = {_biomeFirstSprite.Get(), _biomeSecondSprite.Get()};
  // Both slots are cleared first, since a group with one biome fills only the first and one with
  // none fills neither.
  for (engine::ui::Image* picture : pictures) CollectableInfoShow(picture, false);
  std::string text;
  std::size_t taken = 0;
  const toolkit::SpriteHolder* atlas = _baseUIAtlas.Get().get();
  for (const CollectableInfoBiome& biome : kCollectableInfoBiomes) {
    if (taken == 2) break;
    if (!CollectableInfoAny(flags, biome.flags)) continue;
    // The separator depends on the text so far, so a first biome without a translation leaves no
    // leading comma.
    if (!text.empty()) text += ", ";
    text += CollectableInfoText(biome.key);
    if (engine::ui::Image* picture = pictures[taken]) {
      if (engine::ui::Sprite* sprite = atlas ? atlas->GetSprite(biome.sprite) : nullptr)
        picture->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
      CollectableInfoShow(picture, true);
    }
    // Counted even if the slot has no image, so the label still names up to two biomes and
    // pictures[taken] stays within its two elements.
    ++taken;
  }
  if (auto* label = _biomeLabel.Get()) label->SetText(text);
}

// The label names one area, in the order city, park, forest, but each picture follows its own
// flag. City and forest together give the city text with both pictures; no flag gives an empty
// label and no picture.
void CollectableInfoView::SetLocation(app::UnlockID flags) {
  using app::UnlockID;
  const bool city = core::HasFlag(flags, UnlockID::UL_City);
  const bool park = core::HasFlag(flags, UnlockID::UL_City_ParkGate);
  const bool forest = core::HasFlag(flags, UnlockID::UL_Forest);
  const char* key = city ? LocationCityKey : park ? LocationParkKey : forest ? LocationForestKey : nullptr;
  if (auto* label = _locationLabel.Get()) label->SetText(key ? CollectableInfoText(key) : std::string());
  CollectableInfoShow(_locationCitySprite.Get(), city);
  CollectableInfoShow(_locationParkSprite.Get(), park);
  CollectableInfoShow(_locationForestSprite.Get(), forest);
}

}  // namespace collecting
