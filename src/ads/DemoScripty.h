#pragma once
// The ad manager. For now it only takes the game's requests for a full-screen ad;
// the advertising network behind it joins this class later.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class DemoScripty : public engine::Component {
public:
    // The manager that started most recently. Until one has, ad requests are skipped:
    // callers test it first.
    static inline engine::Ref<DemoScripty> ins;

    // Full-screen ads asked for since this manager was made.
    int interstitialRequests = 0;

    void start() override;

    // Asks for a full-screen ad at one of the game's break points.
    void GameOver();

    static void reflect(engine::Reflector<DemoScripty>& r);
};
