#pragma once
// The Android framework as the desktop build provides it: classes by name with static fields,
// static methods, constructors and methods; the activity hosting the game; the interface
// thread. Every call that crosses the bridge is recorded, in order, for tests.
//
// Desktop behaviour of the classes the game uses (see desktop_classes.cpp): the share intent
// copies its text to the clipboard and shows a toast saying so; toasts are made and shown on
// the interface thread and drawn over the game; a view intent opens its address.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_object.hpp"
#include "platform/android/ui_thread.hpp"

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
    AndroidRuntime();
    ~AndroidRuntime();

    void define_class(std::string name, ClassDefinition definition);
    bool has_class(std::string_view name) const;

    // What JavaClass and JavaObject do; each records one call.
    void find_class(std::string_view name);
    JavaValue get_static(std::string_view class_name, std::string_view field);
    JavaValue call_static(std::string_view class_name, std::string_view method, std::vector<JavaValue> args);
    std::shared_ptr<ObjectState> construct(std::string_view class_name, std::vector<JavaValue> args);
    JavaValue call(const JavaObject& self, std::string_view method, std::vector<JavaValue> args);

    // The activity hosting the game (the player class's static field); null when there is none.
    JavaObject current_activity() const;
    void set_activity_present(bool present);

    UiThread& ui_thread() { return ui_thread_; }

    std::vector<BridgeCall> calls() const;
    std::vector<std::string> call_texts() const;
    void clear_calls();

    // Waits for the interface thread, then goes back to the desktop classes with an activity
    // present and an empty call record.
    void reset();

private:
    void record(std::string text);
    const ClassDefinition& definition(std::string_view name) const;  // call with mutex_ held
    static std::string describe(const std::vector<JavaValue>& args);

    mutable std::mutex mutex_;
    std::map<std::string, ClassDefinition, std::less<>> classes_;
    std::vector<BridgeCall> calls_;
    UiThread ui_thread_;
};

// The framework the game talks to.
AndroidRuntime& runtime();

// Builds the desktop versions of the framework classes into `rt`.
void define_desktop_classes(AndroidRuntime& rt);

}  // namespace android
