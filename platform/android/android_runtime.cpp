// Class lookup, dispatch and the call record of the desktop Android framework.
#include "platform/android/android_runtime.hpp"

#include "platform/android/android_names.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/url_opener.hpp"

namespace android {

AndroidRuntime::AndroidRuntime(engine::World& world)
    : toasts_(world.service<engine::ToastBoard>().poster()), urls_(world.service<engine::UrlLauncher>()) {
    // Built before the runtime, so it outlives the interface thread's last log line.
    engine::debug_log();
    // Called from the body, when the toast and URL members are already set up.
    define_desktop_classes(*this);
}

AndroidRuntime::~AndroidRuntime() = default;

void AndroidRuntime::define_class(std::string name, ClassDefinition definition) {
    std::lock_guard lock(mutex_);
    // Defining a name again replaces the whole class, including static field values set since.
    classes_[std::move(name)] = std::move(definition);
}

bool AndroidRuntime::has_class(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return classes_.find(name) != classes_.end();
}

// Takes no lock itself: the caller must hold mutex_ and keep it for as long as it uses the
// returned reference, which points into classes_.
const ClassDefinition& AndroidRuntime::definition(std::string_view name) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaException("Class not found: " + std::string(name));
    return it->second;
}

std::string AndroidRuntime::describe(const std::vector<JavaValue>& args) {
    std::string s = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += args[i].describe();
    }
    return s + ")";
}

void AndroidRuntime::record(std::string text) {
    // Notes whether the call came from the interface thread, which has to be asked on the calling
    // thread itself.
    const bool ui = ui_thread_.on_this_thread();
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(text), ui});
}

// Nothing is returned; the lookup is there for the JavaException it throws on an unknown name. As
// in the other bridge operations, the record is made first, so failed attempts appear in calls()
// too.
void AndroidRuntime::find_class(std::string_view name) {
    record("class " + std::string(name));
    std::lock_guard lock(mutex_);
    definition(name);
}

JavaValue AndroidRuntime::get_static(std::string_view class_name, std::string_view field) {
    record("get " + std::string(class_name) + "." + std::string(field));
    std::lock_guard lock(mutex_);
    const ClassDefinition& d = definition(class_name);
    auto it = d.static_fields.find(field);
    if (it == d.static_fields.end())
        throw JavaException("No static field " + std::string(field) + " in " + std::string(class_name));
    // The value is copied while the lock is still held, so a later change of the field does not
    // race with the caller.
    return it->second;
}

JavaValue AndroidRuntime::call_static(std::string_view class_name, std::string_view method,
                                      std::vector<JavaValue> args) {
    record("call " + std::string(class_name) + "." + std::string(method) + describe(args));
    StaticMethod fn;
    {
        std::lock_guard lock(mutex_);
        const ClassDefinition& d = definition(class_name);
        auto it = d.static_methods.find(method);
        if (it == d.static_methods.end())
            throw JavaException("No static method " + std::string(method) + " in " + std::string(class_name));
        // The function is copied out and run after the lock is released, so its body can call back
        // into the runtime, and redefining the class meanwhile cannot destroy it while it runs.
        fn = it->second;
    }
    return fn(args);
}

// A class without a constructor can still have static members, but making an object of it throws.
std::shared_ptr<ObjectState> AndroidRuntime::construct(std::string_view class_name, std::vector<JavaValue> args) {
    record("new " + std::string(class_name) + describe(args));
    std::function<void(ObjectState&, std::vector<JavaValue>&)> ctor;
    {
        std::lock_guard lock(mutex_);
        ctor = definition(class_name).constructor;
    }
    if (!ctor) throw JavaException("Cannot create " + std::string(class_name));
    auto state = std::make_shared<ObjectState>();
    // Runtime and class name are filled in before the constructor runs, so it can rely on both.
    state->runtime = this;
    state->class_name = std::string(class_name);
    ctor(*state, args);
    return state;
}

JavaValue AndroidRuntime::call(const JavaObject& self, std::string_view method, std::vector<JavaValue> args) {
    // A null object is recorded as "null" before the throw below, so the record shows which method
    // was attempted.
    record("call " + (self ? self.class_name() : std::string("null")) + "." + std::string(method) + describe(args));
    if (!self) throw JavaException("Method " + std::string(method) + " called on a null object");
    Method fn;
    {
        std::lock_guard lock(mutex_);
        // Only the object's own class is searched; there is no parent class to fall back on.
        const ClassDefinition& d = definition(self.class_name());
        auto it = d.methods.find(method);
        if (it == d.methods.end()) throw JavaException("No method " + std::string(method) + " in " + self.class_name());
        fn = it->second;
    }
    return fn(self, args);
}

// Reads the field directly instead of through get_static, so it leaves no entry in the call
// record. The result shares its state with the stored activity.
JavaObject AndroidRuntime::current_activity() {
    std::lock_guard lock(mutex_);
    const JavaValue& v = definition(names::kPlayerClass).static_fields.at(names::kCurrentActivity);
    return JavaObject(this, v.as_object().state());
}

// Each call with true stores a new activity object, and handles to the earlier one keep their old
// state. With false the field stays defined but holds a null object, so reading it still succeeds.
void AndroidRuntime::set_activity_present(bool present) {
    JavaObject activity;
    if (present) {
        auto state = std::make_shared<ObjectState>();
        state->runtime = this;
        state->class_name = names::kActivityClass;
        activity = JavaObject(this, state);
    }
    std::lock_guard lock(mutex_);
    classes_[names::kPlayerClass].static_fields[names::kCurrentActivity] = JavaValue(activity);
}

std::vector<BridgeCall> AndroidRuntime::calls() const {
    // A copy is returned so that callers can walk the list while other threads go on recording.
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> AndroidRuntime::call_texts() const {
    std::vector<std::string> out;
    // Works on the copy from calls(), so the lock is not held while the texts are collected.
    for (const BridgeCall& c : calls()) out.push_back(c.text);
    return out;
}

void AndroidRuntime::clear_calls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void AndroidRuntime::show_toast(const std::string& text, bool long_duration) {
    engine::debug_log().line("Toast: " + text);
    toasts_.post(text, long_duration ? engine::ToastBoard::kLongSeconds : engine::ToastBoard::kShortSeconds);
}

void AndroidRuntime::open_url(std::string_view url) {
    urls_.open(url);
}

}  // namespace android
