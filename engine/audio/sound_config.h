#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One clip of a sound group. A variation with a language plays only while the sound manager's language is
// that language; one without plays for every language.
struct SoundVariationData {
  std::string clip;
  float length = 0.f;
  bool loop = false;
  std::string language;
  bool operator==(const SoundVariationData&) const = default;
};

struct SoundGroupData {
  std::string name;
  std::vector<SoundVariationData> variations;
  bool operator==(const SoundGroupData&) const = default;
};

struct PlaylistSong {
  std::string clip;
  float length = 0.f;
  bool operator==(const PlaylistSong&) const = default;
};

struct PlaylistData {
  std::string name;
  std::vector<PlaylistSong> songs;
  // Starts over after the last song; otherwise the playlist stops there.
  bool loop = true;
  bool operator==(const PlaylistData&) const = default;
};

// The sound manager's configuration, packaged as JSON:
//   {"Groups": [{"Name": "ButtonTap", "Variations": [{"Clip": "tap", "Length": 0.2, "Loop": false,
//                                                     "Language": ""}]}],
//    "Playlists": [{"Name": "City", "Loop": true, "Songs": [{"Clip": "city_theme", "Length": 95}]}]}
// "Loop" and "Language" are optional; every group needs a variation and every playlist a song.
struct SoundManagerConfig {
  std::vector<SoundGroupData> groups;
  std::vector<PlaylistData> playlists;

  // Absent, with an error line naming the first fault, when the document is not of that form.
  static std::optional<SoundManagerConfig> FromJson(const nlohmann::json& document);
  static std::optional<SoundManagerConfig> LoadFromResources(std::string_view resourceName);
};

}  // namespace engine
