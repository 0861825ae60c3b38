/*
 * Turns scene-file JSON into key codes and layer masks for the Codec specialisations. Each decoder
 * chooses its branch by the JSON type and assigns v only once the whole value is accepted, so a
 * failed decode leaves the field as it was.
 */
#include "kit/KitCodec.h"

#include <string>

namespace engine {

bool decodeKeyCode(const Json& j, KeyCode& v, FieldDecoder& d) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name.empty()) {
            v = KeyCode::None;
            return true;
        }
        if (auto k = keyCodeFromName(name)) {
            v = *k;
            return true;
        }
        return d.fail("unknown key name \"" + name + "\"");
    }
    // A number written with a fraction, even 106.0, is not an integer to the JSON library and ends
    // at the type error below.
    if (j.is_number_integer()) {
        const long long code = j.get<long long>();
        if (code == 0) {
            v = KeyCode::None;
            return true;
        }
        // Only codes that stand for a real key: a typo must not bind an unreachable one.
        if (code > 0 && code < kMaxKeyCode && !keyCodeName(static_cast<KeyCode>(code)).empty()) {
            v = static_cast<KeyCode>(code);
            return true;
        }
        return d.fail("no key has the code " + std::to_string(code));
    }
    return expect(d, j, "a key name or a key code");
}

bool decodeLayerMask(const Json& j, LayerMask& v, FieldDecoder& d) {
    if (j.is_array()) {
        // Collected apart from v, so a bad entry late in the list cannot leave half a mask behind.
        // [0, 3] gives bits 1 + 8 = 9, a repeated layer changes nothing, and an empty list is no
        // layers.
        LayerMask m = LayerMask::none();
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathPart p(d, i);
            int layer = 0;
            if (!Codec<int>::decode(j[i], layer, d)) return false;
            if (layer < 0 || layer >= LayerMask::kLayerCount)
                return d.fail("layer " + std::to_string(layer) + " is not one of 0 to 31");
            m = m.with(layer);
        }
        v = m;
        return true;
    }
    std::uint32_t bits = 0;
    if (!j.is_number()) return expect(d, j, "layer bits or a list of layers");
    if (!Codec<std::uint32_t>::decode(j, bits, d)) return false;
    v = LayerMask(bits);
    return true;
}

}  // namespace engine
