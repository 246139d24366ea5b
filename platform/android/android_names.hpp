#pragma once
// Names of the Android classes, fields and values the game and the desktop framework share.

namespace android::names {

// The engine's player class on Android; its static field holds the activity hosting the game.
inline constexpr const char* kPlayerClass = "org.enginehost.player.GamePlayer";
inline constexpr const char* kCurrentActivity = "currentActivity";
inline constexpr const char* kActivityClass = "org.enginehost.player.GameActivity";
// The toast plugin that ships with the game's Android side.
inline constexpr const char* kToastServiceClass = "org.enginehost.toast.ToastService";

inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kActionSend = "android.intent.action.SEND";
inline constexpr const char* kActionView = "android.intent.action.VIEW";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";
inline constexpr const char* kToastClass = "android.widget.Toast";
inline constexpr int kToastLengthShort = 0;
inline constexpr int kToastLengthLong = 1;

}  // namespace android::names
