/*
 * Answers questions about season consumables from maps that a test fills by hand. What is held
 * follows from the chance and parameter maps, while the definitions exist from construction on,
 * held or not. Writing to a map raises nothing, so a test whose listeners should notice raises the
 * event itself.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "progress/i_season_consumables_model.h"

namespace progress::testing {

// Season consumables as a test holds them: a chance and a parameter per held type, definitions with the
// sprite names "<type>_on" and "<type>_off".
struct FakeSeasonConsumables final : ISeasonConsumablesModel {
  std::map<SeasonConsumableType, std::int32_t> chance;
  std::map<SeasonConsumableType, std::int32_t> parameter;
  std::map<SeasonConsumableType, SeasonConsumable> definitions;
  engine::Event<> changed;

  FakeSeasonConsumables() {
    // A type missing from this list has no definition, and looking it up gives null.
    for (SeasonConsumableType type : {SeasonConsumableType::Bait, SeasonConsumableType::Lens, SeasonConsumableType::Tripod}) {
      SeasonConsumable definition;
      definition.Type = type;
      definition.Active = core::EnumToString(type) + "_on";
      definition.Disabled = core::EnumToString(type) + "_off";
      definitions[type] = definition;
    }
  }
  // Goes by the key and not the value: a type entered with a chance of 0 still counts as held.
  bool HasConsumable(SeasonConsumableType type) const override {
    return chance.contains(type) || parameter.contains(type);
  }
  // The pointer leads into the map and stays valid until that entry is erased or the fake is
  // destroyed.
  const SeasonConsumable* GetSeasonConsumableByType(SeasonConsumableType type) const override {
    auto it = definitions.find(type);
    return it == definitions.end() ? nullptr : &it->second;
  }
  std::int32_t GetConsumableIntChance(SeasonConsumableType type) const override {
    auto it = chance.find(type);
    return it == chance.end() ? 0 : it->second;
  }
  std::optional<std::int32_t> GetConsumableParameter(SeasonConsumableType type) const override {
    auto it = parameter.find(type);
    return it == parameter.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
  }
  std::optional<core::DateTime> GetExpireTime(SeasonConsumableType) const override { return std::nullopt; }
  std::optional<app::CurrencyType> GetConsumableCurrency(SeasonConsumableType) const override { return std::nullopt; }
  const SeasonConsumable* IsSeasonConsumable(std::string_view) const override { return nullptr; }
  engine::Event<>& ConsumableChanged() override { return changed; }
};

}  // namespace progress::testing
