/*
 * Reads a key field from a name or a whole number, writing v once the value is accepted. Rejected
 * names and codes are reported through the decoder, which adds the path.
 */
#include "engine/io/KeyCodeCodec.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"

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
        return d.fail("unknown key name \"" + excerpt(name) + "\"");
    }
    if (j.is_number_integer()) {
        const long long code = j.get<long long>();
        if (code == 0) {
            v = KeyCode::None;
            return true;
        }
        // Only codes that stand for a real key: a typo must not bind an unreachable one.
        if (code > 0 && code < kMaxKeyCode && !keyCodeName(static_cast<KeyCode>(code)).empty()) {
            // The range was tested on the long long, so this cast cannot cut 4294967402 down to
            // 106.
            v = static_cast<KeyCode>(code);
            return true;
        }
        return d.fail("no key has the code " + jsonExcerpt(j));
    }
    return expect(d, j, "a key name or a key code");
}

}  // namespace engine
