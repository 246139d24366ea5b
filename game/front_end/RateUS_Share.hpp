#pragma once
// The three outward links, on the surviving object "SOUND": rate the game on its store page,
// see the maker's other games, and share a download invitation through the phone's share
// intent.

#include <string>

#include "platform/engine/core/component.hpp"

namespace game {

class RateUS_Share : public engine::Component {
public:
    // Opens the store page of this app, then remembers that the player went to rate.
    void User_RateUS_Click();
    // Opens the maker's page on the store.
    void User_MoreGame_Click();
    void shareApp();
    // The same as shareApp.
    void User_Share_TextURL();

    // The store's app-details address, ending in "?id=" ready for the identifier.
    static std::string store_details_address();
    // The store's developer address, ending in "?id=" ready for the company name.
    static std::string store_developer_address();
    static std::string share_text();
};

}  // namespace game
