/*
 * Reads the device's own answer first, then stacks two scoped overrides and checks that the
 * innermost one wins. Leaving each scope must bring back the answer from before it, down to the
 * device's own.
 */
#include "engine/network.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NetworkTest, TheOverrideAnswersWhileItLivesAndNests) {
  const NetworkReachability device = Network::GetReachability();
  EXPECT_NE(device, NetworkReachability::ReachableViaCarrierDataNetwork) << "a headless device has no carrier";
  {
    ScopedReachability none(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::GetReachability(), NetworkReachability::NotReachable);
    {
      ScopedReachability carrier(NetworkReachability::ReachableViaCarrierDataNetwork);
      EXPECT_EQ(Network::GetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    EXPECT_EQ(Network::GetReachability(), NetworkReachability::NotReachable);
  }
  EXPECT_EQ(Network::GetReachability(), device);
}

}  // namespace
}  // namespace engine
