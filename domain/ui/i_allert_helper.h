#pragma once

#include <string>

#include "domain/app/currency.h"

namespace ui {

// The alert and confirmation dialog service, as the application shell and the feature subsystems below the
// interface call it. The interface's own subsystem implements it.
class IAllertHelper {
 public:
  virtual ~IAllertHelper() = default;
  // The low-balance alert of that currency, with a button that opens the bank at its tab.
  virtual void ShowAllertToBank(app::CurrencyType currencyType) = 0;
  // A notice with OK: a localisation key or an already localised text.
  virtual void ShowSimpleAllert(const std::string& message) = 0;
  // The notice that the season is over.
  virtual void ShowSeasonIsOver() = 0;
};

}  // namespace ui
