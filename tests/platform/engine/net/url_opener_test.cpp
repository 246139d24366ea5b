// Opening web addresses: only http and https go to the launcher's opener, every request is
// logged, an opener that cannot show one is logged too, and addresses are encoded as a browser
// takes them.

#include "platform/engine/net/url_opener.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/log.hpp"
#include "recording_url_opener.hpp"

namespace {

TEST(UrlOpener, OnlyWebAddressesWithoutControlCharactersAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.example.org/store/apps/details?id=com.a.b", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},
        {"https://play.example.org/store/apps/developer?id=Small Garage Games", true},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::is_openable_url(c.url), c.ok) << c.url;
}

TEST(UrlOpener, OpenLogsTheAddressAndHandsOnlyWebAddressesOn) {
    engine::debug_log().set_capture(true);
    // Lines captured earlier would satisfy contains() below, so the capture starts empty.
    engine::debug_log().clear_captured();
    {
        engine::UrlLauncher launcher;
        testing_support::RecordingUrlOpener rec(launcher);
        launcher.open("https://example.org/page?id=1");
        launcher.open("file:///etc/passwd");
        // This has to be an ASSERT, because the next line indexes the list and must not run on an
        // empty one.
        ASSERT_EQ(rec.opened().size(), 1u);
        EXPECT_EQ(rec.opened()[0], "https://example.org/page?id=1");
    }
    EXPECT_TRUE(engine::debug_log().contains("Open URL: https://example.org/page?id=1"));
    EXPECT_TRUE(engine::debug_log().contains("Open URL: file:///etc/passwd"));
    // The launcher and recorder are gone by now, but the log outlives the test, so capture is
    // switched off and emptied for whatever runs next.
    engine::debug_log().set_capture(false);
    engine::debug_log().clear_captured();
}

TEST(UrlOpener, WithNoOpenerOnlyTheLogLineRemains) {
    // A fresh launcher has none; taking an opener out leaves none either.
    engine::UrlLauncher launcher;
    EXPECT_NO_THROW(launcher.open("https://example.org"));
    testing_support::RecordingUrlOpener rec(launcher);
    // set_opener hands back the opener it replaces, so a non-null result shows that the recorder
    // was installed. The recorder shares its list with rec, which is why opened() can still be
    // read afterwards.
    EXPECT_NE(launcher.set_opener(nullptr), nullptr);
    launcher.open("https://example.org");
    EXPECT_TRUE(rec.opened().empty());
}

TEST(UrlOpener, AnOpenerThatCannotShowTheAddressIsLogged) {
    struct Refusing final : engine::UrlOpener {
        bool open(const std::string&) override { return false; }
    };
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_captured();
    engine::UrlLauncher launcher;
    launcher.set_opener(std::make_unique<Refusing>());
    launcher.open("https://example.org/a");
    EXPECT_TRUE(engine::debug_log().contains("The address could not be opened"));
    engine::debug_log().set_capture(false);
    engine::debug_log().clear_captured();
}

TEST(UrlOpener, EncodesWhatABrowserWouldNotTakeAsItStands) {
    EXPECT_EQ(engine::encode_url("https://h/p?id=Small Garage Games"), "https://h/p?id=Small%20Garage%20Games");
    // The percent sign stays as it is, so an address that is already encoded does not get encoded
    // twice.
    EXPECT_EQ(engine::encode_url("https://h/a\"b<c>%"), "https://h/a%22b%3Cc%3E%");
    // Encoding goes byte by byte: one accented letter is two bytes in UTF-8 and becomes two
    // escapes.
    EXPECT_EQ(engine::encode_url("https://h/\xC3\xA9"), "https://h/%C3%A9");
}

}  // namespace
