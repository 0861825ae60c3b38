/*
 * Plays one clip through one audio source when a button calls it by name, and stays silent while
 * either reference is unset.
 */
#include "weapons/coinsound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Reflect.h"

void coinsound::addscoin() {
    if (audio && clip) audio->playOneShot(clip, 1);
}

void coinsound::reflect(engine::Reflector<coinsound>& r) {
    r.field("audio", &coinsound::audio)
        .field("clip", &coinsound::clip)
        .method("addscoin", &coinsound::addscoin);
}
