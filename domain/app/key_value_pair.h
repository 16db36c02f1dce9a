#pragma once

namespace app {

// A pair stored as the object {"Key": ..., "Value": ...}.
template <class K, class V>
struct KeyValuePair {
  K Key{};
  V Value{};
  bool operator==(const KeyValuePair&) const = default;
};

}  // namespace app
