#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/enum_info.h"
#include "domain/ui/i_allert_helper.h"

namespace ui::testing {

// Records each alert asked for as one line: "bank <currency>", "inventory full <cost>", "simple <message>",
// "season over", "low charge <message>". The last inventory offer's buttons are kept, so a test presses buy or cancel; so is the low-charge alert's action.
struct RecordingAllertHelper final : IAllertHelper {
  std::vector<std::string> calls;
  std::function<void()> buy, cancel, action;

  void ShowAllertToBank(app::CurrencyType type) override { calls.push_back("bank " + core::EnumToString(type)); }
  void ShowInventoryAllert(const std::string& cost, std::function<void()> onBuy, std::function<void()> onCancel) override {
    calls.push_back("inventory full " + cost);
    buy = std::move(onBuy);
    cancel = std::move(onCancel);
  }
  void ShowSimpleAllert(const std::string& message) override { calls.push_back("simple " + message); }
  void ShowSeasonIsOver() override { calls.push_back("season over"); }
  void LowChargeWarning(const std::string& msg, std::function<void()> onAction) override {
    calls.push_back("low charge " + msg);
    action = std::move(onAction);
  }
};

}  // namespace ui::testing
