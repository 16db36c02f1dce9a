/*
 * Turns a JSON document into a SoundManagerConfig, or into nothing. The helpers check one member
 * each and throw ConfigError with a text that says where the problem is; FromJson catches it, logs
 * one line and returns nullopt, so a single bad entry rejects the whole document and no partly
 * filled configuration gets out.
 */
#include "engine/audio/sound_config.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// A type of its own lets FromJson catch just what these checks throw; other exceptions pass
// through.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json& Member(const nlohmann::json& object, const char* key, const std::string& where) {
  // This test must come first, because operator[] on a const JSON object requires the key to
  // exist.
  if (!object.is_object() || !object.contains(key)) throw ConfigError(where + " has no \"" + key + "\"");
  return object[key];
}

std::string Text(const nlohmann::json& object, const char* key, const std::string& where, bool required) {
  // An optional member may be absent, which gives an empty string; if it is present with another
  // type, null included, it is still an error.
  if (!required && (!object.is_object() || !object.contains(key))) return {};
  const auto& value = Member(object, key, where);
  if (!value.is_string()) throw ConfigError(where + ": \"" + key + "\" must be a string");
  return value.get<std::string>();
}

float Length(const nlohmann::json& object, const std::string& where, bool positive) {
  const auto& value = Member(object, "Length", where);
  // The type is tested before the conversion, which on a string would throw the JSON library's own
  // exception, one that FromJson does not catch.
  const bool number = value.is_number() && std::isfinite(value.get<double>());
  // A length of 0 passes for a variation but not for a song, which asks for a positive one.
  if (!number || value.get<double>() < 0.0 || (positive && value.get<double>() <= 0.0))
    throw ConfigError(where + ": \"Length\" must be a number of seconds " + (positive ? "> 0" : ">= 0"));
  return value.get<float>();
}

bool Flag(const nlohmann::json& object, const char* key, bool fallback, const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_boolean()) throw ConfigError(where + ": \"" + key + "\" must be true or false");
  return object[key].get<bool>();
}

const nlohmann::json& List(const nlohmann::json& object, const char* key, const std::string& where) {
  const auto& value = Member(object, key, where);
  if (!value.is_array()) throw ConfigError(where + ": \"" + key + "\" must be an array");
  return value;
}

}  // namespace

std::optional<SoundManagerConfig> SoundManagerConfig::FromJson(const nlohmann::json& document) {
  try {
    SoundManagerConfig config;
    for (const auto& group : List(document, "Groups", "The sound configuration")) {
      SoundGroupData data;
      data.name = Text(group, "Name", "A sound group", true);
      const std::string where = "Sound group \"" + data.name + "\"";
      for (const auto& variation : List(group, "Variations", where)) {
        // Braced initialisers run left to right, so Text has already rejected a variation that is
        // not an object by the time Flag looks at it.
        data.variations.push_back({Text(variation, "Clip", where, true), Length(variation, where, false),
                                   Flag(variation, "Loop", false, where),
                                   Text(variation, "Language", where, false)});
      }
      if (data.variations.empty()) throw ConfigError(where + " has no variation");
      config.groups.push_back(std::move(data));
    }
    // Playlists may be left out altogether, while Groups must be there, though its array may be
    // empty.
    if (document.contains("Playlists")) {
      for (const auto& playlist : List(document, "Playlists", "The sound configuration")) {
        PlaylistData data;
        data.name = Text(playlist, "Name", "A playlist", true);
        const std::string where = "Playlist \"" + data.name + "\"";
        data.loop = Flag(playlist, "Loop", true, where);
        for (const auto& song : List(playlist, "Songs", where))
          data.songs.push_back({Text(song, "Clip", where, true), Length(song, where, true)});
        if (data.songs.empty()) throw ConfigError(where + " has no song");
        config.playlists.push_back(std::move(data));
      }
    }
    return config;
  } catch (const ConfigError& e) {
    Log::Error(std::string("[SoundManager] Invalid sound configuration: ") + e.what());
    return std::nullopt;
  }
}

std::optional<SoundManagerConfig> SoundManagerConfig::LoadFromResources(std::string_view resourceName) {
  auto json = Resources::LoadJson(resourceName);
  if (!json) {
    Log::Error("[SoundManager] Can't load the sound configuration \"" + std::string(resourceName) + "\"");
    return std::nullopt;
  }
  return FromJson(*json);
}

}  // namespace engine
