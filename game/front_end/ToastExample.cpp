// The sample toast.
#include "game/front_end/ToastExample.hpp"

#include "platform/android/toast_service.hpp"

namespace game {

void ToastExample::Toast() {
    android::ToastService::show("This is a Toast", android::ToastLength::Short);
}

}  // namespace game
