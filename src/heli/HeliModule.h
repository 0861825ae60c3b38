#pragma once
// Registers the helicopter flight model's components for scene files. Calling it again
// does nothing.

void registerHeliTypes();
