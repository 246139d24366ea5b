// The sample toast.
#include "game/front_end/ToastExample.hpp"

#include "platform/android/android_runtime.hpp"
#include "platform/android/toast_service.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

// Asks the platform's toast service for one fixed message, handing it the Android runtime held by
// the world; nothing is kept afterwards.
void ToastExample::Toast() {
    android::ToastService::show(world().service<android::AndroidRuntime>(), "This is a Toast",
                                android::ToastLength::Short);
}

}  // namespace game
