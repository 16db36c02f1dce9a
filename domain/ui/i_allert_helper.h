#pragma once

#include <functional>
#include <string>

#include "domain/app/currency.h"

namespace ui {

// The alert and confirmation dialog service, as the application shell calls it. The interface's own
// subsystem implements it.
class IAllertHelper {
 public:
  virtual ~IAllertHelper() = default;
  // The low-balance alert of that currency, with a button that opens the bank at its tab.
  virtual void ShowAllertToBank(app::CurrencyType currencyType) = 0;
  // The inventory-full alert offering more room for `cost` (a decimal text) in hard currency: buy or cancel.
  virtual void ShowInventoryAllert(const std::string& cost, std::function<void()> buy,
                                   std::function<void()> cancel) = 0;
};

}  // namespace ui
