#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/enum_info.h"
#include "domain/ui/i_allert_helper.h"

namespace ui::testing {

// Alerts that write what they were asked ("bank Hard", "inventory full 10") and keep the last inventory
// offer's buttons, so a test presses buy or cancel.
class FakeAllertHelper final : public IAllertHelper {
 public:
  std::vector<std::string> calls;
  std::function<void()> buy, cancel;

  void ShowAllertToBank(app::CurrencyType type) override { calls.push_back("bank " + core::EnumToString(type)); }
  void ShowInventoryAllert(const std::string& cost, std::function<void()> onBuy, std::function<void()> onCancel) override {
    calls.push_back("inventory full " + cost);
    buy = std::move(onBuy);
    cancel = std::move(onCancel);
  }
};

}  // namespace ui::testing
