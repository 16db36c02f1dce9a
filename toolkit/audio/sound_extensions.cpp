/*
 * Turns Sound constants into group names and hands them to the scene's sound manager. The 2D plays
 * all end in PlayWithDelay, and the PlayAfterStop pair asks IsPlaying first. The manager is looked
 * up afresh on each call, so nothing is cached here between calls.
 */
#include "toolkit/audio/sound_extensions.h"

#include <algorithm>
#include <string>

#include "engine/audio/sound_manager.h"
#include "engine/log.h"

namespace toolkit {
namespace {

// The manager for a play call; a play without one is reported instead of reaching nothing.
engine::SoundManager* ManagerToPlay(Sound sound) {
  engine::SoundManager* manager = engine::SoundManager::Instance();
  if (!manager)
    engine::Log::Warning("[SoundExtensions] No sound manager in the scene; " + std::string(SoundName(sound)) +
                         " is not played");
  return manager;
}

}  // namespace

void SoundExtensions::Play(Sound sound) { PlayWithDelay(sound, 0.f); }

void SoundExtensions::PlayWithDelay(Sound sound, float delay) {
  if (sound == Sound::None) return;
  if (auto* manager = ManagerToPlay(sound)) manager->PlaySound(SoundName(sound), 1.f, std::nullopt, delay);
}

void SoundExtensions::Play(Sound sound, engine::Transform& transform) {
  if (sound == Sound::None) return;
  if (auto* manager = ManagerToPlay(sound)) manager->PlaySound3DFollowTransform(SoundName(sound), transform);
}

void SoundExtensions::PlayAfterStop(Sound sound) { PlayAfterStopWithDelay(sound, 0.f); }

void SoundExtensions::PlayAfterStopWithDelay(Sound sound, float delay) {
  // The check is made at the time of the call, not when the delay ends. A request made while the
  // group is playing is dropped, not queued.
  if (sound == Sound::None || IsPlaying(sound)) return;
  PlayWithDelay(sound, delay);
}

void SoundExtensions::Stop(Sound sound) {
  if (sound == Sound::None) return;
  // Goes straight to Instance() instead of ManagerToPlay, so a stop during teardown, when the
  // manager may be gone, logs no warning.
  if (auto* manager = engine::SoundManager::Instance()) manager->StopAllOfSound(SoundName(sound));
}

void SoundExtensions::Stop(Sound sound, const engine::Transform& transform) {
  if (sound == Sound::None) return;
  if (auto* manager = engine::SoundManager::Instance()) manager->StopSoundOnTransform(SoundName(sound), transform);
}

bool SoundExtensions::IsPlaying(Sound sound) {
  if (sound == Sound::None) return false;
  auto* manager = engine::SoundManager::Instance();
  // A missing manager and a missing group both end as a null group, which the return below turns
  // into false.
  const engine::SoundGroup* group = manager ? manager->GetGroup(SoundName(sound)) : nullptr;
  return group && group->IsAnyPlaying();
}

bool SoundExtensions::IsLoop(Sound sound) {
  if (sound == Sound::None) return false;
  auto* manager = engine::SoundManager::Instance();
  const engine::SoundGroup* group = manager ? manager->GetGroup(SoundName(sound)) : nullptr;
  if (!group) return false;
  const auto& variations = group->GetVariations();
  // One looping variation among several is enough; a group with no variations gives false.
  return std::any_of(variations.begin(), variations.end(), [](const engine::SoundVariation& v) { return v.IsLoop(); });
}

}  // namespace toolkit
