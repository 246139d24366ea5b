#pragma once
// The game-side face of the toast plugin: shows a short or long toast through the Android
// side's static "showToast"(text, activity, long).

#include <string_view>

namespace android {

enum class ToastLength { Short, Long };

class AndroidRuntime;

class ToastService {
public:
    static void show(AndroidRuntime& runtime, std::string_view text, ToastLength length);
};

}  // namespace android
