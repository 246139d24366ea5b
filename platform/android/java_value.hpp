#pragma once
// Values that cross the bridge to the Android framework: null, booleans, ints, text, object
// references and runnables (code posted to the interface thread).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace android {

struct ObjectState;
class JavaObject;
class AndroidRuntime;
using Runnable = std::function<void()>;

// What the framework throws for a missing class, method or field, or a value of the wrong type.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool b) : v_(b) {}
    JavaValue(std::int32_t i) : v_(i) {}
    JavaValue(const char* s) : v_(std::string(s)) {}
    JavaValue(std::string s) : v_(std::move(s)) {}
    JavaValue(const JavaObject& o);
    JavaValue(Runnable r) : v_(std::move(r)) {}

    bool is_null() const;
    bool as_bool() const;
    std::int32_t as_int() const;
    const std::string& as_string() const;
    // A null reference gives a null object.
    JavaObject as_object() const;
    const Runnable& as_runnable() const;
    // For the call record: text quoted, objects by class name.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<ObjectState>, Runnable> v_;
};

// An object living on the framework's side.
struct ObjectState {
    // The framework that made it.
    AndroidRuntime* runtime = nullptr;
    std::string class_name;
    std::map<std::string, JavaValue, std::less<>> fields;
};

}  // namespace android
