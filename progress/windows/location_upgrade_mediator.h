#pragma once

#include "progress/windows/area_window_mediator.h"
#include "progress/windows/location_upgrade_main_view.h"

namespace progress {

// The upgrade window's panel (LocationUpgrade). Container singleton; main thread only.
class LocationUpgradeMediator final : public AreaWindowMediator<LocationUpgradeMainView> {
 public:
  LocationUpgradeMediator()
      : AreaWindowMediator(ui::GuiPanelID::LocationUpgrade, "LocationUpgradeMediator", "LocationUpgradeWindow",
                           &app::PrefabsProvider::LocationUpgradeWindow) {}
};

}  // namespace progress
