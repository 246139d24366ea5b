// Network reachability: forced by tests and the offline switch, else asked of the device.

#include "platform/engine/net/network.hpp"

#include <gtest/gtest.h>

namespace {

using engine::NetworkReachability;

TEST(Network, ForcedAnswersWinUntilTheDeviceIsAskedAgain) {
    engine::Network net;
    net.force_offline();
    EXPECT_EQ(net.reachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(net.reachable());
    net.force(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(net.reachable());
    net.force_online();
    EXPECT_EQ(net.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    net.use_device();
    EXPECT_FALSE(net.forced());
    EXPECT_EQ(net.reachability(), engine::Network::detect());
}

}  // namespace
