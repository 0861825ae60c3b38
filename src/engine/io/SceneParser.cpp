// Scene and prefab files to plans: structure, names and types checked here;
// field values are checked afterwards, once every id of the file is known.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"
#include "engine/io/Codec.h"
#include "engine/io/SceneLoader.h"
#include "engine/io/ScenePlan.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// The key is escaped before it is joined on, so a key that itself holds a slash stays one step of
// the path. Callers append list indexes directly, since digits need no escaping.
std::string key(const std::string& path, std::string_view k) {
    return path + "/" + jsonPointerEscape(k);
}

std::string inQuotes(std::string_view name) { return "'" + excerpt(name) + "'"; }

// The level of one object being read, for as long as it is read.
class LevelIn {
public:
    // Holds a reference to the loader's counter and steps it back in the destructor, so every
    // early return in parseObject restores the level. A copy would step it back twice, hence the
    // deleted copy operations.
    explicit LevelIn(ParseContext& ctx) : level_(ctx.level()) { ++level_; }
    ~LevelIn() { --level_; }
    LevelIn(const LevelIn&) = delete;
    LevelIn& operator=(const LevelIn&) = delete;

private:
    int& level_;
};

// Expects obj to be a JSON object, which callers check first. It stops at the first unknown key,
// so a misspelt key is an error with the known ones listed instead of a setting silently ignored.
bool onlyKeys(const Json& obj, std::initializer_list<std::string_view> allowed,
              const std::string& path, ParseContext& ctx, const char* what) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            return ctx.fail(key(path, it.key()), "unknown key " + inQuotes(it.key()) + " in " +
                                                     what + " (known: " + list + ")");
        }
    }
    return true;
}

// A missing key counts as success and leaves out as it was. Callers rely on this: they fill in the
// default first, such as the id or the prefab's name, and let the file replace it.
bool readString(const Json& obj, std::string_view k, std::string& out, const std::string& path,
                ParseContext& ctx) {
    auto it = obj.find(k);
    if (it == obj.end()) return true;
    if (!it->is_string()) return ctx.fail(key(path, k), "expected a string");
    out = it->get<std::string>();
    return true;
}

// Elements are written one by one, so a failure at the third leaves the first two changed in out;
// on false the caller must drop the plan.
bool readVec3(const Json& j, Vec3& out, const std::string& path, ParseContext& ctx,
              const char* what) {
    if (!j.is_array() || j.size() != 3) return ctx.fail(path, std::string("expected ") + what);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!j[i].is_number()) return ctx.fail(at, "expected a number");
        // Checked as a double: a float cannot hold 1e300.
        const double v = j[i].get<double>();
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too. The narrowing to float comes only after this test.
        if (!(std::abs(v) <= kFloatFieldLimit))
            return ctx.fail(at, std::string(kFloatRangeText) + ", found " + jsonExcerpt(j[i]));
        out[static_cast<int>(i)] = static_cast<float>(v);
    }
    return true;
}

// Fields common to objects and placed prefabs: name, tag, layer, active, transform.
bool readCommon(const Json& e, ObjectPlan& plan, const std::string& path, ParseContext& ctx) {
    // Each key is optional and changes only its own field. For a placed prefab the plan already
    // holds the prefab root's values, so an entry giving just a position keeps the prefab's
    // rotation and scale.
    if (!readString(e, "name", plan.name, path, ctx)) return false;
    if (!readString(e, "tag", plan.tag, path, ctx)) return false;
    if (auto it = e.find("layer"); it != e.end()) {
        // A layer written as 3.0 is a float to the JSON library and is refused. The value is
        // compared as a long long before it is narrowed, so 4294967296 fails here instead of
        // wrapping to 0.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 31)
            return ctx.fail(key(path, "layer"), "expected a layer number 0 to 31");
        plan.layer = it->get<int>();
    }
    if (auto it = e.find("active"); it != e.end()) {
        if (!it->is_boolean()) return ctx.fail(key(path, "active"), "expected true or false");
        plan.active = it->get<bool>();
    }
    if (auto it = e.find("transform"); it != e.end()) {
        const std::string tp = key(path, "transform");
        if (!it->is_object()) return ctx.fail(tp, "expected an object");
        if (!onlyKeys(*it, {"position", "rotation", "scale", "type", "fields"}, tp, ctx,
                      "a transform"))
            return false;
        if (auto p = it->find("position"); p != it->end())
            if (!readVec3(*p, plan.position, key(tp, "position"), ctx, "[x, y, z] in metres"))
                return false;
        if (auto r = it->find("rotation"); r != it->end()) {
            Vec3 e3;
            if (!readVec3(*r, e3, key(tp, "rotation"), ctx, "Euler angles [x, y, z] in degrees"))
                return false;
            // Files hold Euler angles in degrees; the plan keeps only the quaternion made from
            // them.
            plan.rotation = Quat::euler(e3);
        }
        if (auto s = it->find("scale"); s != it->end())
            if (!readVec3(*s, plan.scale, key(tp, "scale"), ctx, "[x, y, z]")) return false;
        if (auto t = it->find("type"); t != it->end()) {
            if (!t->is_string()) return ctx.fail(key(tp, "type"), "expected a type name");
            const ComponentType* type = TypeRegistry::global().find(t->get<std::string>());
            const ComponentType* base = &componentType<Transform>();
            if (!type)
                return ctx.fail(key(tp, "type"),
                                "unknown transform type " + inQuotes(t->get<std::string>()));
            // The registry holds ordinary components as well, so the prototype is tested by
            // dynamic_cast, which also accepts types derived from Transform. A type without a
            // prototype gets the same error.
            const Component* proto = type->prototype();
            if (!proto || !dynamic_cast<const Transform*>(proto))
                return ctx.fail(key(tp, "type"), "'" + type->name + "' is not a transform type");
            // For a plain object transformType is still null here, so only a placed prefab whose
            // root already chose a type can fail. Naming that same type again is allowed, as is
            // naming one where the prefab named none.
            if (plan.transformType && plan.transformType != type)
                return ctx.fail(key(tp, "type"),
                                "a placed prefab cannot change its transform type");
            plan.transformType = type;
            (void)base;
        }
        if (auto f = it->find("fields"); f != it->end()) {
            if (!f->is_object()) return ctx.fail(key(tp, "fields"), "expected an object of fields");
            // The values are not read yet: the set points into the JSON document, which must
            // outlive the plan. plan.scope is stored with it, so callers have to set the scope
            // before calling readCommon.
            plan.transformSets.push_back(
                {ctx.doc, &*f, ctx.file, key(tp, "fields"), plan.scope, false});
        }
    }
    return true;
}

// Files the id in the scope as a raw pointer to the plan. Plans are held by unique_ptr, so the
// address stays the same when the plan is moved into its parent's children. An absent id is fine;
// an empty one is an error.
bool registerId(const Json& e, ObjectPlan& plan, Scope* scope, const std::string& path,
                ParseContext& ctx) {
    auto it = e.find("id");
    if (it == e.end()) return true;
    const std::string kp = key(path, "id");
    if (!it->is_string() || it->get<std::string>().empty())
        return ctx.fail(kp, "expected a non-empty id string");
    const std::string id = it->get<std::string>();
    // Override keys are split at their last slash into an id and a type name, so a slash inside an
    // id would make such a key ambiguous.
    if (id.find('/') != std::string::npos) return ctx.fail(kp, "an id may not contain '/'");
    if (scope->ids.count(id))
        return ctx.fail(kp, "id " + inQuotes(id) + " is used twice in this file");
    plan.id = id;
    scope->ids[id] = &plan;
    return true;
}

// "children" of an object or a placed prefab, in the given id scope.
bool parseChildren(const Json& e, const std::string& path, ObjectPlan& plan, Scope* scope,
                   ParseContext& ctx) {
    // Recurses through parseObject, so children may be plain objects or placed prefabs. The first
    // failing child ends the whole read.
    auto ch = e.find("children");
    if (ch == e.end()) return true;
    const std::string cp = key(path, "children");
    if (!ch->is_array()) return ctx.fail(cp, "expected a list of objects");
    for (std::size_t i = 0; i < ch->size(); ++i) {
        auto child = parseObject((*ch)[i], cp + "/" + std::to_string(i), scope, ctx);
        if (!child) return false;
        // Height counts levels from this object down. A placed prefab starts with the prefab's
        // height: with 3, an added child of height 1 leaves it at 3, while one of height 4 raises
        // it to 5.
        plan.height = std::max(plan.height, 1 + child->height);
        plan.children.push_back(std::move(child));
    }
    return true;
}

// The prefab for a placed entry, read now or from the loader's cache. A fault in how it
// is named (no such file, a loop) is told where the name is; one inside it, in its file.
std::shared_ptr<const PrefabAsset> placedAsset(const std::string& name, const std::string& path,
                                               ParseContext& ctx) {
    const std::string at = key(path, "prefab");
    const auto& open = ctx.prefabsOpen();
    // The open list holds the prefabs now being expanded. With a and b open, placing a again gives
    // the chain "a -> b -> a" in the message; without this test the reading would recurse without
    // end.
    if (std::find(open.begin(), open.end(), name) != open.end()) {
        std::string chain;
        for (const auto& n : open) chain += excerpt(n) + " -> ";
        return ctx.fail(at, "prefab " + inQuotes(name) + " contains itself (" + chain +
                                excerpt(name) + ")"),
               nullptr;
    }
    // The level alone does not bound this: when each prefab's root is itself a placed prefab,
    // every root is read at the same level. Limiting the number of open prefabs stops such a
    // chain.
    if (open.size() >= static_cast<std::size_t>(kMaxObjectNesting))
        return ctx.fail(at, nestsDeeperThan(kMaxObjectNesting)), nullptr;
    DataError perr;
    std::shared_ptr<const PrefabAsset> asset;
    {
        // The prefab's root is read as this entry: the same level, not one below it.
        --ctx.level();
        // For an entry at level 3 the counter is lowered to 2, and reading the prefab's root
        // raises it to 3 again. The increment afterwards must run on failure too, so the result is
        // tested only after it.
        asset = ctx.loader.prefabAsset(name, true, perr);
        ++ctx.level();
    }
    if (asset) return asset;
    // Resolving the file name again tells the two kinds of failure apart. If the name resolves,
    // the fault lies inside the prefab and perr is passed on, unless the context already holds an
    // error.
    std::string why;
    if (!ctx.loader.assets().resolve("prefabs/" + name + ".json", why))
        ctx.fail(at, "prefab " + inQuotes(name) + ": " + why);
    else if (!ctx.error)
        ctx.error = perr;
    return nullptr;
}

// Builds a plan that shows the prefab's root as placed, with the entry's changes. Its children are
// only those the entry adds; the prefab's own stay in the asset until expandPlan joins them.
// Overrides are recorded, not applied.
std::unique_ptr<ObjectPlan> parsePlaced(const Json& e, const std::string& path, Scope* scope,
                                        ParseContext& ctx) {
    if (!onlyKeys(e,
                  {"prefab", "id", "name", "tag", "layer", "active", "transform", "overrides",
                   "children"},
                  path, ctx, "a placed prefab"))
        return nullptr;
    // The key is known to exist, because parseObject comes here only after finding it. Indexing a
    // const JSON object with a missing key would be undefined behaviour.
    const Json& pn = e["prefab"];
    if (!pn.is_string()) return ctx.fail(key(path, "prefab"), "expected a prefab name"), nullptr;
    auto asset = placedAsset(pn.get<std::string>(), path, ctx);
    if (!asset) return nullptr;
    // The root takes the entry's own level, hence the minus one in the test below: at level 5, a
    // prefab of height 3 reaches level 7.
    const ObjectPlan& root = *asset->root;
    // A prefab read earlier was checked on its own; here it must also fit below this level.
    if (ctx.level() + root.height - 1 > kMaxObjectNesting)
        return ctx.fail(path, nestsDeeperThan(kMaxObjectNesting)), nullptr;

    // The copy's root as the prefab has it, before this entry changes it.
    auto plan = std::make_unique<ObjectPlan>();
    plan->name = root.name;
    plan->tag = root.tag;
    plan->layer = root.layer;
    plan->active = root.active;
    plan->position = root.position;
    plan->rotation = root.rotation;
    plan->scale = root.scale;
    plan->transformType = root.transformType;
    // Copied without field sets, as this list serves for looking up types; the sets come from the
    // prefab's nodes on expansion. The order must match the root's, because overrides store an
    // index into it.
    for (const ComponentPlan& c : root.components)
        plan->components.push_back({c.type, c.enabled, {}, nullptr, c.file, c.path});
    plan->height = root.height;
    plan->scope = scope;
    plan->file = ctx.file;
    plan->path = path;
    // A non-null placement is what makes expandNode treat the plan as a placed prefab. The shared
    // asset keeps alive the prefab nodes that the overrides point to.
    plan->placement = std::make_unique<Placement>();
    plan->placement->asset = asset;

    // The placed copy's own id lives in this file; its inner ids stay the prefab's.
    Scope* inner = root.scope;
    if (!registerId(e, *plan, scope, path, ctx)) return nullptr;
    // Ties the copy's id to the scope that holds its inner ids. An entry without an id gets no
    // such record.
    if (!plan->id.empty()) scope->instances[plan->id] = inner;
    // Must follow the copying of the root's values above, or the prefab would overwrite what the
    // entry says.
    if (!readCommon(e, *plan, path, ctx)) return nullptr;

    if (auto ov = e.find("overrides"); ov != e.end()) {
        const std::string op = key(path, "overrides");
        if (!ov->is_object())
            return ctx.fail(op, "expected an object: component type -> fields"), nullptr;
        for (auto it = ov->begin(); it != ov->end(); ++it) {
            const std::string kp = key(op, it.key());
            const std::string& k = it.key();
            // "door/Mover" gives the inner id "door" and the type "Mover"; plain "Mover" has no
            // inner id and aims at the prefab's root.
            const auto slash = k.rfind('/');
            const std::string innerId = slash == std::string::npos ? "" : k.substr(0, slash);
            const std::string typeName = slash == std::string::npos ? k : k.substr(slash + 1);
            // Names are looked up on the copy as placed (its transform type may be this
            // entry's); the override is kept against the prefab's own node.
            const ObjectPlan* target = &root;
            const ObjectPlan* view = plan.get();
            if (!innerId.empty()) {
                // Only ids of the prefab's own file are found. A prefab placed inside it can be
                // reached by the id of its placed entry, but not the objects within that one.
                auto f = inner->ids.find(innerId);
                if (f == inner->ids.end())
                    return ctx.fail(kp, "prefab " + inQuotes(asset->name) +
                                            " has no object with id " + inQuotes(innerId)),
                           nullptr;
                target = view = f->second;
            }
            if (!it->is_object()) return ctx.fail(kp, "expected an object of fields"), nullptr;
            // The set carries the placing file's document, label and scope, so ids in its values
            // belong to this file and not to the prefab.
            FieldSet set{ctx.doc, &*it, ctx.file, kp, scope, false};
            const ComponentType* tt =
                view->transformType ? view->transformType : &componentType<Transform>();
            // A null transformType stands for the plain Transform. The name "Transform" is
            // accepted whatever the actual type is, and component index -1 marks the transform for
            // expandPlaced.
            if (typeName == tt->name || typeName == "Transform") {
                plan->placement->overrides.push_back({target, -1, tt, set});
                continue;
            }
            // Takes the first component with that type name; if an object has two of one type, the
            // second cannot be overridden this way.
            auto c =
                std::find_if(view->components.begin(), view->components.end(),
                             [&](const ComponentPlan& cp) { return cp.type->name == typeName; });
            if (c == view->components.end())
                return ctx.fail(
                           kp, "prefab " + inQuotes(asset->name) + " has no " + excerpt(typeName) +
                                   (innerId.empty() ? " on its root" : " on " + inQuotes(innerId))),
                       nullptr;
            // An index is stored because expansion makes new component lists: a pointer would lead
            // to the prefab's shared plan, while the index fits each copy.
            plan->placement->overrides.push_back(
                {target, static_cast<int>(c - view->components.begin()), c->type, set});
        }
    }
    // Children added here are read in the placing file's scope, so their ids may repeat ids used
    // inside the prefab.
    if (!parseChildren(e, path, *plan, scope, ctx)) return nullptr;
    return plan;
}

}  // namespace

std::unique_ptr<ObjectPlan> parseObject(const Json& e, const std::string& path, Scope* scope,
                                        ParseContext& ctx) {
    // The object counts itself before the limit is tested, and the test comes before any
    // recursion, so it also bounds the depth of the call stack.
    const LevelIn level(ctx);
    if (ctx.level() > kMaxObjectNesting)
        return ctx.fail(path, nestsDeeperThan(kMaxObjectNesting)), nullptr;
    if (!e.is_object()) return ctx.fail(path, "expected an object"), nullptr;
    // Decided before the key check because the two forms allow different keys: "components"
    // belongs to plain objects, "overrides" to placed ones.
    if (e.contains("prefab")) return parsePlaced(e, path, scope, ctx);
    if (!onlyKeys(e,
                  {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                  path, ctx, "an object"))
        return nullptr;

    auto plan = std::make_unique<ObjectPlan>();
    plan->scope = scope;
    if (!registerId(e, *plan, scope, path, ctx)) return nullptr;
    // The id has to be registered first, as it is the default name. readCommon then replaces it if
    // the entry has a "name". A placed prefab differs: without a name it keeps the prefab's, even
    // if it has an id.
    plan->name = plan->id.empty() ? "Object" : plan->id;
    plan->file = ctx.file;
    plan->path = path;
    if (!readCommon(e, *plan, path, ctx)) return nullptr;

    if (auto cs = e.find("components"); cs != e.end()) {
        const std::string cp = key(path, "components");
        if (!cs->is_array()) return ctx.fail(cp, "expected a list of components"), nullptr;
        for (std::size_t i = 0; i < cs->size(); ++i) {
            const Json& c = (*cs)[i];
            const std::string p = cp + "/" + std::to_string(i);
            if (!c.is_object()) return ctx.fail(p, "expected a component {\"type\": ...}"), nullptr;
            if (!onlyKeys(c, {"type", "enabled", "fields"}, p, ctx, "a component")) return nullptr;
            if (!c.contains("type") || !c["type"].is_string())
                return ctx.fail(p, "a component needs a \"type\" name"), nullptr;
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = TypeRegistry::global().find(typeName);
            if (!type)
                return ctx.fail(key(p, "type"), "unknown component type " + inQuotes(typeName)),
                       nullptr;
            // The prototype answers two questions: null means the type cannot be created, and the
            // cast below turns away transform types, which have their own place in the object.
            const Component* proto = type->prototype();
            if (!proto)
                return ctx.fail(key(p, "type"), inQuotes(typeName) + " cannot be created"), nullptr;
            if (dynamic_cast<const Transform*>(proto))
                return ctx.fail(key(p, "type"),
                                "a transform is set with \"transform\": {\"type\": ...}"),
                       nullptr;
            ComponentPlan comp;
            comp.type = type;
            comp.file = ctx.file;
            comp.path = p;
            if (auto en = c.find("enabled"); en != c.end()) {
                if (!en->is_boolean())
                    return ctx.fail(key(p, "enabled"), "expected true or false"), nullptr;
                comp.enabled = en->get<bool>();
            }
            if (auto f = c.find("fields"); f != c.end()) {
                if (!f->is_object())
                    return ctx.fail(key(p, "fields"), "expected an object of fields"), nullptr;
                // The object's own fields become the component's first set. Overrides from placing
                // files are appended after it during expansion.
                comp.sets.push_back({ctx.doc, &*f, ctx.file, key(p, "fields"), scope, false});
            }
            plan->components.push_back(std::move(comp));
        }
    }
    if (!parseChildren(e, path, *plan, scope, ctx)) return nullptr;
    return plan;
}

namespace {

// One copy of one file's plan: its scopes, made fresh as they are met.
class ScopeCopy {
public:
    explicit ScopeCopy(PlanArena& arena) : arena_(arena) {}
    // The same source scope gives the same new scope each time, so all nodes of one copy share
    // their ids. Null stays null. The new scopes come from the arena because this map is gone once
    // the expansion returns.
    Scope* operator()(const Scope* s) {
        if (!s) return nullptr;
        auto [it, fresh] = map_.try_emplace(s, nullptr);
        if (fresh) it->second = arena_.newScope(s->file);
        return it->second;
    }
    PlanArena& arena() { return arena_; }

private:
    PlanArena& arena_;
    std::unordered_map<const Scope*, Scope*> map_;
};

// The copies made of one file's nodes, for the overrides that the file placing it aims at them.
using Copies = std::unordered_map<const ObjectPlan*, ObjectPlan*>;

// Declared ahead because expandNode and expandPlaced call each other.
std::unique_ptr<ObjectPlan> expandNode(const ObjectPlan& src, ScopeCopy& scopes, Copies* copies);

// Takes the set by value and changes only the scope of that copy, so the source plan can be
// expanded again.
FieldSet inScope(FieldSet set, ScopeCopy& scopes) {
    set.scope = scopes(set.scope);
    return set;
}

// What an object's own entry in its file says of it: name, tag, layer, pose and where it is.
void copyPlacing(const ObjectPlan& src, ObjectPlan& p) {
    // Leaves out id, scope, components, field sets and children, which need new scopes or new
    // nodes. For a placed prefab src already merges the prefab's values with the entry's, so plain
    // overwriting is enough.
    p.name = src.name;
    p.tag = src.tag;
    p.layer = src.layer;
    p.active = src.active;
    p.position = src.position;
    p.rotation = src.rotation;
    p.scale = src.scale;
    p.transformType = src.transformType;
    p.file = src.file;
    p.path = src.path;
    p.height = src.height;
}

// The prefab's plan copied in (with ids of its own), then what the placing changes.
std::unique_ptr<ObjectPlan> expandPlaced(const ObjectPlan& src, ScopeCopy& scopes, Copies* copies) {
    const Placement& placed = *src.placement;
    const ObjectPlan& root = *placed.asset->root;
    // A new scope map for each placing: two copies of one prefab get separate scopes, so their
    // equal inner ids do not collide.
    ScopeCopy inner(scopes.arena());
    Copies innerCopies;
    // The root may itself be a placed prefab; the recursion then goes down to a plain object and
    // each level adds its changes on the way back.
    auto p = expandNode(root, inner, &innerCopies);
    copyPlacing(src, *p);
    // From here the object belongs to the placing file's scope. If the prefab gave its root an id,
    // the inner scope still maps that id to this same object.
    p->scope = scopes(src.scope);
    if (!src.id.empty()) {
        p->id = src.id;
        p->scope->ids[src.id] = p.get();
        // expandNode has already met root.scope, so this returns the scope it filled and not an
        // empty one.
        p->scope->instances[src.id] = inner(root.scope);
    }
    // The resulting order is the prefab's own sets, then the fields of the entry's transform, then
    // the overrides.
    for (const FieldSet& s : src.transformSets) p->transformSets.push_back(inScope(s, scopes));
    for (const Placement::Override& o : placed.overrides) {
        // Override targets are the prefab's root or nodes from its file's ids, and each of those
        // recorded its copy while being expanded. A target outside that file would make at()
        // throw.
        ObjectPlan* target = innerCopies.at(o.target);
        FieldSet s = inScope(o.set, scopes);
        if (o.component < 0) {
            target->transformSets.push_back(std::move(s));
        } else {
            target->components[static_cast<std::size_t>(o.component)].sets.push_back(std::move(s));
        }
    }
    // Added children belong to the placing file, so they use the outer scopes and copies. They
    // come after the children the prefab brought.
    for (const auto& c : src.children) p->children.push_back(expandNode(*c, scopes, copies));
    if (copies) (*copies)[&src] = p.get();
    return p;
}

// Deep-copies one node and its subtree. Ids are filed again in the new scope, pointing to the new
// nodes, so a lookup in a copy does not lead back to the source plan.
std::unique_ptr<ObjectPlan> expandNode(const ObjectPlan& src, ScopeCopy& scopes, Copies* copies) {
    if (src.placement) return expandPlaced(src, scopes, copies);
    auto p = std::make_unique<ObjectPlan>();
    p->id = src.id;
    copyPlacing(src, *p);
    p->scope = scopes(src.scope);
    if (!p->id.empty()) p->scope->ids[p->id] = p.get();
    for (const FieldSet& s : src.transformSets) p->transformSets.push_back(inScope(s, scopes));
    p->components = src.components;
    for (auto& c : p->components) {
        // Cleared so that a copy does not start with a pointer taken over from the source's
        // component.
        c.live = nullptr;
        for (auto& s : c.sets) s.scope = scopes(s.scope);
    }
    for (const auto& c : src.children) p->children.push_back(expandNode(*c, scopes, copies));
    // Lets the file that placed this one find the new node for its overrides; copies is null when
    // nothing places the tree.
    if (copies) (*copies)[&src] = p.get();
    return p;
}

}  // namespace

// Returns a tree without placements, every prefab copied in, and leaves source unchanged. Its
// scopes come from the arena, so the arena must live as long as the result is used.
std::unique_ptr<ObjectPlan> expandPlan(const ObjectPlan& source, PlanArena& arena) {
    ScopeCopy scopes(arena);
    return expandNode(source, scopes, nullptr);
}

// The level and the open list are kept in the loader, so both carry on when reading one file leads
// into a prefab's file.
int& ParseContext::level() { return loader.objectLevel_; }
const std::vector<std::string>& ParseContext::prefabsOpen() const { return loader.expanding_; }

}  // namespace engine::detail
