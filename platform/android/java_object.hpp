#pragma once
// A reference to an Android object: create one of a class by name, call its methods.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_value.hpp"

namespace android {

class JavaObject {
public:
    // A null reference.
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<ObjectState> state) : state_(std::move(state)) {}
    // Creates a new object of the class through its constructor.
    template <class... Args>
    explicit JavaObject(std::string_view class_name, Args&&... args)
        : JavaObject(construct(class_name, {JavaValue(std::forward<Args>(args))...})) {}

    // Calls a method; R is void, bool, std::int32_t, std::string or JavaObject.
    template <class R = void, class... Args>
    R call(std::string_view method, Args&&... args) const {
        return convert<R>(call_value(method, {JavaValue(std::forward<Args>(args))...}));
    }
    JavaValue call_value(std::string_view method, std::vector<JavaValue> args) const;

    explicit operator bool() const { return state_ != nullptr; }
    // Empty for a null reference.
    const std::string& class_name() const;
    const std::shared_ptr<ObjectState>& state() const { return state_; }

    template <class R>
    static R convert(const JavaValue& v) {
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
            return v.as_object();
        }
    }

private:
    static JavaObject construct(std::string_view class_name, std::vector<JavaValue> args);
    std::shared_ptr<ObjectState> state_;
};

}  // namespace android
