#pragma once

#include "domain/app/currency.h"
#include "engine/event.h"

namespace online {

// The bank window as the HUD's currency buttons and the phone open it. The bank's mediator implements it
// and is registered under it.
class IBankMediator {
 public:
  virtual ~IBankMediator() = default;
  // Selects the tab of that currency for the next show.
  virtual void SetStartTabs(app::CurrencyType type) = 0;
  virtual void Show() = 0;
  // Raised after every hide of the window, wherever it was opened from.
  virtual engine::Event<>& OnHide() = 0;
  // Raised after each purchase of currency that went through.
  virtual engine::Event<>& PurchaseCompleteSuccess() = 0;
};

}  // namespace online
