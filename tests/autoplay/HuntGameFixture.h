#pragma once
// The whole hunting game on the real assets: the build list, the input axes and the
// hunting scene as shipped, with the game's, the kit's, the weapons' and the animals'
// types.

#include <string>
#include <vector>

#include "common/SimFixture.h"

namespace testing_support {

class HuntGameFixture : public SimFixture {
protected:
    HuntGameFixture();

    // Loads the hunting scene as the level buttons do, for the statics as they are now.
    engine::DataResult loadHunt();
    // Every active object tagged "Flesh".
    std::vector<engine::SceneObject*> livingAnimals();
    // Log lines of the current test that are not a landscape number the level picked.
    std::vector<std::string> complaints() const;
};

}  // namespace testing_support
