/*
 * Switches rain particles and sound together and keeps their node over the heroine. Weather
 * changes and teleport starts both lead to an UpdateWeather overload, which reduces them to one
 * yes or no for Rain. The subscriptions made in OnInjected are undone in OnDestroy.
 */
#include "world/rain_controller.h"

#include "engine/delegate.h"
#include "engine/transform.h"
#include "toolkit/audio/sound.h"
#include "toolkit/audio/sound_extensions.h"

namespace world {

void RainController::OnInjected() {
  // Taken before the first UpdateWeather, because Rain switches emission through this reference.
  _emissionRain = engine::Ref<engine::ParticleSystem>::FromThis(GetComponent<engine::ParticleSystem>());
  UpdateWeather();
  if (NatureController)
    NatureController->OnWeatherChanged.Subscribe(
        engine::MakeDelegate(this, static_cast<void (RainController::*)()>(&RainController::UpdateWeather)));
  if (SceneManager)
    SceneManager->OnTeleportStarted().Subscribe(
        engine::MakeDelegate(this, static_cast<void (RainController::*)(app::Teleport)>(&RainController::UpdateWeather)));
  // Read once, before Update starts moving the node; read later, it would already include the
  // heroine's height. A node placed at y 10 stands at 11.5 when she is at 1.5.
  rainLevel = GetTransform().GetPosition().y;
}

void RainController::OnDestroy() {
  // The casts choose between the two overloads and must match those used when subscribing.
  if (NatureController)
    NatureController->OnWeatherChanged.Unsubscribe(
        engine::MakeDelegate(this, static_cast<void (RainController::*)()>(&RainController::UpdateWeather)));
  if (SceneManager)
    SceneManager->OnTeleportStarted().Unsubscribe(
        engine::MakeDelegate(this, static_cast<void (RainController::*)(app::Teleport)>(&RainController::UpdateWeather)));
}

void RainController::Rain(bool on) {
  if (engine::ParticleSystem* particles = _emissionRain.Get()) particles->SetEmissionEnabled(on);
  if (!on) {
    toolkit::SoundExtensions::Stop(toolkit::Sound::Rain);
    return;
  }
  // The rain loops: a second instance on every new assignment would stack up.
  if (!toolkit::SoundExtensions::IsPlaying(toolkit::Sound::Rain)) toolkit::SoundExtensions::Play(toolkit::Sound::Rain);
}

void RainController::UpdateWeather() { Rain(NatureController && NatureController->Weather() == app::Weather::Rain); }

// The argument is the destination, so a journey to the attic stops the rain although the weather
// is still Rain, and a journey elsewhere starts it again.
void RainController::UpdateWeather(app::Teleport teleport) {
  Rain(teleport != app::Teleport::TELEPORT_ATTIC && NatureController &&
       NatureController->Weather() == app::Weather::Rain);
}

void RainController::Update() {
  const glm::vec3 heroine = CharacterControl ? CharacterControl->CharWorldPosition() : glm::vec3(0.f);
  GetTransform().SetPosition({heroine.x, heroine.y + rainLevel, heroine.z});
}

}  // namespace world
