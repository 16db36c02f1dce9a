#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace app::testing {

// The collaborators whose classes are still to come: resolving the objects that take them logs these lines,
// and nothing else may fail to resolve. Whoever builds one of them takes its line out.
inline const std::vector<std::string> kStillToCome = {
    // The light and the weather look for the spell system when they start.
    "Magic mediator wasn't found. Active spell can't be checked.",
};

inline bool IsStillToCome(const std::string& message) {
  return std::find(kStillToCome.begin(), kStillToCome.end(), message) != kStillToCome.end();
}

}  // namespace app::testing
