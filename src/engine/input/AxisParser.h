#pragma once
// Reading and checking axis definitions (the format is described in InputState.h).

#include <string_view>
#include <vector>

#include "engine/core/Error.h"
#include "engine/input/InputState.h"

namespace engine::axisparser {

// Fills `out` only when the whole document is good; the error names the first fault.
DataResult parse(std::string_view text, std::string_view file, std::vector<AxisDef>& out);
// The checks that hold however the axes were made; a fault's path is where it would sit
// in a file.
DataResult check(const std::vector<AxisDef>& axes, std::string_view file);

}  // namespace engine::axisparser
