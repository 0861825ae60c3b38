#pragma once
// Base of everything a Ref<T> can point at (scene objects and components).

#include <cstdint>

namespace engine {

class Object;

namespace detail {
// Shared between an object and the handles that point at it. The object clears
// `target` when it dies; the record itself lives until the last handle lets go.
struct Tracker {
    Object* target;
    std::uint32_t handles;
};
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The liveness record handles share; made on first use.
    detail::Tracker* tracker();

private:
    detail::Tracker* tracker_ = nullptr;
};

}  // namespace engine
