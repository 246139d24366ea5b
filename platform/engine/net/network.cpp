// Network reachability from the desktop's interfaces, or as forced.
#include "platform/engine/net/network.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

// Answers with the forced value while forcing is on, otherwise with a fresh scan of the interfaces
// on each call.
NetworkReachability Network::reachability() const {
    if (forced_.load()) return forced_value_.load();
    return detect();
}

void Network::force(NetworkReachability r) {
    // The value goes in before the flag, so a reader that sees forcing newly switched on cannot
    // pick up the older value.
    forced_value_.store(r);
    forced_.store(true);
}

void Network::use_device() {
    forced_.store(false);
}

NetworkReachability Network::detect() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so check before reading the family.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        // The first match ends the loop.
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
