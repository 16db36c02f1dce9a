#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "app/state/json_utils.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace app {

// Reads the design databases from their JSON data assets, strictly: an unknown member, a missing member of a
// data contract or a value of the wrong kind is an error. Design data is ours, so a typo must fail loudly.
// A database that states what the game needs of its content (`bool Check(std::string& error) const`) is
// refused as well when that check fails.
class DefinitionAsset {
 public:
  // The record in the packaged resource `name` ("Definitions/ToolsDB"); null, with an error line, when the
  // resource is missing or unreadable.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) {
      engine::Log::Error("[DefinitionAsset] Can't find the data asset '" + std::string(name) + "'");
      return nullptr;
    }
    return FromJson<T>(*text, name);
  }

  // The record in a JSON text; `name` names it in the error line.
  template <class T>
  static std::shared_ptr<T> FromJson(std::string_view text, std::string_view name) {
    auto record = std::make_shared<T>();
    std::string error;
    if (!JsonUtils::FillFromJson(*record, text, JsonReadMode::Strict, &error)) {
      engine::Log::Error("[DefinitionAsset] Can't read the data asset '" + std::string(name) + "': " + error);
      return nullptr;
    }
    if constexpr (requires(const T& checked, std::string& reason) {
                    { checked.Check(reason) } -> std::same_as<bool>;
                  }) {
      if (!record->Check(error)) {
        engine::Log::Error("[DefinitionAsset] The data asset '" + std::string(name) + "' is refused: " + error);
        return nullptr;
      }
    }
    return record;
  }
};

}  // namespace app
