#pragma once
// A runtime with the animation module wired in. Frames of a quarter second keep the
// clip clocks in exact binary fractions, so expected times compare exactly.

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace testing_support {

class AnimTest : public SimFixture {
protected:
    static constexpr double kQuarter = 0.25;

    AnimTest() {
        engine::registerAnimTypes();
        engine::installAnimServices(rt());
    }

    engine::Animation& makeAnimation(std::vector<engine::AnimationClip> clips,
                                     const std::string& name = "Stag") {
        auto& a = world().createObject(name).addComponent<engine::Animation>();
        a.clips = std::move(clips);
        return a;
    }
    // Log lines that mention every one of the given words.
    int linesMentioning(std::initializer_list<const char*> words) const {
        int n = 0;
        for (const std::string& line : log().lines()) {
            bool all = true;
            for (const char* w : words) all = all && line.find(w) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
};

}  // namespace testing_support
