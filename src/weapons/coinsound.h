#pragma once
// A store button's click.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class AudioClip;
class AudioSource;
}  // namespace engine

class coinsound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audio;
    std::shared_ptr<engine::AudioClip> clip;

    // Plays clip once on audio at full volume.
    void addscoin();

    static void reflect(engine::Reflector<coinsound>& r);
};
