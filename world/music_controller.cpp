/*
 * Ties audio to teleports and to the saved switches. Injection subscribes to the scene manager and
 * fetches the game state; from then on a started teleport silences playlists and loops, and a
 * completed one looks its destination up in a table and starts what is listed there. The switch
 * methods write to the same game state that the volume methods read.
 */
#include "world/music_controller.h"

#include <array>

#include "engine/audio/sound_manager.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "toolkit/audio/sound.h"
#include "toolkit/audio/sound_extensions.h"

namespace world {
namespace {

using app::Teleport;
using toolkit::Sound;

// What plays in a location: an ambient loop (3D, following the main camera) and a playlist, in that order
// unless the playlist comes first.
struct LocationMusic {
  Teleport teleport;
  Sound loop;
  const char* playlist;
  bool playlistFirst;
};

// The search stops at the first match, so give a teleport one row. A destination without a row
// starts nothing.
constexpr std::array kLocationMusic = {
    LocationMusic{Teleport::TELEPORT_ATTIC, Sound::None, "Attic", false},
    LocationMusic{Teleport::TELEPORT_BUSSTOP, Sound::Forest, "Forest", false},
    LocationMusic{Teleport::TELEPORT_FOREST, Sound::Forest, "Forest", false},
    LocationMusic{Teleport::TELEPORT_PARK, Sound::Park, "Park", false},
    LocationMusic{Teleport::TELEPORT_CITY, Sound::Cars, "City", true},
};

void StartPlaylist(const char* name) {
  if (engine::SoundManager* manager = engine::SoundManager::Instance()) manager->StartPlaylist(name);
}

}  // namespace

void MusicController::OnInjected() {
  if (SceneManager) {
    SceneManager->OnTeleportComplete() += engine::MakeDelegate(this, &MusicController::UpdateMusic);
    SceneManager->OnTeleportStarted() += engine::MakeDelegate(this, &MusicController::StopAllMusic);
    // Remembered apart from the injected field so that disposal unsubscribes from this very
    // manager.
    subscribed_ = SceneManager;
  }
  _gs = SaveController ? SaveController->GetGameState() : nullptr;
  if (!_gs) engine::Log::Error("[MusicController] No game state: the sound switches are not applied");
  ApplyVolumes();
}

void MusicController::OnDispose() {
  if (!subscribed_) return;
  subscribed_->OnTeleportComplete() -= engine::MakeDelegate(this, &MusicController::UpdateMusic);
  subscribed_->OnTeleportStarted() -= engine::MakeDelegate(this, &MusicController::StopAllMusic);
  subscribed_.reset();
}

// Reads the game state unchecked, as do the music and video versions; callers test for null first.
void MusicController::ApplySoundVolume() {
  const float volume = _gs->IsSoundEnabled ? 1.f : 0.f;
  if (engine::SoundManager* manager = engine::SoundManager::Instance()) manager->SetMasterVolume(volume);
}

void MusicController::ApplyMusicVolume() {
  const float volume = _gs->IsMusicEnabled ? 1.f : 0.f;
  if (engine::SoundManager* manager = engine::SoundManager::Instance()) manager->SetPlaylistMasterVolume(volume);
}

void MusicController::ApplyVideoVolume() {
  if (world::VideoCamera* video = VideoCamera.Get()) video->SetAudioVolume(_gs->IsSoundEnabled ? 1.f : 0.f);
}

void MusicController::ApplyVolumes() {
  if (!_gs) return;
  ApplySoundVolume();
  ApplyMusicVolume();
  ApplyVideoVolume();
}

void MusicController::SwitchSoundsEnabled() {
  if (!_gs) return;
  _gs->IsSoundEnabled = !_gs->IsSoundEnabled;
  ApplySoundVolume();
  // The video player follows the sound switch and not the music switch, so it is updated here too.
  ApplyVideoVolume();
}

void MusicController::SwitchMusicEnabled() {
  if (!_gs) return;
  _gs->IsMusicEnabled = !_gs->IsMusicEnabled;
  ApplyMusicVolume();
}

void MusicController::StopAllMusic(Teleport /*teleport*/) {
  if (engine::SoundManager* manager = engine::SoundManager::Instance()) manager->StopAllPlaylists();
  // These are the loops used in the location table; a loop added there must be added here or it
  // plays on after a teleport.
  for (Sound loop : {Sound::Cars, Sound::Forest, Sound::Park}) toolkit::SoundExtensions::Stop(loop);
}

void MusicController::UpdateMusic(Teleport teleport) {
  ApplyVolumes();
  engine::Camera* camera = Camera.Get();
  // Without a camera the playlist is skipped as well, not just the loop that follows it.
  if (!camera) return;
  for (const LocationMusic& music : kLocationMusic) {
    if (music.teleport != teleport) continue;
    // For the city the playlist starts before the cars loop; for the forest the loop comes first.
    if (music.playlistFirst) StartPlaylist(music.playlist);
    toolkit::SoundExtensions::Play(music.loop, camera->GetTransform());
    if (!music.playlistFirst) StartPlaylist(music.playlist);
    return;
  }
}

}  // namespace world
