#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace core {

// Texts for display in the invariant culture, whatever the device's locale.

// Exactly `decimals` digits after a '.' point ("{0:0.00}": 12.5 gives "12.50", never "12,50"); the
// non-finite values as "NaN", "Infinity", "-Infinity".
std::string FormatFixed(double value, int decimals);

// The general date form "MM/dd/yyyy HH:mm:ss" (06/21/2024 18:00:00), whatever the moment's kind.
std::string InvariantGeneralDate(const DateTime& moment);

// At most `maxCharacters` code points of a UTF-8 text, never cutting one apart (outside texts shown in a
// window are cut to a length the window can hold).
std::string CutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace core
