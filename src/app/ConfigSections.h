#pragma once
// The sections of config.json that game modules own, beside the engine's own keys: the
// ad network's ("ads") and the menu's links ("links"). Each module reads its own; the
// engine only lets these names through. Header-only, so tests and benchmarks that
// start from the shipped settings can name the same list.

#include <array>
#include <string_view>

namespace app {

inline constexpr std::array<std::string_view, 2> kModuleConfigSections{"ads", "links"};

}  // namespace app
