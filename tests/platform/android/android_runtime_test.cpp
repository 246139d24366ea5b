// The desktop Android framework: classes by name, objects and calls, the call record, the
// interface thread's toasts, the share intent's clipboard copy, and a missing activity.

#include "platform/android/android_runtime.hpp"

#include <gtest/gtest.h>

#include "../engine/net/recording_url_opener.hpp"
#include "platform/android/android_names.hpp"
#include "platform/android/clipboard.hpp"
#include "platform/android/java_class.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace {

namespace names = android::names;
using android::JavaClass;
using android::JavaException;
using android::JavaObject;

// Each test has a fresh world, and with it a fresh framework, board and clipboard.
class AndroidRuntimeTest : public ::testing::Test {
protected:
    android::AndroidRuntime& runtime() { return w->service<android::AndroidRuntime>(); }
    engine::ToastBoard& toasts() { return w->service<engine::ToastBoard>(); }

    testing_support::TestWorld w;
    // Initialised from w through runtime(), so w has to be declared above it: members are built in
    // the order of their declaration.
    android::AndroidRuntime& rt = runtime();
};

TEST_F(AndroidRuntimeTest, UnknownClassesMethodsAndFieldsThrowAndAreStillRecorded) {
    EXPECT_THROW(JavaClass(rt, "android.nothing.Here"), JavaException);
    JavaClass intent(rt, names::kIntentClass);
    EXPECT_THROW(intent.get_static<std::string>("NO_SUCH_FIELD"), JavaException);
    JavaObject obj(rt, names::kIntentClass);
    EXPECT_THROW(obj.call("noSuchMethod"), JavaException);
    // A null reference that came from this framework.
    EXPECT_THROW(JavaObject(&rt).call("show"), JavaException);
    EXPECT_THROW(intent.get_static<std::int32_t>("ACTION_SEND"), JavaException);  // it is text
    auto calls = runtime().call_texts();
    // Each step above leaves one record, failed or not: two class lookups, the unknown field, the
    // new intent, the unknown method, the call on null and the field read as the wrong type, 7 in
    // all.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0], "class android.nothing.Here");
    EXPECT_EQ(calls[4], "call android.content.Intent.noSuchMethod()");
    EXPECT_EQ(calls[5], "call null.show()");
}

TEST_F(AndroidRuntimeTest, IntentSettersReturnTheIntentAndKeepTheirValues) {
    JavaObject intent(rt, names::kIntentClass);
    JavaObject same = intent.call<JavaObject>("setType", "text/plain");
    // The setter returns a reference to the same object rather than a copy, so chained calls all
    // change one intent.
    EXPECT_EQ(same.state(), intent.state());
    intent.call<JavaObject>("putExtra", names::kExtraText, std::string("hello"));
    EXPECT_EQ(intent.state()->fields.at("type").as_string(), "text/plain");
    // Extras share the field map with the intent's own values; the "extra:" prefix keeps an extra
    // from colliding with a field such as "type".
    EXPECT_EQ(intent.state()->fields.at(std::string("extra:") + names::kExtraText).as_string(), "hello");
}

TEST_F(AndroidRuntimeTest, ToastsAreMadeOnlyOnTheInterfaceThreadAndShownOverTheGame) {
    JavaClass toast(rt, names::kToastClass);
    JavaObject activity = runtime().current_activity();
    ASSERT_TRUE(activity);
    // This runs on the test's own thread, where making a toast is refused.
    EXPECT_THROW(toast.call_static<JavaObject>("makeText", activity, std::string("x"), 0), JavaException);

    // Captures by value, because the body runs on the interface thread and must hold its own
    // references to the activity and the class.
    android::Runnable show = [activity, toast] {
        toast.call_static<JavaObject>("makeText", activity, std::string("Hello"), names::kToastLengthShort)
            .call("show");
    };
    // Drops the records of the lookups and the refused toast, so that exactly the three calls of
    // this run remain to be counted.
    runtime().clear_calls();
    activity.call("runOnUiThread", show);
    // The runnable is executed on another thread; without this wait the board and the call record
    // could be read too early.
    runtime().ui_thread().wait_idle();
    EXPECT_EQ(toasts().current(), "Hello");
    auto calls = runtime().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "call org.enginehost.player.GameActivity.runOnUiThread(Runnable)");
    // The request itself is recorded on the calling thread; only the two calls made inside the
    // runnable carry the interface thread's mark.
    EXPECT_FALSE(calls[0].on_ui_thread);
    // In a record, objects appear by class name, strings in quotes and numbers bare, so
    // kToastLengthShort shows as 0.
    EXPECT_EQ(calls[1].text, "call android.widget.Toast.makeText(org.enginehost.player.GameActivity, \"Hello\", 0)");
    EXPECT_TRUE(calls[1].on_ui_thread);
    EXPECT_EQ(calls[2].text, "call android.widget.Toast.show()");
    EXPECT_TRUE(calls[2].on_ui_thread);
    // A short toast lasts the short time.
    toasts().advance(engine::ToastBoard::kShortSeconds - 0.1f);
    EXPECT_TRUE(toasts().current());
    toasts().advance(0.2f);
    EXPECT_FALSE(toasts().current());
}

TEST_F(AndroidRuntimeTest, SharingPlainTextCopiesItToTheClipboardAndSaysSo) {
    JavaObject intent(rt, names::kIntentClass);
    intent.call<JavaObject>("setAction", names::kActionSend);
    intent.call<JavaObject>("setType", "text/plain");
    intent.call<JavaObject>("putExtra", names::kExtraText, std::string("Download it"));
    std::string mirrored;
    // Stands in for the system clipboard and returns true to say that it took the text.
    rt.clipboard().set_system_writer([&mirrored](const std::string& t) {
        mirrored = t;
        return true;
    });
    runtime().current_activity().call("startActivity", intent);
    // The writer refers to a local variable while the clipboard belongs to the fixture's world,
    // which outlives it, so it is removed before the test returns. The copy is already made by
    // then: startActivity does it during the call, and only the toast has to be waited for.
    rt.clipboard().set_system_writer(nullptr);
    EXPECT_EQ(rt.clipboard().text(), "Download it");
    EXPECT_EQ(rt.clipboard().revision(), 1u);
    EXPECT_EQ(mirrored, "Download it");
    runtime().ui_thread().wait_idle();
    EXPECT_EQ(toasts().current(), "Share text copied to the clipboard");
}

TEST_F(AndroidRuntimeTest, WhenTheSystemClipboardRefusesTheTextTheToastSaysItWasNotCopied) {
    JavaObject intent(rt, names::kIntentClass);
    intent.call<JavaObject>("setAction", names::kActionSend);
    intent.call<JavaObject>("setType", "text/plain");
    intent.call<JavaObject>("putExtra", names::kExtraText, std::string("Download it"));
    int writes = 0;
    rt.clipboard().set_system_writer([&writes](const std::string&) {
        ++writes;
        return false;
    });
    runtime().current_activity().call("startActivity", intent);
    rt.clipboard().set_system_writer(nullptr);
    // A refusal is not tried again: one share makes one write, and the toast reports the failure.
    EXPECT_EQ(writes, 1);
    runtime().ui_thread().wait_idle();
    EXPECT_EQ(toasts().current(), "Could not copy the share text");
}

TEST_F(AndroidRuntimeTest, ViewIntentsOpenTheirAddressAndOthersFindNoActivity) {
    // Takes the place of the real opener, so the address is noted down and no browser starts.
    testing_support::RecordingUrlOpener urls(w.world());
    JavaObject view(rt, names::kIntentClass, names::kActionView);
    view.call<JavaObject>("setData", "https://example.org/x");
    runtime().current_activity().call("startActivity", view);
    ASSERT_EQ(urls.opened().size(), 1u);
    EXPECT_EQ(urls.opened()[0], "https://example.org/x");
    // An action that is neither a send nor a view has nothing to handle it, and startActivity
    // throws instead of ignoring it.
    JavaObject other(rt, names::kIntentClass, "android.intent.action.DIAL");
    EXPECT_THROW(runtime().current_activity().call("startActivity", other), JavaException);
}

TEST_F(AndroidRuntimeTest, WithoutAnActivityThePlayerFieldIsNull) {
    runtime().set_activity_present(false);
    JavaClass player(rt, names::kPlayerClass);
    // A missing activity reads as a null reference, not an exception, so callers have to test the
    // result before using it.
    EXPECT_FALSE(player.get_static<JavaObject>(names::kCurrentActivity));
    runtime().set_activity_present(true);
    EXPECT_TRUE(player.get_static<JavaObject>(names::kCurrentActivity));
}

TEST_F(AndroidRuntimeTest, TwoWorldsHaveTheirOwnFrameworkBoardAndClipboard) {
    testing_support::TestWorld other;
    android::AndroidRuntime& other_rt = other->service<android::AndroidRuntime>();
    ASSERT_NE(&other_rt, &rt);
    other_rt.set_activity_present(false);
    EXPECT_TRUE(rt.current_activity()) << "the other world's missing activity is not ours";

    JavaObject intent(rt, names::kIntentClass);
    intent.call<JavaObject>("setAction", names::kActionSend);
    intent.call<JavaObject>("setType", "text/plain");
    intent.call<JavaObject>("putExtra", names::kExtraText, std::string("Only here"));
    rt.current_activity().call("startActivity", intent);
    rt.ui_thread().wait_idle();
    EXPECT_EQ(rt.clipboard().text(), "Only here");
    EXPECT_EQ(toasts().current(), "Share text copied to the clipboard");
    // The clipboard's revision counts copies, so 0 shows that nothing was ever written there,
    // which an empty text alone would not prove.
    EXPECT_EQ(other_rt.clipboard().revision(), 0u);
    EXPECT_EQ(other->service<engine::ToastBoard>().pending(), 0u);
    // Changing the activity's presence and reading the clipboard are not recorded as calls, so the
    // list stays empty unless the first world's calls leak into it.
    EXPECT_TRUE(other_rt.calls().empty());
}

}  // namespace
