#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/enum_info.h"
#include "engine/event.h"
#include "domain/ui/i_allert_helper.h"

namespace ui::testing {

// Records each alert asked for as one line: "bank <currency>", "inventory full <cost>", "simple <message>",
// "season over", "low charge <message>", "teleport <location name>", "spend <currency> <price>", "permission <message>".
// The last inventory offer's buttons, the low-charge and permission alerts' action and the last teleport's or
// spend's yes are kept, so a test presses them; Close raises
// AllertClosed as the dialog does when an alert closes.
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
  void ShowPermissionAllert(const std::string& message, std::function<void()> onClose) override {
    calls.push_back("permission " + message);
    action = std::move(onClose);
  }
  void LowChargeWarning(const std::string& msg, std::function<void()> onAction) override {
    calls.push_back("low charge " + msg);
    action = std::move(onAction);
  }
  void ShowSpendCurrencyAlert(app::CurrencyType type, int price, std::function<void()> onYes) override {
    calls.push_back("spend " + core::EnumToString(type) + " " + std::to_string(price));
    yes = std::move(onYes);
  }
  void ShowTeleportAllert(const std::string& locationName, std::function<void()> onYes) override {
    calls.push_back("teleport " + locationName);
    yes = std::move(onYes);
  }
  void AddAllertClosed(const engine::Event<>::Handler& handler) override { closed.Subscribe(handler); }
  bool RemoveAllertClosed(const engine::Event<>::Handler& handler) override { return closed.Unsubscribe(handler); }

  // The alert closes by cancel (or by yes, which then runs its action after the close event).
  void Close(bool pressYes = false) {
    closed.Raise();
    if (pressYes && yes) {
      auto run = std::move(yes);
      yes = nullptr;
      run();
    }
  }

  std::function<void()> yes;
  engine::Event<> closed;
};

}  // namespace ui::testing
