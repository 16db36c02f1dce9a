#pragma once

#include <string>
#include <vector>

#include "core/enum_info.h"
#include "domain/ui/i_allert_helper.h"

namespace ui::testing {

// Records each alert asked for as one line: "bank <currency>", "simple <message>", "season over".
struct RecordingAllertHelper final : IAllertHelper {
  std::vector<std::string> calls;

  void ShowAllertToBank(app::CurrencyType type) override { calls.push_back("bank " + core::EnumToString(type)); }
  void ShowSimpleAllert(const std::string& message) override { calls.push_back("simple " + message); }
  void ShowSeasonIsOver() override { calls.push_back("season over"); }
};

}  // namespace ui::testing
