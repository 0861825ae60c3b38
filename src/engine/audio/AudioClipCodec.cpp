/*
 * Turns a scene file's JSON value into a sound clip: null clears the field, a known name shares
 * the library's own clip, and on a wrong type or unknown name v keeps its old value.
 */
#include "engine/audio/AudioClipCodec.h"

namespace engine {

bool decodeAudioClip(const Json& j, std::shared_ptr<AudioClip>& v, FieldDecoder& d) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return expect(d, j, "a sound clip name");
    const std::string name = j.get<std::string>();
    std::shared_ptr<AudioClip> clip = AudioClip::find(name);
    if (!clip) {
        std::string known;
        for (const std::string& n : AudioClip::knownNames())
            known += (known.empty() ? "" : ", ") + n;
        return d.fail("unknown sound clip '" + name + "'; known clips: " + known);
    }
    v = std::move(clip);
    return true;
}

}  // namespace engine
