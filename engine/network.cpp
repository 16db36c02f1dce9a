/*
 * Answers reachability from the flags of the local network interfaces, without sending anything,
 * unless a ScopedReachability has stored a value in the shared override.
 */
#include "engine/network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {
namespace {

std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}

}  // namespace

NetworkReachability Network::GetReachability() {
  if (Override()) return *Override();
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// previous_ is copied before the body replaces the override. Nested scopes must therefore end in
// reverse order, each restoring what it found.
ScopedReachability::ScopedReachability(NetworkReachability value) : previous_(Override()) { Override() = value; }

ScopedReachability::~ScopedReachability() { Override() = previous_; }

}  // namespace engine
