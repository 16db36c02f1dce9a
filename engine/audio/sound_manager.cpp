/*
 * Keeps a list of started sounds and a position in one playlist, and turns starts, stops and
 * natural ends into a bounded event record. Configure fills the groups and playlists that playback
 * refers to: instances hold indices into the groups, and the current playlist is a pointer, so
 * both are stopped before those lists change. Both play calls go through Start, which picks a
 * variation, raises its playing count and appends an instance. Requested stops and timed ends
 * share StopWhere and EndInstance, which lowers that count again. Advance moves the instances on
 * first, then the playlist.
 */
#include "engine/audio/sound_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_module.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/vector_math.h"

namespace engine {
namespace {

using SoundModule = AnimatedMembers<SoundManager>;

}  // namespace

// Variations keep the order of the data, and each starts with a playing count of zero.
SoundGroup::SoundGroup(const SoundGroupData& data) : name_(data.name) {
  variations_.reserve(data.variations.size());
  for (const auto& v : data.variations) variations_.emplace_back(v);
}

bool SoundGroup::IsAnyPlaying() const {
  return std::any_of(variations_.begin(), variations_.end(), [](const SoundVariation& v) { return v.IsPlaying(); });
}

SoundManager* SoundManager::Instance() {
  auto* module = FindCurrentModule<SoundModule>();
  if (!module) return nullptr;
  module->members.Compact();
  return module->members.First();
}

void SoundManager::DeclareFields(FieldSink& f) {
  f("configuration", configuration);
  Component::DeclareFields(f);
}

// Registers before loading, so a manager whose configuration fails to load is still registered
// with the module; the load's result is not used.
void SoundManager::OnCreate() {
  ModuleOf<SoundModule>(GetEngine()).members.Add(*this);
  if (!configuration.empty()) LoadConfiguration(configuration);
}

void SoundManager::OnDestroy() { ModuleOf<SoundModule>(GetEngine()).members.Remove(*this); }

void SoundManager::Configure(const SoundManagerConfig& config) {
  // Stopping comes before clearing: EndInstance indexes groups_ with each instance's stored
  // indices, and StopAllPlaylists reads the song through playlist_, which points into playlists_.
  StopAllSounds();
  StopAllPlaylists();
  groups_.clear();
  playlists_.clear();
  // Configurations made in code skip the document's checks; what would break playing is left out here.
  for (const auto& group : config.groups) {
    // Start always picks one variation, so an empty group would leave it nothing to index.
    if (group.variations.empty()) {
      Log::Error("[SoundManager] Sound group \"" + group.name + "\" has no variation and is left out", this);
      continue;
    }
    groups_.emplace_back(group);
  }
  for (const auto& playlist : config.playlists) {
    // The empty check is needed because all_of is true for an empty list, and StartPlaylist reads
    // songs[0]. One bad song drops the whole playlist: lengths 95 and 0 leave it out.
    const bool playable = !playlist.songs.empty() &&
                          std::all_of(playlist.songs.begin(), playlist.songs.end(),
                                      [](const PlaylistSong& song) { return song.length > 0.f; });
    if (!playable) {
      Log::Error("[SoundManager] Playlist \"" + playlist.name + "\" needs songs longer than 0 s and is left out",
                 this);
      continue;
    }
    playlists_.push_back(playlist);
  }
}

// The document is read in full before Configure runs, so a failed load leaves the current groups
// and whatever is playing untouched.
bool SoundManager::LoadConfiguration(std::string_view resourceName) {
  auto config = SoundManagerConfig::LoadFromResources(resourceName);
  if (!config) return false;
  Configure(*config);
  return true;
}

void SoundManager::SetMasterVolume(float volume) { masterVolume_ = Clamp01(volume); }

void SoundManager::SetPlaylistMasterVolume(float volume) { playlistMasterVolume_ = Clamp01(volume); }

// When two groups share a name, the first one answers. The pointer is good only until the next
// Configure, which clears the groups.
SoundGroup* SoundManager::GetGroup(std::string_view name) {
  for (auto& group : groups_)
    if (group.name_ == name) return &group;
  Log::Error("[SoundManager] There is no sound group named \"" + std::string(name) + "\"", this);
  return nullptr;
}

int SoundManager::PlaySound(std::string_view group, float volume, std::optional<float> pitch, float delay) {
  return Start(group, nullptr, volume, pitch, delay);
}

int SoundManager::PlaySound3DFollowTransform(std::string_view group, Transform& follow, float volume,
                                             std::optional<float> pitch, float delay) {
  return Start(group, &follow, volume, pitch, delay);
}

int SoundManager::Start(std::string_view groupName, Transform* follow, float volume, std::optional<float> pitch,
                        float delay) {
  SoundGroup* group = GetGroup(groupName);
  if (!group) return 0;
  if (follow && !follow->IsAlive()) {
    Log::Error("[SoundManager] Can't play \"" + group->name_ + "\" on a destroyed transform", this);
    return 0;
  }
  // The variations the language allows; every variation when none is left.
  std::vector<std::size_t> candidates;
  // With languages "German", "" and "English" and the manager set to "English", candidates is {1,
  // 2}; a pick of 0 then means variation 1, not 0.
  for (std::size_t i = 0; i < group->variations_.size(); ++i) {
    const auto& language = group->variations_[i].GetLanguage();
    if (language.empty() || language == language_) candidates.push_back(i);
  }
  if (candidates.empty())
    for (std::size_t i = 0; i < group->variations_.size(); ++i) candidates.push_back(i);
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(candidates.size()));
  const std::size_t variationIndex = candidates[static_cast<std::size_t>(pick)];
  SoundVariation& variation = group->variations_[variationIndex];

  SoundInstance instance;
  instance.id = nextInstanceId_++;
  instance.group = group->name_;
  instance.clip = variation.GetClip();
  // An index stays correct for the instance's whole life, since groups_ changes only in Configure,
  // after every instance has ended.
  instance.groupIndex = static_cast<std::size_t>(group - groups_.data());
  instance.variationIndex = variationIndex;
  instance.is3D = follow != nullptr;
  if (follow) {
    instance.follow = Ref<Transform>::FromThis(follow);
    instance.followId = follow->GetInstanceID();
    instance.position = follow->GetPosition();
  }
  instance.volume = volume;
  instance.pitch = pitch;
  instance.delayLeft = std::max(0.f, delay);
  instance.loop = variation.IsLoop();
  ++variation.playing_;
  // The event holds the mastered volume, the instance the requested one: 0.5 under a master of 0.8
  // is recorded as 0.4. Recording must precede the move below, which takes the instance's strings.
  Record({SoundEventKind::Play, instance.group, instance.clip, instance.id, instance.is3D, instance.followId,
          volume * masterVolume_, instance.delayLeft});
  instances_.push_back(std::move(instance));
  return instances_.back().id;
}

// Undoes the count made in Start, so it must run exactly once per instance. Removing the instance
// from the list is left to StopWhere.
void SoundManager::EndInstance(const SoundInstance& instance, SoundEventKind kind) {
  auto& variation = groups_[instance.groupIndex].variations_[instance.variationIndex];
  --variation.playing_;
  Record({kind, instance.group, instance.clip, instance.id, instance.is3D, instance.followId, 0.f, 0.f});
}

template <class Pred>
void SoundManager::StopWhere(Pred&& pred, SoundEventKind kind) {
  std::erase_if(instances_, [&](SoundInstance& instance) {
    if (!pred(instance)) return false;
    EndInstance(instance, kind);
    return true;
  });
}

void SoundManager::StopAllOfSound(std::string_view group) {
  StopWhere([&](const SoundInstance& i) { return i.group == group; }, SoundEventKind::Stop);
}

void SoundManager::StopSoundOnTransform(std::string_view group, const Transform& transform) {
  const int id = transform.GetInstanceID();
  StopWhere([&](const SoundInstance& i) { return i.is3D && i.followId == id && i.group == group; },
            SoundEventKind::Stop);
}

void SoundManager::StopAllSounds() {
  StopWhere([](const SoundInstance&) { return true; }, SoundEventKind::Stop);
}

bool SoundManager::StartPlaylist(std::string_view name) {
  auto it = std::find_if(playlists_.begin(), playlists_.end(), [&](const PlaylistData& p) { return p.name == name; });
  if (it == playlists_.end()) {
    Log::Error("[SoundManager] There is no playlist named \"" + std::string(name) + "\"", this);
    return false;
  }
  // The lookup comes first, so an unknown name leaves the current playlist running. Restarting the
  // same playlist also records a stop before the new start.
  if (playlist_) StopAllPlaylists();
  playlist_ = &*it;
  song_ = 0;
  songElapsed_ = 0.f;
  Record({SoundEventKind::PlaylistStart, playlist_->name, playlist_->songs[0].clip, 0, false, 0,
          playlistMasterVolume_, 0.f});
  return true;
}

void SoundManager::StopAllPlaylists() {
  if (!playlist_) return;
  // Recorded while playlist_ is still set, as the event needs its name and current song.
  Record({SoundEventKind::PlaylistStop, playlist_->name, playlist_->songs[song_].clip, 0, false, 0, 0.f, 0.f});
  playlist_ = nullptr;
}

std::string SoundManager::GetCurrentPlaylist() const { return playlist_ ? playlist_->name : std::string(); }

std::string SoundManager::GetCurrentSong() const { return playlist_ ? playlist_->songs[song_].clip : std::string(); }

void SoundManager::Record(SoundEvent event) {
  if (events_.size() == kMaxEvents) events_.pop_front();
  events_.push_back(std::move(event));
}

void SoundManager::Advance(float dt) {
  dt = std::max(0.f, dt);
  StopWhere(
      [&](SoundInstance& i) {
        // The position is followed during the delay too. A sound whose transform is gone ends here
        // even if it loops, and is recorded as End rather than Stop.
        if (i.is3D) {
          Transform* target = i.follow.Get();
          if (!target) return true;
          i.position = target->GetPosition();
        }
        float step = dt;
        // Only time left over after the delay counts as playing: with 0.3 s of delay left and a
        // step of 0.5 s, elapsed grows by 0.2 s.
        if (i.delayLeft > 0.f) {
          const float waited = std::min(i.delayLeft, step);
          i.delayLeft -= waited;
          step -= waited;
        }
        i.elapsed += step;
        return !i.loop && i.delayLeft <= 0.f && i.elapsed >= groups_[i.groupIndex].variations_[i.variationIndex].GetLength();
      },
      SoundEventKind::End);

  if (playlist_) {
    songElapsed_ += dt;
    // Songs are longer than 0 seconds (the configuration checks it), so this ends.
    while (playlist_ && songElapsed_ >= playlist_->songs[song_].length) {
      // Subtracting the length carries the excess into the next song. In a looping playlist of 2 s
      // and 3 s songs, 5.5 s on the first becomes 3.5 s on the second, then 0.5 s on the first
      // again.
      songElapsed_ -= playlist_->songs[song_].length;
      if (song_ + 1 < playlist_->songs.size()) {
        ++song_;
      } else if (playlist_->loop) {
        song_ = 0;
      } else {
        StopAllPlaylists();
      }
    }
  }
}

}  // namespace engine
