#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/sound_config.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

class SoundManager;

class SoundVariation {
 public:
  explicit SoundVariation(SoundVariationData data) : data_(std::move(data)) {}
  const std::string& GetClip() const { return data_.clip; }
  float GetLength() const { return data_.length; }
  bool IsLoop() const { return data_.loop; }
  const std::string& GetLanguage() const { return data_.language; }
  // Whether an instance of this variation plays (or waits for its delay).
  bool IsPlaying() const { return playing_ > 0; }

 private:
  friend class SoundManager;
  SoundVariationData data_;
  int playing_ = 0;
};

class SoundGroup {
 public:
  explicit SoundGroup(const SoundGroupData& data);
  const std::string& GetName() const { return name_; }
  const std::vector<SoundVariation>& GetVariations() const { return variations_; }
  bool IsAnyPlaying() const;

 private:
  friend class SoundManager;
  std::string name_;
  std::vector<SoundVariation> variations_;
};

// A sound that was started and has not ended.
struct SoundInstance {
  int id = 0;
  std::string group;
  std::string clip;
  std::size_t groupIndex = 0;
  std::size_t variationIndex = 0;
  bool is3D = false;
  // The transform a 3D sound follows (its instance id, and where it was at the last step).
  Ref<Transform> follow;
  int followId = 0;
  glm::vec3 position{0.f};
  float volume = 1.f;
  std::optional<float> pitch;
  // Seconds left before it starts; a delayed sound counts as playing from the call.
  float delayLeft = 0.f;
  float elapsed = 0.f;
  bool loop = false;
};

enum class SoundEventKind { Play, Stop, End, PlaylistStart, PlaylistStop };

// One line of the manager's record of what it did.
struct SoundEvent {
  SoundEventKind kind = SoundEventKind::Play;
  // The group, or the playlist for the playlist kinds.
  std::string name;
  std::string clip;
  int instanceId = 0;
  bool is3D = false;
  // The followed transform's instance id, 0 for none.
  int transformId = 0;
  // Volume after the master (or playlist master) volume.
  float volume = 0.f;
  float delay = 0.f;
  bool operator==(const SoundEvent&) const = default;
};

// The headless sound manager: named sound groups with variations, named playlists, a master volume and a
// playlist master volume, 2D sounds and 3D sounds that follow a transform, and a language that picks among
// localised variations. Nothing is heard: every start and stop is recorded (the last kMaxEvents), and sounds
// end after their clip's length unless they loop. Instances advance in the animation phase by real
// (unscaled) time, as audio ignores the game's time scale.
//
// The first manager created in an engine, while it lives, is the one Instance() reports.
class SoundManager final : public Component {
 public:
  static constexpr std::size_t kMaxEvents = 1024;

  // A resource loaded as the configuration when the manager is created; none when empty.
  std::string configuration;

  static SoundManager* Instance();
  static bool Exists() { return Instance() != nullptr; }

  // Replaces the groups and playlists; everything playing stops.
  void Configure(const SoundManagerConfig& config);
  // Configure from a packaged configuration; false (reported) when it is missing or malformed.
  bool LoadConfiguration(std::string_view resourceName);

  float GetMasterVolume() const { return masterVolume_; }
  // Clamped to 0..1.
  void SetMasterVolume(float volume);
  float GetPlaylistMasterVolume() const { return playlistMasterVolume_; }
  void SetPlaylistMasterVolume(float volume);

  const std::string& GetLanguage() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  // The group of that name; a missing one is reported and gives null.
  SoundGroup* GetGroup(std::string_view name);
  const std::vector<SoundGroup>& GetGroups() const { return groups_; }

  // Starts one variation of the group (one of those the language allows, chosen by the engine's random
  // source). Returns the instance id, 0 when nothing started. A pitch of none keeps the clip's pitch.
  int PlaySound(std::string_view group, float volume = 1.f, std::optional<float> pitch = std::nullopt,
                float delay = 0.f);
  // The same as a 3D sound at the transform, following it; it stops when the transform is destroyed.
  int PlaySound3DFollowTransform(std::string_view group, Transform& follow, float volume = 1.f,
                                 std::optional<float> pitch = std::nullopt, float delay = 0.f);
  // Every instance of the group.
  void StopAllOfSound(std::string_view group);
  // The group's instances that follow this transform.
  void StopSoundOnTransform(std::string_view group, const Transform& transform);
  void StopAllSounds();
  const std::vector<SoundInstance>& GetInstances() const { return instances_; }

  // Starts a playlist from its first song (replacing the one playing); an unknown name is reported.
  bool StartPlaylist(std::string_view name);
  void StopAllPlaylists();
  bool IsPlaylistPlaying() const { return playlist_ != nullptr; }
  // The playing playlist's name and song, "" when none.
  std::string GetCurrentPlaylist() const;
  std::string GetCurrentSong() const;

  const std::deque<SoundEvent>& GetEvents() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // One step of real time (the module calls it; tests may too).
  void Advance(float dt);

  static constexpr const char* kModuleName = "Sound";
  static float FrameDelta(const Time& time) { return time.unscaledDeltaTime; }

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int Start(std::string_view groupName, Transform* follow, float volume, std::optional<float> pitch, float delay);
  void Record(SoundEvent event);
  template <class Pred>
  void StopWhere(Pred&& pred, SoundEventKind kind);
  void EndInstance(const SoundInstance& instance, SoundEventKind kind);

  std::vector<SoundGroup> groups_;
  std::vector<PlaylistData> playlists_;
  std::vector<SoundInstance> instances_;
  std::deque<SoundEvent> events_;
  float masterVolume_ = 1.f;
  float playlistMasterVolume_ = 1.f;
  std::string language_ = "English";
  int nextInstanceId_ = 1;
  const PlaylistData* playlist_ = nullptr;
  std::size_t song_ = 0;
  float songElapsed_ = 0.f;
};

}  // namespace engine
