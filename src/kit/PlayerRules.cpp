/*
 * Asks the current runtime on every call, so no rules outlive theirs here.
 */
#include "kit/PlayerRules.h"

PlayerRules* PlayerRules::current() {
    const engine::Runtime* runtime = engine::Runtime::current();
    return runtime ? runtime->service<PlayerRules>() : nullptr;
}
