// Scene and prefab files to plans: structure, names and types checked here;
// field values are checked afterwards, once every id of the file is known.

#include <algorithm>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/io/SceneLoader.h"
#include "engine/io/ScenePlan.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

std::string key(const std::string& path, std::string_view k) {
    return path + "/" + jsonPointerEscape(k);
}

bool onlyKeys(const Json& obj, std::initializer_list<std::string_view> allowed,
              const std::string& path, ParseContext& ctx, const char* what) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            return ctx.fail(key(path, it.key()),
                            "unknown key '" + it.key() + "' in " + what + " (known: " + list + ")");
        }
    }
    return true;
}

bool readString(const Json& obj, std::string_view k, std::string& out, const std::string& path,
                ParseContext& ctx) {
    auto it = obj.find(k);
    if (it == obj.end()) return true;
    if (!it->is_string()) return ctx.fail(key(path, k), "expected a string");
    out = it->get<std::string>();
    return true;
}

bool readVec3(const Json& j, Vec3& out, const std::string& path, ParseContext& ctx,
              const char* what) {
    if (!j.is_array() || j.size() != 3) return ctx.fail(path, std::string("expected ") + what);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return ctx.fail(path + "/" + std::to_string(i), "expected a number");
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

// Fields common to objects and placed prefabs: name, tag, layer, active, transform.
bool readCommon(const Json& e, ObjectPlan& plan, const std::string& path, ParseContext& ctx) {
    if (!readString(e, "name", plan.name, path, ctx)) return false;
    if (!readString(e, "tag", plan.tag, path, ctx)) return false;
    if (auto it = e.find("layer"); it != e.end()) {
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
                                "unknown transform type '" + t->get<std::string>() + "'");
            const Component* proto = type->prototype();
            if (!proto || !dynamic_cast<const Transform*>(proto))
                return ctx.fail(key(tp, "type"), "'" + type->name + "' is not a transform type");
            if (plan.transformType && plan.transformType != type)
                return ctx.fail(key(tp, "type"),
                                "a placed prefab cannot change its transform type");
            plan.transformType = type;
            (void)base;
        }
        if (auto f = it->find("fields"); f != it->end()) {
            if (!f->is_object()) return ctx.fail(key(tp, "fields"), "expected an object of fields");
            plan.transformSets.push_back(
                {ctx.doc, &*f, ctx.file, key(tp, "fields"), plan.scope, false});
        }
    }
    return true;
}

bool registerId(const Json& e, ObjectPlan& plan, Scope* scope, const std::string& path,
                ParseContext& ctx) {
    auto it = e.find("id");
    if (it == e.end()) return true;
    const std::string kp = key(path, "id");
    if (!it->is_string() || it->get<std::string>().empty())
        return ctx.fail(kp, "expected a non-empty id string");
    const std::string id = it->get<std::string>();
    if (id.find('/') != std::string::npos) return ctx.fail(kp, "an id may not contain '/'");
    if (scope->ids.count(id)) return ctx.fail(kp, "id '" + id + "' is used twice in this file");
    plan.id = id;
    scope->ids[id] = &plan;
    return true;
}

// "children" of an object or a placed prefab, in the given id scope.
bool parseChildren(const Json& e, const std::string& path, ObjectPlan& plan, Scope* scope,
                   ParseContext& ctx) {
    auto ch = e.find("children");
    if (ch == e.end()) return true;
    const std::string cp = key(path, "children");
    if (!ch->is_array()) return ctx.fail(cp, "expected a list of objects");
    for (std::size_t i = 0; i < ch->size(); ++i) {
        auto child = parseObject((*ch)[i], cp + "/" + std::to_string(i), scope, ctx);
        if (!child) return false;
        plan.children.push_back(std::move(child));
    }
    return true;
}

std::unique_ptr<ObjectPlan> parsePlaced(const Json& e, const std::string& path, Scope* scope,
                                        ParseContext& ctx) {
    if (!onlyKeys(e,
                  {"prefab", "id", "name", "tag", "layer", "active", "transform", "overrides",
                   "children"},
                  path, ctx, "a placed prefab"))
        return nullptr;
    const Json& pn = e["prefab"];
    if (!pn.is_string()) return ctx.fail(key(path, "prefab"), "expected a prefab name"), nullptr;
    DataError perr;
    auto asset = ctx.loader.prefabAsset(pn.get<std::string>(), true, perr);
    if (!asset) {
        // A fault inside the prefab is reported where it is; a missing one where it is named.
        if (perr.jsonPath.empty() &&
            perr.file == Assets::label("prefabs/" + pn.get<std::string>() + ".json"))
            ctx.fail(key(path, "prefab"),
                     "prefab '" + pn.get<std::string>() + "': " + perr.message);
        else if (!ctx.error)
            ctx.error = perr;
        return nullptr;
    }
    auto plan = clonePlan(*asset->root, ctx.arena);
    Scope* inner = plan->scope;
    if (!registerId(e, *plan, scope, path, ctx)) return nullptr;
    if (!plan->id.empty()) scope->instances[plan->id] = inner;
    // The placed copy's own id lives in the outer file; its inner ids stay inner.
    const Scope* saved = plan->scope;
    plan->scope = scope;
    if (!readCommon(e, *plan, path, ctx)) return nullptr;
    plan->scope = const_cast<Scope*>(saved);
    plan->file = ctx.file;
    plan->path = path;
    if (e.contains("transform") && e["transform"].contains("fields"))
        plan->transformSets.back().scope = scope;

    if (auto ov = e.find("overrides"); ov != e.end()) {
        const std::string op = key(path, "overrides");
        if (!ov->is_object())
            return ctx.fail(op, "expected an object: component type -> fields"), nullptr;
        for (auto it = ov->begin(); it != ov->end(); ++it) {
            const std::string kp = key(op, it.key());
            const std::string& k = it.key();
            const auto slash = k.rfind('/');
            const std::string innerId = slash == std::string::npos ? "" : k.substr(0, slash);
            const std::string typeName = slash == std::string::npos ? k : k.substr(slash + 1);
            ObjectPlan* target = plan.get();
            if (!innerId.empty()) {
                auto f = inner->ids.find(innerId);
                if (f == inner->ids.end())
                    return ctx.fail(kp, "prefab '" + asset->name + "' has no object with id '" +
                                            innerId + "'"),
                           nullptr;
                target = f->second;
            }
            if (!it->is_object()) return ctx.fail(kp, "expected an object of fields"), nullptr;
            FieldSet set{ctx.doc, &*it, ctx.file, kp, scope, false};
            const ComponentType* tt =
                target->transformType ? target->transformType : &componentType<Transform>();
            if (typeName == tt->name || typeName == "Transform") {
                target->transformSets.push_back(set);
                continue;
            }
            auto c =
                std::find_if(target->components.begin(), target->components.end(),
                             [&](const ComponentPlan& cp) { return cp.type->name == typeName; });
            if (c == target->components.end())
                return ctx.fail(kp,
                                "prefab '" + asset->name + "' has no " + typeName +
                                    (innerId.empty() ? " on its root" : " on '" + innerId + "'")),
                       nullptr;
            c->sets.push_back(set);
        }
    }
    if (!parseChildren(e, path, *plan, scope, ctx)) return nullptr;
    return plan;
}

}  // namespace

std::unique_ptr<ObjectPlan> parseObject(const Json& e, const std::string& path, Scope* scope,
                                        ParseContext& ctx) {
    if (!e.is_object()) return ctx.fail(path, "expected an object"), nullptr;
    if (e.contains("prefab")) return parsePlaced(e, path, scope, ctx);
    if (!onlyKeys(e,
                  {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                  path, ctx, "an object"))
        return nullptr;

    auto plan = std::make_unique<ObjectPlan>();
    plan->scope = scope;
    if (!registerId(e, *plan, scope, path, ctx)) return nullptr;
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
                return ctx.fail(key(p, "type"), "unknown component type '" + typeName + "'"),
                       nullptr;
            const Component* proto = type->prototype();
            if (!proto)
                return ctx.fail(key(p, "type"), "'" + typeName + "' cannot be created"), nullptr;
            if (dynamic_cast<const Transform*>(proto))
                return ctx.fail(key(p, "type"),
                                "a transform is set with \"transform\": {\"type\": ...}"),
                       nullptr;
            ComponentPlan comp;
            comp.type = type;
            if (auto en = c.find("enabled"); en != c.end()) {
                if (!en->is_boolean())
                    return ctx.fail(key(p, "enabled"), "expected true or false"), nullptr;
                comp.enabled = en->get<bool>();
            }
            if (auto f = c.find("fields"); f != c.end()) {
                if (!f->is_object())
                    return ctx.fail(key(p, "fields"), "expected an object of fields"), nullptr;
                comp.sets.push_back({ctx.doc, &*f, ctx.file, key(p, "fields"), scope, false});
            }
            plan->components.push_back(std::move(comp));
        }
    }
    if (!parseChildren(e, path, *plan, scope, ctx)) return nullptr;
    return plan;
}

namespace {

std::unique_ptr<ObjectPlan> cloneInto(const ObjectPlan& src, PlanArena& arena,
                                      std::unordered_map<const Scope*, Scope*>& scopes) {
    auto mapScope = [&](Scope* s) -> Scope* {
        if (!s) return nullptr;
        auto [it, fresh] = scopes.try_emplace(s, nullptr);
        if (fresh) it->second = arena.newScope(s->file);
        return it->second;
    };
    auto p = std::make_unique<ObjectPlan>();
    p->id = src.id;
    p->name = src.name;
    p->tag = src.tag;
    p->layer = src.layer;
    p->active = src.active;
    p->position = src.position;
    p->rotation = src.rotation;
    p->scale = src.scale;
    p->transformType = src.transformType;
    p->file = src.file;
    p->path = src.path;
    p->scope = mapScope(src.scope);
    if (!p->id.empty() && p->scope) p->scope->ids[p->id] = p.get();
    p->transformSets = src.transformSets;
    for (auto& s : p->transformSets) s.scope = mapScope(s.scope);
    p->components = src.components;
    for (auto& c : p->components) {
        c.live = nullptr;
        for (auto& s : c.sets) s.scope = mapScope(s.scope);
    }
    for (const auto& c : src.children) p->children.push_back(cloneInto(*c, arena, scopes));
    return p;
}

}  // namespace

std::unique_ptr<ObjectPlan> clonePlan(const ObjectPlan& source, PlanArena& arena) {
    std::unordered_map<const Scope*, Scope*> scopes;
    auto root = cloneInto(source, arena, scopes);
    // Placed prefabs inside the copy keep pointing at their own (copied) ids.
    for (const auto& [from, to] : scopes)
        for (const auto& [id, inner] : from->instances) {
            auto it = scopes.find(inner);
            if (it != scopes.end()) to->instances[id] = it->second;
        }
    return root;
}

}  // namespace engine::detail
