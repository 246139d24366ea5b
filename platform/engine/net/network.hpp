#pragma once
// Whether the device can reach the internet, as the game and the ad service ask it. On the
// desktop it looks for a network interface that is up; tests and the --offline flag set it.

#include <atomic>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    NetworkReachability reachability() const;
    bool reachable() const { return reachability() != NetworkReachability::NotReachable; }

    // Answers `r` from now on, whatever the device says.
    void force(NetworkReachability r);
    void force_offline() { force(NetworkReachability::NotReachable); }
    void force_online() { force(NetworkReachability::ReachableViaLocalAreaNetwork); }
    // Goes back to asking the device.
    void use_device();
    bool forced() const { return forced_.load(); }

    // What the desktop reports: a running interface other than loopback with an address.
    static NetworkReachability detect();

private:
    std::atomic<bool> forced_{false};
    std::atomic<NetworkReachability> forced_value_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

// The device's network.
Network& network();

}  // namespace engine
