#pragma once

#include "progress/windows/area_window_mediator.h"
#include "progress/windows/unlock_main_view.h"

namespace progress {

// The unlock window's panel (Unlock). Container singleton; main thread only.
class UnlockMediator final : public AreaWindowMediator<UnlockMainView> {
 public:
  UnlockMediator()
      : AreaWindowMediator(ui::GuiPanelID::Unlock, "UnlockMediator", "UnlockAreaWindow",
                           &app::PrefabsProvider::UnlockAreaWindow) {}
};

}  // namespace progress
