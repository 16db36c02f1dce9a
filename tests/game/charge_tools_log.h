#pragma once

#include <string>

#include "engine/log.h"

namespace app::testing {

// The warnings the charge tools write as their normal account of what they do: the charge before and after a
// change, the clocks and the catch-up, the saved background time.
inline bool IsChargeToolsAccount(engine::LogLevel level, const std::string& message) {
  static const char* const kAccounts[] = {"[ToolsTime] CurrentTime ", "[ToolsTime] Tool ", "[ToolsTime] OffTime is ",
                                          "[ToolModel] Old charge ", "[ToolModel] New charge "};
  if (level != engine::LogLevel::Warning) return false;
  for (const char* prefix : kAccounts)
    if (message.starts_with(prefix)) return true;
  return false;
}

}  // namespace app::testing
