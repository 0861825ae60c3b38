#pragma once
// Sound clip fields in scene files: "clip": "roar" names a clip of the library, null
// leaves the field empty. Included only by reflect() implementations, so that game
// headers stay free of the JSON machinery.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/io/Codec.h"

namespace engine {

// An unknown name fails with the list of known ones.
bool decodeAudioClip(const Json& j, std::shared_ptr<AudioClip>& v, FieldDecoder& d);

template <>
struct Codec<std::shared_ptr<AudioClip>> {
    static std::string kind() { return "sound clip name"; }
    static bool decode(const Json& j, std::shared_ptr<AudioClip>& v, FieldDecoder& d) {
        return decodeAudioClip(j, v, d);
    }
};

}  // namespace engine
