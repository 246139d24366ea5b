#pragma once
// Whether the device can reach the internet, as the game and the ad service ask it. Each world
// has its own (a world service). A fresh one answers "reachable" until told otherwise, so tests
// do not depend on the machine they run on; the app asks the device (a network interface that is
// up) unless the --offline flag forces it offline.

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
    std::atomic<bool> forced_{true};
    std::atomic<NetworkReachability> forced_value_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace engine
