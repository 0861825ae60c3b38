#pragma once
// The window as the game's front end: drawing, input and sound through the desktop backend.
// Built only when the backend is.

#include <memory>
#include <string>

#include "app/FrontEnd.h"

namespace app {

// Null, with `whyNot` set, when there is no display or no OpenGL to open a window with.
std::unique_ptr<FrontEnd> desktopFrontEnd(const FrontEndOptions& options, std::string& whyNot);

}  // namespace app
