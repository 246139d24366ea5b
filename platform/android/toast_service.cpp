// Forwarding a toast to the Android-side plugin.
#include "platform/android/toast_service.hpp"

#include <string>

#include "platform/android/android_names.hpp"
#include "platform/android/java_class.hpp"

namespace android {

// Reads the current activity from the player class and hands it to showToast with the text and a
// long flag. A null activity is passed on unchecked; a missing class throws JavaException.
void ToastService::show(AndroidRuntime& runtime, std::string_view text, ToastLength length) {
    JavaClass player(runtime, names::kPlayerClass);
    JavaObject activity = player.get_static<JavaObject>(names::kCurrentActivity);
    JavaClass service(runtime, names::kToastServiceClass);
    service.call_static("showToast", std::string(text), activity, length == ToastLength::Long);
}

}  // namespace android
