#include "engine/scene/LaunchDefaults.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A function-local static, so a module may register from any point of start-up.
std::vector<LaunchDefaultsReset>& resets() {
    static std::vector<LaunchDefaultsReset> list;
    return list;
}

}  // namespace

void registerLaunchDefaults(LaunchDefaultsReset reset) {
    auto& list = resets();
    if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void restoreLaunchDefaults() {
    for (LaunchDefaultsReset reset : resets()) reset();
}

}  // namespace engine
