#pragma once
// A reference to an Android object: create one of a class by name in a framework (a world's
// AndroidRuntime), call its methods. A reference keeps the framework it came from, null ones
// too, so every call lands in that framework's record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_value.hpp"

namespace android {

class JavaObject {
public:
    // A null reference from no framework.
    JavaObject() = default;
    // An object of `runtime` (null `state`: a null reference that came from it).
    explicit JavaObject(AndroidRuntime* runtime, std::shared_ptr<ObjectState> state = nullptr)
        : runtime_(runtime), state_(std::move(state)) {}
    // Creates a new object of the class through its constructor.
    template <class... Args>
    JavaObject(AndroidRuntime& runtime, std::string_view class_name, Args&&... args)
        : JavaObject(construct(runtime, class_name, {JavaValue(std::forward<Args>(args))...})) {}

    // Calls a method; R is void, bool, std::int32_t, std::string or JavaObject.
    template <class R = void, class... Args>
    R call(std::string_view method, Args&&... args) const {
        return convert<R>(call_value(method, {JavaValue(std::forward<Args>(args))...}), runtime());
    }
    JavaValue call_value(std::string_view method, std::vector<JavaValue> args) const;

    explicit operator bool() const { return state_ != nullptr; }
    // Empty for a null reference.
    const std::string& class_name() const;
    const std::shared_ptr<ObjectState>& state() const { return state_; }
    // The framework this reference came from, or null.
    AndroidRuntime* runtime() const { return state_ && state_->runtime ? state_->runtime : runtime_; }

    // A bridge value as R; an object keeps `from` as its framework.
    template <class R>
    static R convert(const JavaValue& v, AndroidRuntime* from) {
        if constexpr (std::is_void_v<R>) {
            (void)v;
        } else if constexpr (std::is_same_v<R, bool>) {
            return v.as_bool();
        } else if constexpr (std::is_same_v<R, std::int32_t>) {
            return v.as_int();
        } else if constexpr (std::is_same_v<R, std::string>) {
            return v.as_string();
        } else {
            static_assert(std::is_same_v<R, JavaObject>, "unsupported bridge type");
            return JavaObject(from, v.as_object().state());
        }
    }

private:
    static JavaObject construct(AndroidRuntime& runtime, std::string_view class_name, std::vector<JavaValue> args);
    AndroidRuntime* runtime_ = nullptr;
    std::shared_ptr<ObjectState> state_;
};

}  // namespace android
