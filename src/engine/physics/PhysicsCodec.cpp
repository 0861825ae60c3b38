/*
 * Reads a layer mask from JSON, either as a number holding the bits or as an array of layers: [3,
 * 8] gives 8 + 256 = 264. v is written only after everything has decoded, so a failure leaves it
 * as it was.
 */
#include "engine/physics/PhysicsCodec.h"

#include <string>

namespace engine {

bool decodeLayerMask(const Json& j, LayerMask& v, FieldDecoder& d) {
    if (j.is_array()) {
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
