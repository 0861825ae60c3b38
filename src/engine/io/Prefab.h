#pragma once
// A prefab: a template of objects read from assets/prefabs/NAME.json, checked
// once, then made into live objects as often as the game wants.

#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;
class Transform;
class World;

namespace detail {
struct PrefabAsset;
}

class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const detail::PrefabAsset> asset) : asset_(std::move(asset)) {}

    explicit operator bool() const { return bool(asset_); }
    // The prefab's name ("stag" for assets/prefabs/stag.json); empty when unset.
    const std::string& name() const;
    const detail::PrefabAsset* asset() const { return asset_.get(); }
    bool operator==(const Prefab& o) const { return asset_ == o.asset_; }

private:
    std::shared_ptr<const detail::PrefabAsset> asset_;
};

// Reads and checks assets/prefabs/NAME.json (cached): the prefab, or the error.
Prefab loadPrefab(const std::string& name, DataError& error);

// A new copy of the prefab in the current world: every component wired, then
// woken together. At the prefab's own pose, or at the given world pose.
SceneObject& instantiate(const Prefab& prefab);
SceneObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
SceneObject& instantiate(const Prefab& prefab, Transform* parent);

}  // namespace engine
