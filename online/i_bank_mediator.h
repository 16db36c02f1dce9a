#pragma once

#include "domain/app/currency.h"

namespace online {

// The bank window as the HUD's currency buttons open it. The bank's mediator implements it and is
// registered under it.
class IBankMediator {
 public:
  virtual ~IBankMediator() = default;
  // Selects the tab of that currency for the next show.
  virtual void SetStartTabs(app::CurrencyType type) = 0;
  virtual void Show() = 0;
};

}  // namespace online
