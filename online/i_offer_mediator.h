#pragma once

#include <string>

#include "core/date_time.h"
#include "engine/event.h"

namespace online {

// The special offers as the HUD follows them, the cheat panel starts them and the inventory asks for the
// starter kit. The offer window's mediator implements it and is registered under it.
class IOfferMediator {
 public:
  virtual ~IOfferMediator() = default;
  // An offer starts showing: its name key, the HUD icon's name, its end and its start.
  virtual engine::Event<std::string, std::string, core::DateTime, core::DateTime>& StartShowOfferHUD() = 0;
  virtual engine::Event<>& OnStopActiveOffer() = 0;
  // Starts every offer that may run now (the cheat panel's next offer).
  virtual void StartAllOffers() = 0;
  // With true the offer window presents the starter-kit offer at its next show, once.
  virtual void SetForceShowStartOffer(bool value) = 0;
};

}  // namespace online
