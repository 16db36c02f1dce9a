#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace scenarios {

// The text of a scenario's pending wait end ("TimePointer"). Written in one invariant form, UTC, whole
// seconds: "MM/dd/yyyy HH:mm:ss", so that a culture change or a save moved to another device keeps its
// meaning. Read: that form, ISO 8601 ("2025-01-02T03:04:05Z"), "dd.MM.yyyy H:mm:ss" and
// "M/d/yyyy h:mm:ss tt", each as UTC (ISO with an offset is converted); anything else is no moment.
struct TimePointerText {
  static std::string Format(core::DateTime utc);
  static std::optional<core::DateTime> Parse(std::string_view text);
};

}  // namespace scenarios
