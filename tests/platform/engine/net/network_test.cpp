// Network reachability: reachable when fresh, forced by tests and the offline switch, else asked
// of the device.

#include "platform/engine/net/network.hpp"

#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace {

using engine::NetworkReachability;

TEST(Network, ForcedAnswersWinUntilTheDeviceIsAskedAgain) {
    engine::Network net;
    // Fresh: reachable whatever machine the test runs on.
    EXPECT_TRUE(net.forced());
    EXPECT_EQ(net.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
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

TEST(Network, TwoWorldsInOneProcessHaveTheirOwnNetwork) {
    testing_support::TestWorld offline, online;
    offline->service<engine::Network>().force_offline();
    EXPECT_FALSE(offline->service<engine::Network>().reachable());
    EXPECT_TRUE(online->service<engine::Network>().reachable());
    EXPECT_NE(&offline->service<engine::Network>(), &online->service<engine::Network>());
}

}  // namespace
