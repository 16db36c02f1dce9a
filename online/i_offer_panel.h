#pragma once

#include <memory>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"

namespace online {

// The HUD's offer countdown panel, a component on the HUD's offer node. The offers' own panel component
// implements it.
class IOfferPanel {
 public:
  virtual ~IOfferPanel() = default;
  // Shows the panel with the localised name, the icon and a countdown to the end.
  virtual void InitOfferPanel(const std::string& name, core::DateTime end, core::DateTime start,
                              const std::string& icon, const app::AtlasHolder* atlases,
                              std::shared_ptr<app::ICurrentTimeProvider> clock) = 0;
  virtual void StopOffer() = 0;
};

}  // namespace online
