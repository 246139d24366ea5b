// Bridge values and the object and class handles, which forward to the runtime.
#include "platform/android/java_value.hpp"

#include "platform/android/android_runtime.hpp"
#include "platform/android/java_class.hpp"
#include "platform/android/java_object.hpp"

namespace android {

// Implements the values that cross the bridge and the object and class handles built on them. A
// value is a variant read through typed accessors, and a null reference is stored as the plain
// null alternative. The handles carry no behaviour of their own: they pass their name or
// themselves, with the arguments, to the runtime.
JavaValue::JavaValue(const JavaObject& o) {
    if (o) v_ = o.state();
}

// Null has two forms: no value at all, or an empty object pointer, as a moved-from object value
// holds.
bool JavaValue::is_null() const {
    return std::holds_alternative<std::monostate>(v_) ||
           (std::holds_alternative<std::shared_ptr<ObjectState>>(v_) && !std::get<std::shared_ptr<ObjectState>>(v_));
}

namespace {
// Only the exact type matches, with no conversion: as_bool on the int 1 throws "Bridge value is
// not a boolean". The result refers into the variant.
template <class T>
const T& expect(const auto& v, const char* what) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw JavaException(std::string("Bridge value is not ") + what);
}
}  // namespace

bool JavaValue::as_bool() const {
    return expect<bool>(v_, "a boolean");
}
std::int32_t JavaValue::as_int() const {
    return expect<std::int32_t>(v_, "an int");
}
const std::string& JavaValue::as_string() const {
    return expect<std::string>(v_, "text");
}
const Runnable& JavaValue::as_runnable() const {
    return expect<Runnable>(v_, "a runnable");
}

JavaObject JavaValue::as_object() const {
    // This null object knows no framework; JavaObject::convert attaches the one the call went to.
    if (std::holds_alternative<std::monostate>(v_)) return {};
    const auto& state = expect<std::shared_ptr<ObjectState>>(v_, "an object");
    return JavaObject(state ? state->runtime : nullptr, state);
}

std::string JavaValue::describe() const {
    struct Describe {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // The quotes tell the text "1" from the int 1 in the record; quotes inside the text are
        // not escaped.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const std::shared_ptr<ObjectState>& o) const { return o ? o->class_name : "null"; }
        std::string operator()(const Runnable&) const { return "Runnable"; }
    };
    return std::visit(Describe{}, v_);
}

const std::string& JavaObject::class_name() const {
    // Static, so the returned reference stays valid for null objects.
    static const std::string none;
    return state_ ? state_->class_name : none;
}

JavaValue JavaObject::call_value(std::string_view method, std::vector<JavaValue> args) const {
    AndroidRuntime* rt = runtime();
    // A null object that knows its framework passes this check and goes on to the runtime.
    if (!rt) throw JavaException("Method " + std::string(method) + " called on a null object from no framework");
    return rt->call(*this, method, std::move(args));
}

JavaObject JavaObject::construct(AndroidRuntime& runtime, std::string_view class_name, std::vector<JavaValue> args) {
    return JavaObject(&runtime, runtime.construct(class_name, std::move(args)));
}

JavaClass::JavaClass(AndroidRuntime& runtime, std::string_view name) : runtime_(&runtime), name_(name) {
    // Done at construction so that a wrong name fails here and not at the first use.
    runtime_->find_class(name_);
}

JavaValue JavaClass::get_static_value(std::string_view field) const {
    return runtime_->get_static(name_, field);
}

JavaValue JavaClass::call_static_value(std::string_view method, std::vector<JavaValue> args) const {
    return runtime_->call_static(name_, method, std::move(args));
}

}  // namespace android
