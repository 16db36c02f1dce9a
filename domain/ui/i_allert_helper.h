#pragma once

#include "domain/app/currency.h"

namespace ui {

// The alert and confirmation dialog service, as the application shell calls it. The interface's own
// subsystem implements it.
class IAllertHelper {
 public:
  virtual ~IAllertHelper() = default;
  // The low-balance alert of that currency, with a button that opens the bank at its tab.
  virtual void ShowAllertToBank(app::CurrencyType currencyType) = 0;
};

}  // namespace ui
