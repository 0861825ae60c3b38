#pragma once
// The loader's checked, not yet live, picture of a scene or prefab. Internal to engine/io.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/io/FieldDecoder.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class SceneLoader;
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace engine::detail {

using Json = nlohmann::json;
struct ObjectPlan;
struct PrefabAsset;

// Levels of objects, counted through children and the prefabs placed among them: far
// beyond any real scene, and low enough that every walk over a plan or a live hierarchy
// stays well inside the stack.
inline constexpr int kMaxObjectNesting = 256;

// Ids are local to one file, or to one placed copy of a prefab.
struct Scope {
    std::string file;
    std::map<std::string, ObjectPlan*, std::less<>> ids;
    std::map<std::string, Scope*, std::less<>> instances;  // placed prefabs by their id
};

// Values for the fields of one component, from one place in one file.
struct FieldSet {
    std::shared_ptr<const Json> doc;  // keeps `fields` alive
    const Json* fields = nullptr;     // an object: field name -> value
    std::string file;
    std::string path;  // JSON pointer of `fields`
    Scope* scope = nullptr;
    bool checked = false;
};

struct ComponentPlan {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> sets;
    Component* live = nullptr;
    // Where the component was written (a prefab's, for a placed copy), for errors.
    std::string file;
    std::string path;
};

// What placing a prefab changes in its copy. The prefab's own plan stays in its asset,
// shared: a prefab placed in a prefab placed in a prefab costs each file its own plan
// only, and copies are made when objects are (expandPlan).
struct Placement {
    struct Override {
        const ObjectPlan* target;   // a node of the prefab's own plan
        int component;              // index into the target's components; -1: its transform
        const ComponentType* type;  // of that component or transform
        FieldSet set;
    };
    std::shared_ptr<const PrefabAsset> asset;
    std::vector<Override> overrides;  // in file order
};

struct ObjectPlan {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    const ComponentType* transformType = nullptr;
    std::vector<FieldSet> transformSets;
    std::vector<ComponentPlan> components;
    std::vector<std::unique_ptr<ObjectPlan>> children;
    Scope* scope = nullptr;  // where `id` is known
    SceneObject* live = nullptr;
    // Where the object was written (a placed prefab: where it was placed), for errors.
    std::string file;
    std::string path;
    // Levels of objects from this one down, placed prefabs counted whole.
    int height = 1;
    // Set on a placed prefab as a file was read: the fields above are its copy's root as
    // placed, components are the prefab root's (types only), transformSets and children
    // are what the placing adds.
    std::unique_ptr<Placement> placement;
};

struct PlanArena {
    std::vector<std::unique_ptr<Scope>> scopes;

    Scope* newScope(const std::string& file) {
        scopes.push_back(std::make_unique<Scope>());
        scopes.back()->file = file;
        return scopes.back().get();
    }
};

struct PrefabAsset {
    std::string name;
    std::string file;
    std::shared_ptr<const Json> doc;
    PlanArena arena;
    std::unique_ptr<ObjectPlan> root;
};

// SceneParser.cpp: JSON -> plans, structure checked, placed prefabs noted.
struct ParseContext {
    SceneLoader& loader;
    std::shared_ptr<const Json> doc;
    std::string file;
    std::optional<DataError> error;

    bool fail(const std::string& path, std::string message) {
        if (!error) error = DataError{file, path, std::move(message)};
        return false;
    }
    // The level, in the hierarchy being read, of the object being read (the loader's count,
    // so that it goes on through the prefab files read on the way).
    int& level();
    // The prefabs being read inside each other now, outermost first.
    const std::vector<std::string>& prefabsOpen() const;
};
std::unique_ptr<ObjectPlan> parseObject(const Json& entry, const std::string& path, Scope* scope,
                                        ParseContext& ctx);
// The plan as objects are made from it: every placed prefab copied in, each copy with ids
// of its own (scopes in `arena`), its overrides and children added. Linear in the result.
std::unique_ptr<ObjectPlan> expandPlan(const ObjectPlan& source, PlanArena& arena);

// SceneLoader.cpp: field values checked; plans made live.
// `placed`: the plan is part of a scene, so fields it requires must be set by now.
std::optional<DataError> checkPlan(ObjectPlan& plan, SceneLoader& loader, bool placed);
void buildPlan(ObjectPlan& plan, World& world, Transform* parent);
void applyPlanFields(ObjectPlan& plan, SceneLoader& loader);

}  // namespace engine::detail
