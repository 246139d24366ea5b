// The desktop versions of the Android classes the game reaches through the bridge.
#include "platform/android/android_names.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/engine/core/log.hpp"

namespace android {

namespace {

// Builds class definitions, tables of named constants and lambdas, and registers them with a
// runtime under their class names. An intent is a bag of fields: its constructor and setters fill
// it, and startActivity reads it back to choose between the clipboard and a URL. Toasts reach the
// runtime in two ways, straight from a toast's show on the interface thread or through post_toast
// from elsewhere. Lambdas that need the runtime hold it by reference, so it must outlive them.
constexpr const char* kCopiedMessage = "Share text copied to the clipboard";
constexpr const char* kNotCopiedMessage = "Could not copy the share text";

// The returned reference points into args, so it lasts only as long as that vector is left alone.
// Index 1 of a one-element list throws, naming the method.
const JavaValue& arg(std::vector<JavaValue>& args, std::size_t i, const char* method) {
    if (i >= args.size()) throw JavaException(std::string(method) + ": missing argument");
    return args[i];
}

// Puts a toast on the board the renderer draws, from the interface thread.
void post_toast(AndroidRuntime& rt, std::string text, bool long_duration) {
    // The text is moved into the runnable because that may run after this call has returned; the
    // runtime is captured by reference.
    rt.ui_thread().post([&rt, text = std::move(text), long_duration] { rt.show_toast(text, long_duration); });
}

ClassDefinition player_class() {
    return {};
}

ClassDefinition activity_class(AndroidRuntime& rt) {
    ClassDefinition d;
    d.methods["runOnUiThread"] = [&rt](const JavaObject&, std::vector<JavaValue>& args) {
        rt.ui_thread().post(arg(args, 0, "runOnUiThread").as_runnable());
        return JavaValue();
    };
    d.methods["startActivity"] = [&rt](const JavaObject&, std::vector<JavaValue>& args) {
        JavaObject intent = arg(args, 0, "startActivity").as_object();
        if (!intent) throw JavaException("startActivity: null intent");
        // An absent field and a null one both read as empty text, so the comparisons below need no
        // checks of their own.
        auto field = [&intent](const std::string& key) -> std::string {
            auto it = intent.state()->fields.find(key);
            return it == intent.state()->fields.end() || it->second.is_null() ? std::string() : it->second.as_string();
        };
        const std::string action = field("action");
        if (action == names::kActionSend && field("type") == "text/plain") {
            // No share sheet on the desktop: the text goes to the clipboard, ready to paste.
            // The toast says it was copied only when the system clipboard took it.
            if (rt.clipboard().set_text(field(std::string("extra:") + names::kExtraText))) {
                engine::debug_log().line("Share: text copied to the clipboard");
                post_toast(rt, kCopiedMessage, false);
            } else {
                // A refusal is logged and shown, not thrown: the caller sees startActivity return
                // as usual.
                engine::debug_log().line("Share: the system clipboard did not take the text");
                post_toast(rt, kNotCopiedMessage, false);
            }
        } else if (action == names::kActionView) {
            rt.open_url(field("data"));
        } else {
            throw JavaException("No activity found to handle the intent " + action);
        }
        return JavaValue();
    };
    return d;
}

ClassDefinition intent_class() {
    ClassDefinition d;
    d.static_fields["ACTION_SEND"] = names::kActionSend;
    d.static_fields["ACTION_VIEW"] = names::kActionView;
    d.static_fields["EXTRA_TEXT"] = names::kExtraText;
    d.constructor = [](ObjectState& self, std::vector<JavaValue>& args) {
        if (!args.empty()) self.fields["action"] = args[0];
    };
    auto setter = [](std::string key) {
        return [key](const JavaObject& self, std::vector<JavaValue>& args) {
            // Reading the value as text makes one of another type fail here rather than later in
            // startActivity. Returning self lets calls be chained.
            self.state()->fields[key] = JavaValue(arg(args, 0, key.c_str()).as_string());
            return JavaValue(self);
        };
    };
    d.methods["setAction"] = setter("action");
    d.methods["setType"] = setter("type");
    d.methods["setData"] = setter("data");
    d.methods["putExtra"] = [](const JavaObject& self, std::vector<JavaValue>& args) {
        // The prefix keeps extras apart from the intent's own fields: an extra named "type" is
        // stored as "extra:type" and leaves the intent's type alone. startActivity builds the same
        // key to find the shared text.
        self.state()->fields["extra:" + arg(args, 0, "putExtra").as_string()] = arg(args, 1, "putExtra");
        return JavaValue(self);
    };
    return d;
}

ClassDefinition toast_class(AndroidRuntime& rt) {
    ClassDefinition d;
    d.static_fields["LENGTH_SHORT"] = names::kToastLengthShort;
    d.static_fields["LENGTH_LONG"] = names::kToastLengthLong;
    d.static_methods["makeText"] = [&rt](std::vector<JavaValue>& args) {
        // As on a phone: toasts belong to the interface thread.
        if (!rt.ui_thread().on_this_thread()) throw JavaException("Toasts can only be made on the interface thread");
        // Assembled by hand, as this class defines no constructor; show later reads back the text
        // and duration set here.
        auto toast = std::make_shared<ObjectState>();
        toast->runtime = &rt;
        toast->class_name = names::kToastClass;
        toast->fields["context"] = arg(args, 0, "makeText");
        toast->fields["text"] = JavaValue(arg(args, 1, "makeText").as_string());
        toast->fields["duration"] = JavaValue(arg(args, 2, "makeText").as_int());
        return JavaValue(JavaObject(&rt, toast));
    };
    d.methods["show"] = [&rt](const JavaObject& self, std::vector<JavaValue>&) {
        if (!rt.ui_thread().on_this_thread()) throw JavaException("Toasts can only be shown on the interface thread");
        const auto& f = self.state()->fields;
        // Only a duration equal to LENGTH_LONG gives a long toast; any other number gives a short
        // one.
        rt.show_toast(f.at("text").as_string(), f.at("duration").as_int() == names::kToastLengthLong);
        return JavaValue();
    };
    return d;
}

ClassDefinition toast_service_class(AndroidRuntime& rt) {
    ClassDefinition d;
    d.static_methods["showToast"] = [&rt](std::vector<JavaValue>& args) {
        // All three arguments are read before the activity is checked, so a missing one throws
        // even when the activity is null.
        std::string text = arg(args, 0, "showToast").as_string();
        JavaObject activity = arg(args, 1, "showToast").as_object();
        const bool long_duration = arg(args, 2, "showToast").as_bool();
        // The plugin needs the activity to post to its interface thread.
        if (!activity) return JavaValue();
        post_toast(rt, std::move(text), long_duration);
        return JavaValue();
    };
    return d;
}

}  // namespace

void define_desktop_classes(AndroidRuntime& rt) {
    rt.define_class(names::kPlayerClass, player_class());
    rt.define_class(names::kActivityClass, activity_class(rt));
    rt.define_class(names::kIntentClass, intent_class());
    rt.define_class(names::kToastClass, toast_class(rt));
    rt.define_class(names::kToastServiceClass, toast_service_class(rt));
    // The activity is marked present last, once the classes above are defined.
    rt.set_activity_present(true);
}

}  // namespace android
