#pragma once
// A set of object layers (0 to 31), for ray casts, overlap tests and the layer
// collision matrix. Bit n stands for layer n, so a plain int from game data works.

#include <cstdint>
#include <initializer_list>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    // Bit n is layer n: 1 << 8 is layer 8 alone.
    constexpr LayerMask(std::uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask none() { return LayerMask(0u); }
    // Numbers outside 0 to 31 are left out.
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m = m.with(l);
        return m;
    }

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((bits_ >> layer) & 1u) != 0;
    }
    constexpr LayerMask with(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask(bits_ | (1u << layer)) : *this;
    }
    constexpr LayerMask without(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask(bits_ & ~(1u << layer)) : *this;
    }
    constexpr std::uint32_t value() const { return bits_; }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t bits_ = 0;
};

}  // namespace engine
