#pragma once
// The Android framework as the desktop build provides it: classes by name with static fields,
// static methods, constructors and methods; the activity hosting the game; the interface
// thread; the clipboard. Each world has its own (a world service). Every call that crosses the
// bridge is recorded, in order, for tests.
//
// Desktop behaviour of the classes the game uses (see desktop_classes.cpp): the share intent
// copies its text to the clipboard and shows a toast saying whether it got there; toasts are made
// and shown on the interface thread and drawn over the game; a view intent opens its address.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/clipboard.hpp"
#include "platform/android/java_object.hpp"
#include "platform/android/ui_thread.hpp"
#include "platform/engine/ui/toast_board.hpp"

namespace engine {
class World;
class UrlLauncher;
}  // namespace engine

namespace android {

using Method = std::function<JavaValue(const JavaObject& self, std::vector<JavaValue>& args)>;
using StaticMethod = std::function<JavaValue(std::vector<JavaValue>& args)>;

struct ClassDefinition {
    std::map<std::string, JavaValue, std::less<>> static_fields;
    std::map<std::string, StaticMethod, std::less<>> static_methods;
    std::map<std::string, Method, std::less<>> methods;
    // Runs on a new object; null: the class cannot be created from the bridge.
    std::function<void(ObjectState&, std::vector<JavaValue>&)> constructor;
};

struct BridgeCall {
    std::string text;  // e.g. call android.content.Intent.setType("text/plain")
    bool on_ui_thread = false;
};

class AndroidRuntime {
public:
    // Toasts go to the world's board and addresses to its launcher, as they are when the runtime
    // is made: put your own in before.
    explicit AndroidRuntime(engine::World& world);
    ~AndroidRuntime();
    AndroidRuntime(const AndroidRuntime&) = delete;
    AndroidRuntime& operator=(const AndroidRuntime&) = delete;

    void define_class(std::string name, ClassDefinition definition);
    bool has_class(std::string_view name) const;

    // What JavaClass and JavaObject do; each records one call.
    void find_class(std::string_view name);
    JavaValue get_static(std::string_view class_name, std::string_view field);
    JavaValue call_static(std::string_view class_name, std::string_view method, std::vector<JavaValue> args);
    std::shared_ptr<ObjectState> construct(std::string_view class_name, std::vector<JavaValue> args);
    JavaValue call(const JavaObject& self, std::string_view method, std::vector<JavaValue> args);

    // The activity hosting the game (the player class's static field); null when there is none.
    JavaObject current_activity();
    void set_activity_present(bool present);

    UiThread& ui_thread() { return ui_thread_; }
    Clipboard& clipboard() { return clipboard_; }

    // What the desktop classes do beyond the bridge. Any thread.
    void show_toast(const std::string& text, bool long_duration);
    void open_url(std::string_view url);

    std::vector<BridgeCall> calls() const;
    std::vector<std::string> call_texts() const;
    void clear_calls();

private:
    void record(std::string text);
    const ClassDefinition& definition(std::string_view name) const;  // call with mutex_ held
    static std::string describe(const std::vector<JavaValue>& args);

    Clipboard clipboard_;
    engine::ToastBoard::Poster toasts_;
    engine::UrlLauncher& urls_;
    mutable std::mutex mutex_;
    std::map<std::string, ClassDefinition, std::less<>> classes_;
    std::vector<BridgeCall> calls_;
    // Last, so the interface thread stops before anything it may be using goes.
    UiThread ui_thread_;
};

// Builds the desktop versions of the framework classes into `rt`.
void define_desktop_classes(AndroidRuntime& rt);

}  // namespace android
