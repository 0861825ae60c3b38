#pragma once
// Scene-file values of the kit's key and layer fields. Included only by reflect()
// implementations, so that the kit's headers stay free of the JSON machinery.

#include "engine/input/KeyCode.h"
#include "engine/io/Codec.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// A key as input files name it ("j", "left shift", "escape") or by its code (106);
// "" or 0 is no key. Anything else fails, naming the value.
bool decodeKeyCode(const Json& j, KeyCode& v, FieldDecoder& d);

template <>
struct Codec<KeyCode> {
    static std::string kind() { return "key name or key code"; }
    static bool decode(const Json& j, KeyCode& v, FieldDecoder& d) {
        return decodeKeyCode(j, v, d);
    }
};

// A layer mask as its bits (1 << n is layer n) or as a list of layer numbers 0 to 31.
bool decodeLayerMask(const Json& j, LayerMask& v, FieldDecoder& d);

template <>
struct Codec<LayerMask> {
    static std::string kind() { return "layer bits or list of layers"; }
    static bool decode(const Json& j, LayerMask& v, FieldDecoder& d) {
        return decodeLayerMask(j, v, d);
    }
};

}  // namespace engine
