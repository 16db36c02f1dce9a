/*
 * Moves the player to a chosen location, with or without a teleport video first. Entry works out
 * the target, then either loads the scene directly or plays the video and waits for its end in
 * OnVideoFinished. That handler gives input back, swaps the video subscription for one on teleport
 * completion and loads the scene; the completion then calls Done. The videoPending_ flag links
 * these paths, so that input is given back once per video whichever path comes first.
 */
#include "scenarios/actions/load_location_scenario_action.h"

#include <stdexcept>

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "scenarios/enum_field_names.h"
#include "toolkit/audio/sound_extensions.h"
#include "ui/gui_root.h"
#include "world/video_camera.h"

namespace scenarios {

app::Teleport LoadLocationScenarioAction::LocationOf(SceneToLoad scene) {
  using app::Teleport;
  switch (scene) {
    case SceneToLoad::Attic: return Teleport::TELEPORT_ATTIC;
    case SceneToLoad::Park: return Teleport::TELEPORT_PARK;
    case SceneToLoad::BussStop: return Teleport::TELEPORT_BUSSTOP;
    case SceneToLoad::School: return Teleport::TELEPORT_SCHOOL;
    case SceneToLoad::City: return Teleport::TELEPORT_CITY;
    case SceneToLoad::Forest: return Teleport::TELEPORT_FOREST;
  }
  // Reached only by a value outside the enum, for example a 9 read from data. The switch has no
  // default case, which lets the compiler warn when a new enumerator is left out.
  throw std::out_of_range("[LoadLocationScenarioAction] LoadScene " + std::to_string(core::ToInt(scene)) +
                          " is no scene to load");
}

void LoadLocationScenarioAction::DeclareFields(engine::FieldSink& f) {
  f("LoadScene", LoadScene, EnumFieldNames<SceneToLoad>());
  f("ShowVideo", ShowVideo);
  ListeningScenarioAction::DeclareFields(f);
}

void LoadLocationScenarioAction::DeclareDependencies(core::di::DependencySink& d) {
  d("SceneManager", SceneManager);
  d("GuiRoot", GuiRoot);
  d("VideoCamera", VideoCamera);
  d("Camera", Camera);
  ListeningScenarioAction::DeclareDependencies(d);
}

void LoadLocationScenarioAction::OnDerivedEnter() {
  // Resolved before the service check, so a bad LoadScene throws even when there is no scene
  // manager.
  location_ = LocationOf(LoadScene);
  if (!SceneManager) return;
  if (!ShowVideo) return SceneManager->LoadScene(location_, app::scene_switch::kStartPoint);

  if (engine::Camera* camera = Camera.Get()) {
    toolkit::SoundExtensions::Play(toolkit::Sound::Teleporting, camera->GetNode().GetTransform());
  } else {
    toolkit::SoundExtensions::Play(toolkit::Sound::Teleporting);
  }
  world::VideoCamera* video = VideoCamera.Get();
  if (!video) {
    // Without the player there is no video to wait for: the teleport follows at once.
    engine::Log::Warning("[LoadLocationScenarioAction] No video camera: the teleport goes without its video");
    return OnVideoFinished();
  }
  // Set before playback starts: if the video ends inside PlayVideoByName, InputBackOn clears the
  // flag and the check below leaves input on. Set afterwards, it would let input be switched off
  // with no event left to restore it.
  videoPending_ = true;
  subscriptions_.Listen(VideoCamera, video->VideoFinished, [this] { OnVideoFinished(); });
  video->PlayVideoByName(world::VideoCamera::TeleportVideoName, false);
  // A video that ended inside the call has already given input back.
  if (videoPending_ && GuiRoot) GuiRoot->IsInputEnabled(false);
}

void LoadLocationScenarioAction::OnVideoFinished() {
  InputBackOn();
  subscriptions_.Release();
  // Subscribed before LoadScene, so a completion raised during that call still reaches Done.
  subscriptions_.Listen(SceneManager, SceneManager->OnTeleportComplete(), [this](app::Teleport) { Done(); });
  SceneManager->LoadScene(location_, app::scene_switch::kStartPoint);
}

void LoadLocationScenarioAction::InputBackOn() {
  // Reads and clears the flag in one step, which makes repeated calls harmless: a normal end
  // followed by the state exit enables input only once.
  if (!std::exchange(videoPending_, false)) return;
  if (GuiRoot) GuiRoot->IsInputEnabled(true);
}

void LoadLocationScenarioAction::OnDerivedExit() {
  InputBackOn();
  ListeningScenarioAction::OnDerivedExit();
}

void LoadLocationScenarioAction::OnDerivedRelease() {
  InputBackOn();
  ListeningScenarioAction::OnDerivedRelease();
}

}  // namespace scenarios
