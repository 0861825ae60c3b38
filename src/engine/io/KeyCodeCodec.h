#pragma once
// Scene-file values of key fields. Included only by reflect() implementations, so that
// game headers stay free of the JSON machinery.

#include "engine/input/KeyCode.h"
#include "engine/io/Codec.h"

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

}  // namespace engine
