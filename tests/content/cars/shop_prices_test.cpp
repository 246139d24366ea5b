// The shop file's prices of the second car, the nitro, the drive types and the driving aids: the
// shipped values, and a fault in any of them named by line and field.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/car_file.hpp"

namespace {

const std::string kPaints =
    "paint = [0, 1, 2, 3, 4, 5]\nrims = [0, 1, 2, 3, 4, 5]\nstickers = [0, 1, 2, 3, 4, 5]\n"
    "engine_step = 1\nspeed_step = 1\nbrake_step = 1\n";  // lines 1 to 6

// The arguments go into the text as they are, so a case can pass a quoted string or a list of the
// wrong length. The last three prices differ from each other, so fields read in the wrong place
// would show.
std::string shop(const std::string& car, const std::string& nitro, const std::string& awd) {
    return kPaints + "car_2 = " + car + "\nnitro = " + nitro + "\nawd = " + awd + "\nrwd = 2\ntcs = 3\nesp = 4\n";
}

TEST(ShopPrices, TheShippedShopKeepsTheGaragesPrices) {
    const content::ShopPrices& s = content::shipped_shop();
    EXPECT_EQ(s.second_car, 3500);
    EXPECT_EQ(s.nitro[0], 850);
    EXPECT_EQ(s.nitro[1], 1550);
    EXPECT_EQ(s.awd, 1450);
    EXPECT_EQ(s.rwd, 750);
    EXPECT_EQ(s.tcs, 1150);
    EXPECT_EQ(s.esp, 1850);
}

TEST(ShopPrices, ReadsEachPrice) {
    const content::ShopPrices s = content::read_shop(shop("3000", "[10, 20]", "1"));
    EXPECT_EQ(s.second_car, 3000);
    EXPECT_EQ(s.nitro[0], 10);
    EXPECT_EQ(s.nitro[1], 20);
    EXPECT_EQ(s.awd, 1);
    EXPECT_EQ(s.rwd, 2);
    EXPECT_EQ(s.tcs, 3);
    EXPECT_EQ(s.esp, 4);
}

TEST(ShopPrices, AFaultNamesItsLineAndField) {
    struct Case {
        std::string text;
        const char* message;
    };
    // List entries are counted from 0, so the 2.5 is reported as nitro[1]. The last case leaves
    // out esp, and its message has no line number.
    const Case cases[] = {
        {shop("-1", "[10, 20]", "1"), "shop: line 7: car_2: -1 is out of range (0 to 1e+06)"},
        {shop("35.5", "[10, 20]", "1"), "shop: line 7: car_2: expected a whole number of coins"},
        {shop("\"a lot\"", "[10, 20]", "1"), "shop: line 7: car_2: expected a number"},
        {shop("1", "[10]", "1"), "shop: line 8: nitro: expected 2 entries, found 1"},
        {shop("1", "[10, 2.5]", "1"), "shop: line 8: nitro[1]: expected a whole number of coins"},
        {shop("1", "10", "1"), "shop: line 8: nitro: expected a list"},
        {shop("1", "[10, 20]", "2000000"), "shop: line 9: awd: 2e+06 is out of range (0 to 1e+06)"},
        {kPaints + "car_2 = 1\nnitro = [1, 2]\nawd = 1\nrwd = 2\ntcs = 3\n", "shop: esp: missing"},
    };
    for (const Case& c : cases) {
        try {
            content::read_shop(c.text);
            ADD_FAILURE() << "read without a fault: " << c.message;
        } catch (const content::CarFileError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
