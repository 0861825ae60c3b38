#pragma once
// The share requests the game's share buttons send, in the form the phone's share
// function takes them: the send action, plain text, and the extras by their system names.

#include <string>

#include "engine/platform/Platform.h"

namespace share {

inline constexpr const char* kActionSend = "android.intent.action.SEND";
inline constexpr const char* kPlainText = "text/plain";
inline constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";

// A send of plain text, extras still to add.
inline engine::ShareIntent sendText() {
    engine::ShareIntent intent;
    intent.action = kActionSend;
    intent.type = kPlainText;
    return intent;
}

// Hands the intent to the platform of the running game; headless runs only record it.
inline void start(const engine::ShareIntent& intent) {
    if (engine::Platform* p = engine::Platform::current()) p->startShareActivity(intent);
}

}  // namespace share
