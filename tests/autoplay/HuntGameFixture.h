#pragma once
// The whole hunting game on the real assets: the build list, the input axes and the
// hunting scene as shipped, with the game's, the kit's and the weapons' types.

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "kit/ShotTarget.h"

namespace testing_support {

// Makes an animal take the stag's hits (two to a full bar) until the animals carry their
// own behaviours; only tests put it on.
class StagKindForTests : public ShotTarget {
public:
    ShotTargetKind kind() const override { return ShotTargetKind::Stag; }
    static void reflect(engine::Reflector<StagKindForTests>& r);
};

class HuntGameFixture : public SimFixture {
protected:
    HuntGameFixture();
    ~HuntGameFixture() override;

    // Loads the hunting scene as the level buttons do, for the statics as they are now.
    engine::DataResult loadHunt();
    // Every active object tagged "Flesh".
    std::vector<engine::SceneObject*> livingAnimals();
    // Puts the test stag kind on every animal on show that has no kind yet.
    void makeAnimalsStags();
    // Log lines of the current test that are not a landscape number the level picked.
    std::vector<std::string> complaints() const;
};

}  // namespace testing_support
