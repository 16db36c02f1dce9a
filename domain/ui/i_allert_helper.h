#pragma once

#include <functional>
#include <string>

#include "domain/app/currency.h"
#include "engine/event.h"

namespace ui {

// The alert and confirmation dialog service, as the lower layers call it; ui::AllertHelper implements it and
// the container hands out that one object under both keys. A call added here takes the signature that
// AllertHelper already declares, which then overrides it.
class IAllertHelper {
 public:
  virtual ~IAllertHelper() = default;
  // The low-balance alert of that currency, with a button that opens the bank at its tab.
  virtual void ShowAllertToBank(app::CurrencyType currencyType) = 0;
  // The inventory-full alert offering more room for `cost` (a decimal text) in hard currency: buy or cancel.
  virtual void ShowInventoryAllert(const std::string& cost, std::function<void()> buy,
                                   std::function<void()> cancel) = 0;
  // Spend `price` of that currency? Yes runs the action.
  virtual void ShowSpendCurrencyAlert(app::CurrencyType currency, int price, std::function<void()> actionAfterSkip) = 0;
  // A notice with OK: a localisation key or an already localised text.
  virtual void ShowSimpleAllert(const std::string& message) = 0;
  // A one-button notice about a permission (`message` as given, not looked up); closing it runs `action`.
  virtual void ShowPermissionAllert(const std::string& message, std::function<void()> action) = 0;
  // The notice that the season is over.
  virtual void ShowSeasonIsOver() = 0;
  // The notice that a tool lacks charge (`msg` as given, not looked up), whose button runs `action`.
  virtual void LowChargeWarning(const std::string& msg, std::function<void()> action) = 0;
  // Go to the named location (an empty name asks without one)? Yes runs the action.
  virtual void ShowTeleportAllert(const std::string& locationName, std::function<void()> runAction) = 0;
  // AllertClosed: raised whenever an alert closes, by either button, before its action runs. Adding and
  // removing are locked; Remove tells whether the handler was there.
  virtual void AddAllertClosed(const engine::Event<>::Handler& handler) = 0;
  virtual bool RemoveAllertClosed(const engine::Event<>::Handler& handler) = 0;
};

}  // namespace ui
