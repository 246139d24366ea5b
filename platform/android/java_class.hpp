#pragma once
// An Android class by name in a framework (a world's AndroidRuntime): its static fields and
// static methods.

#include <string>
#include <string_view>

#include "platform/android/java_object.hpp"

namespace android {

class JavaClass {
public:
    // Looks the class up; throws JavaException when the framework has no such class.
    JavaClass(AndroidRuntime& runtime, std::string_view name);

    template <class T>
    T get_static(std::string_view field) const {
        return JavaObject::convert<T>(get_static_value(field), runtime_);
    }
    JavaValue get_static_value(std::string_view field) const;

    template <class R = void, class... Args>
    R call_static(std::string_view method, Args&&... args) const {
        return JavaObject::convert<R>(call_static_value(method, {JavaValue(std::forward<Args>(args))...}), runtime_);
    }
    JavaValue call_static_value(std::string_view method, std::vector<JavaValue> args) const;

    const std::string& name() const { return name_; }
    AndroidRuntime& runtime() const { return *runtime_; }

private:
    AndroidRuntime* runtime_;
    std::string name_;
};

}  // namespace android
