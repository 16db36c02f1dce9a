/*
 * Shows the weather and time-of-day icons and hides the whole view where it does not belong on
 * screen. Initialize subscribes to the services it has and then sets the state by hand; from then
 * on events drive it. Weather and light changes go to UpdateIndicator, teleports to
 * SetActivePanel, and changes of the inventory button through UpdateVisible to SetActivePanel.
 */
#include "world/weather_indicator_view.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/set_active.h"

namespace world {
namespace {

using engine::SetActive;

}  // namespace

void WeatherIndicatorView::DeclareFields(engine::FieldSink& f) {
  f("Sun", Sun);
  f("Rain", Rain);
  f("Day", Day);
  f("Night", Night);
  core::di::SceneObject::DeclareFields(f);
}

void WeatherIndicatorView::Initialize() {
  // A second call refreshes the view but does not subscribe again, which could run a handler twice
  // per event.
  if (!initialised_) {
    initialised_ = true;
    if (NatureController)
      NatureController->OnWeatherChanged.Subscribe(engine::MakeDelegate(this, &WeatherIndicatorView::UpdateIndicator));
    if (DayLightController)
      DayLightController->OnLightCycleChanged.Subscribe(
          engine::MakeDelegate(this, &WeatherIndicatorView::UpdateIndicator));
    if (SceneManager)
      SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &WeatherIndicatorView::SetActivePanel));
    if (GuiControlsManager)
      GuiControlsManager->StateUpdated().Subscribe(engine::MakeDelegate(this, &WeatherIndicatorView::UpdateVisible));
  }
  // EMPTY is neither of the scenes excluded in SetActivePanel, so without a scene manager the
  // button alone decides.
  SetActivePanel(SceneManager ? SceneManager->CurrentScene() : app::Teleport::EMPTY);
  UpdateIndicator();
}

void WeatherIndicatorView::OnDestroy() {
  // Nothing was subscribed before Initialize. Each delegate below is rebuilt from the same object
  // and method so that it matches the one subscribed.
  if (!initialised_) return;
  if (NatureController)
    NatureController->OnWeatherChanged.Unsubscribe(engine::MakeDelegate(this, &WeatherIndicatorView::UpdateIndicator));
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Unsubscribe(
        engine::MakeDelegate(this, &WeatherIndicatorView::UpdateIndicator));
  if (SceneManager)
    SceneManager->OnTeleportComplete().Unsubscribe(engine::MakeDelegate(this, &WeatherIndicatorView::SetActivePanel));
  if (GuiControlsManager)
    GuiControlsManager->StateUpdated().Unsubscribe(engine::MakeDelegate(this, &WeatherIndicatorView::UpdateVisible));
}

bool WeatherIndicatorView::InventoryButtonOn() const {
  return GuiControlsManager && GuiControlsManager->GetGuiControlState(ui::GuiControlID::InventoryButton);
}

void WeatherIndicatorView::SetActivePanel(app::Teleport teleport) {
  const bool shown = InventoryButtonOn() && teleport != app::Teleport::TELEPORT_ATTIC &&
                     teleport != app::Teleport::TELEPORT_BUSSTOP;
  if (IsAlive() && IsAttached()) GetNode().SetActive(shown);
}

// A missing controller leaves its pair of icons as they are. A weather other than clear or rain
// turns both weather icons off.
void WeatherIndicatorView::UpdateIndicator() {
  if (NatureController) {
    const app::Weather weather = NatureController->Weather();
    SetActive(Sun, weather == app::Weather::Clear);
    SetActive(Rain, weather == app::Weather::Rain);
  }
  if (DayLightController) {
    const app::LightCycle phase = DayLightController->LightCycle();
    SetActive(Day, phase == app::LightCycle::Morning || phase == app::LightCycle::Afternoon);
    SetActive(Night, phase == app::LightCycle::Evening || phase == app::LightCycle::Night);
  }
}

void WeatherIndicatorView::UpdateVisible(ui::GuiControlID guiControlId, bool /*val*/) {
  if (guiControlId != ui::GuiControlID::InventoryButton) return;
  // The event's value is ignored: SetActivePanel asks the manager for the button's state.
  SetActivePanel(SceneManager ? SceneManager->CurrentScene() : app::Teleport::EMPTY);
}

}  // namespace world
