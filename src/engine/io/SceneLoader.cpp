#include "engine/io/SceneLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/io/ScenePlan.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

using detail::ComponentPlan;
using detail::FieldSet;
using detail::Json;
using detail::ObjectPlan;
using detail::Scope;

namespace {
SceneLoader* gLoader = nullptr;

std::string stripJsonPrefix(std::string what) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
    if (!what.empty() && what[0] == '[') {
        auto close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
    }
    return what;
}

std::shared_ptr<const Json> parseJson(std::string_view text, const std::string& file,
                                      DataError& error) {
    try {
        return std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        error = {file, "", "not valid JSON: " + stripJsonPrefix(e.what())};
        return nullptr;
    }
}

// Reads field values for one field set: references resolve in the set's scope.
class PlanDecoder final : public FieldDecoder {
public:
    PlanDecoder(bool checking, const FieldSet& set, std::string fieldPath, SceneLoader& loader,
                const std::string& objectName)
        : FieldDecoder(checking), set_(set), loader_(loader), objectName_(objectName) {
        basePath_ = std::move(fieldPath);
    }

    bool resolveRef(const Json& value, const RefQuery& q, RefTarget& out) override {
        if (value.is_null()) return true;
        if (!value.is_object() || !value.contains("ref"))
            return fail("expected a reference {\"ref\": id} to " + q.typeLabel + ", or null");
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "ref" && it.key() != "component") {
                PathPart p(*this, it.key());
                return fail("unknown key '" + it.key() + "' in a reference");
            }
        ObjectPlan* target = lookup(value);
        if (!target) return false;
        const ComponentType* named = nullptr;
        if (value.contains("component")) {
            if (q.wantsObject) {
                PathPart p(*this, "component");
                return fail("this field takes an object; leave out \"component\"");
            }
            named = componentTypeIn(value, *target);
            if (!named) return false;
            const Component* proto = named->prototype();
            if (!proto || !q.accepts(*proto)) {
                PathPart p(*this, "component");
                return fail(named->name + " is not " + q.typeLabel);
            }
        } else if (!q.wantsObject && !firstAccepted(*target, q)) {
            return fail("object '" + target->id + "' has no " + q.typeLabel);
        }
        if (checking()) return true;

        SceneObject* live = target->live;
        if (!live) return fail("internal: object '" + target->id + "' was not created");
        if (q.wantsObject) {
            out.object = live;
            return true;
        }
        for (const auto& c : live->components()) {
            if (named ? &c->type() == named : q.accepts(*c)) {
                out.component = c.get();
                out.object = live;
                return true;
            }
        }
        return fail("internal: no live " + q.typeLabel + " on '" + target->id + "'");
    }

    bool resolvePrefab(const Json& value, Prefab& out) override {
        if (value.is_null()) return true;
        if (!value.is_object() || !value.contains("prefab") || !value["prefab"].is_string() ||
            value.size() != 1)
            return fail("expected {\"prefab\": name} or null");
        DataError err;
        auto asset = loader_.prefabAsset(value["prefab"].get<std::string>(), false, err);
        if (!asset) {
            PathPart p(*this, "prefab");
            return fail(err.jsonPath.empty() ? err.message : err.text());
        }
        if (!checking()) out = Prefab(asset);
        return true;
    }

    const ComponentType* componentTypeByName(std::string_view name) override {
        const ComponentType* t = TypeRegistry::global().find(name);
        if (!t) fail("unknown component type '" + std::string(name) + "'");
        return t;
    }

    std::optional<std::filesystem::path> resolveAsset(std::string_view name) override {
        std::string why;
        auto path = loader_.assets().resolve(name, why);
        if (!path) fail(Assets::label(name) + ": " + why);
        return path;
    }

    const ComponentType* refComponentType(const Json& value) override {
        ObjectPlan* target = lookup(value);
        if (!target) return nullptr;
        return componentTypeIn(value, *target);
    }

    std::string objectName() const override { return objectName_; }

protected:
    std::string fileLabel() const override { return set_.file; }

private:
    ObjectPlan* lookup(const Json& value) {
        PathPart p(*this, "ref");
        if (!value["ref"].is_string()) return fail("expected an id string"), nullptr;
        const std::string id = value["ref"].get<std::string>();
        const Scope* scope = set_.scope;
        std::string_view rest = id;
        // "placed/inner" reaches into a placed prefab.
        while (scope) {
            const auto slash = rest.find('/');
            if (slash == std::string_view::npos) break;
            auto inst = scope->instances.find(rest.substr(0, slash));
            if (inst == scope->instances.end()) {
                fail("no placed prefab with id '" + std::string(rest.substr(0, slash)) + "'");
                return nullptr;
            }
            scope = inst->second;
            rest.remove_prefix(slash + 1);
        }
        auto it = scope->ids.find(rest);
        if (it == scope->ids.end()) {
            fail("no object with id '" + id + "' in this file");
            return nullptr;
        }
        return it->second;
    }

    const ComponentType* componentTypeIn(const Json& value, const ObjectPlan& target) {
        PathPart p(*this, "component");
        if (!value["component"].is_string()) return fail("expected a component type name"), nullptr;
        const std::string name = value["component"].get<std::string>();
        const ComponentType* t = TypeRegistry::global().find(name);
        if (!t) return fail("unknown component type '" + name + "'"), nullptr;
        const bool isTransform =
            target.transformType ? t == target.transformType : name == "Transform";
        if (isTransform) return t;
        for (const auto& c : target.components)
            if (c.type == t) return t;
        fail("object '" + target.id + "' has no " + name);
        return nullptr;
    }

    static bool firstAccepted(const ObjectPlan& target, const RefQuery& q) {
        const ComponentType& tt =
            target.transformType ? *target.transformType : componentType<Transform>();
        if (const Component* p = tt.prototype(); p && q.accepts(*p)) return true;
        for (const auto& c : target.components)
            if (const Component* p = c.type->prototype(); p && q.accepts(*p)) return true;
        return false;
    }

    const FieldSet& set_;
    SceneLoader& loader_;
    const std::string& objectName_;
};

const ComponentType& transformTypeOf(const ObjectPlan& plan) {
    return plan.transformType ? *plan.transformType : componentType<Transform>();
}

bool runSet(bool checking, const FieldSet& set, const ComponentType& type, Component* live,
            const ObjectPlan& plan, SceneLoader& loader, std::optional<DataError>& error) {
    for (auto it = set.fields->begin(); it != set.fields->end(); ++it) {
        const std::string fieldPath = set.path + "/" + jsonPointerEscape(it.key());
        const FieldInfo* f = type.findField(it.key());
        if (!f) {
            error = DataError{set.file, fieldPath, type.name + " has no field '" + it.key() + "'"};
            return false;
        }
        PlanDecoder d(checking, set, fieldPath, loader, plan.name);
        const bool ok = checking ? f->check(it.value(), d) : f->decode(*live, it.value(), d);
        if (!ok) {
            error = d.error() ? *d.error() : DataError{set.file, fieldPath, "bad value"};
            return false;
        }
    }
    return true;
}

}  // namespace

namespace detail {

namespace {

bool sets(const ComponentPlan& c, const std::string& field) {
    for (const auto& s : c.sets)
        if (auto it = s.fields->find(field); it != s.fields->end() && !it->is_null()) return true;
    return false;
}

// Overrides cannot add components, so a prefab is checked for needs on its own;
// required fields may still come from where it is placed.
std::optional<DataError> checkNeeds(const ObjectPlan& plan, bool placed) {
    const auto where = [&](std::string message) {
        return DataError{plan.file, plan.path, "object '" + plan.name + "': " + message};
    };
    for (const auto& c : plan.components) {
        for (const auto& need : c.type->needs) {
            const bool found = std::any_of(plan.components.begin(), plan.components.end(),
                                           [&](const ComponentPlan& o) {
                                               const Component* proto = o.type->prototype();
                                               return proto && need.accepts(*proto);
                                           });
            if (!found) {
                const std::string& n = need.type->name;
                const bool vowel =
                    !n.empty() && std::string_view("AEIOU").find(n[0]) != std::string_view::npos;
                return where(c.type->name + " needs " + (vowel ? "an " : "a ") + n +
                             " on the same object, and there is none");
            }
        }
        if (!placed) continue;
        for (const auto& field : c.type->requiredFields)
            if (!sets(c, field)) return where(c.type->name + " needs '" + field + "' set");
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> checkPlan(ObjectPlan& plan, SceneLoader& loader, bool placed) {
    std::optional<DataError> error;
    if (auto e = checkNeeds(plan, placed)) return e;
    for (auto& s : plan.transformSets) {
        if (s.checked) continue;
        if (!runSet(true, s, transformTypeOf(plan), nullptr, plan, loader, error)) return error;
        s.checked = true;
    }
    for (auto& c : plan.components)
        for (auto& s : c.sets) {
            if (s.checked) continue;
            if (!runSet(true, s, *c.type, nullptr, plan, loader, error)) return error;
            s.checked = true;
        }
    for (auto& child : plan.children)
        if (auto e = checkPlan(*child, loader, placed)) return e;
    return std::nullopt;
}

void buildPlan(ObjectPlan& plan, World& world, Transform* parent) {
    SceneObject& o = world.createObject(plan.name, parent, plan.transformType);
    plan.live = &o;
    o.setTag(plan.tag);
    o.setLayer(plan.layer);
    Transform& t = o.transform();
    t.setLocalPosition(plan.position);
    t.setLocalRotation(plan.rotation);
    t.setLocalScale(plan.scale);
    if (!plan.active) o.setActive(false);
    for (auto& c : plan.components) {
        c.live = &o.addComponent(*c.type);
        if (!c.enabled) c.live->setEnabled(false);
    }
    for (auto& child : plan.children) buildPlan(*child, world, &t);
}

void applyPlanFields(ObjectPlan& plan, SceneLoader& loader) {
    std::optional<DataError> error;
    for (auto& s : plan.transformSets)
        if (!runSet(false, s, transformTypeOf(plan), &plan.live->transform(), plan, loader, error))
            Log::write("wildshot: " + error->text());
    for (auto& c : plan.components)
        for (auto& s : c.sets)
            if (!runSet(false, s, *c.type, c.live, plan, loader, error))
                Log::write("wildshot: " + error->text());
    for (auto& child : plan.children) applyPlanFields(*child, loader);
}

}  // namespace detail

// ---- scenes -----------------------------------------------------------------------

namespace {

class JsonScene final : public PreparedScene {
public:
    JsonScene(SceneLoader& loader) : loader_(loader) {}
    void create(World& world) override {
        for (auto& r : roots) detail::buildPlan(*r, world, nullptr);
        for (auto& r : roots) detail::applyPlanFields(*r, loader_);
    }
    detail::PlanArena arena;
    std::vector<std::unique_ptr<ObjectPlan>> roots;

private:
    SceneLoader& loader_;
};

}  // namespace

SceneLoader::SceneLoader(Assets assets) : assets_(std::move(assets)) {}
SceneLoader::~SceneLoader() {
    if (gLoader == this) gLoader = nullptr;
}

SceneLoader* SceneLoader::current() { return gLoader; }
void SceneLoader::setCurrent(SceneLoader* loader) { gLoader = loader; }

std::unique_ptr<PreparedScene> SceneLoader::prepare(const BuildEntry& entry, DataError& error) {
    auto text = assets_.readText(entry.file, error);
    if (!text) return nullptr;
    return prepareText(*text, Assets::label(entry.file), error);
}

std::unique_ptr<PreparedScene> SceneLoader::prepareText(std::string_view text,
                                                        const std::string& file, DataError& error) {
    auto doc = parseJson(text, file, error);
    if (!doc) return nullptr;
    const Json& j = *doc;
    if (!j.is_object()) {
        error = {file, "", "expected an object {\"name\": ..., \"objects\": [...]}"};
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") {
            error = {file, "/" + jsonPointerEscape(it.key()),
                     "unknown key '" + it.key() + "' (known: name, objects)"};
            return nullptr;
        }
    if (j.contains("name") && !j["name"].is_string()) {
        error = {file, "/name", "expected a string"};
        return nullptr;
    }
    if (!j.contains("objects") || !j["objects"].is_array()) {
        error = {file, "/objects", "expected a list of objects"};
        return nullptr;
    }
    auto scene = std::make_unique<JsonScene>(*this);
    detail::ParseContext ctx{*this, scene->arena, doc, file, std::nullopt};
    Scope* scope = scene->arena.newScope(file);
    const Json& objects = j["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto plan = detail::parseObject(objects[i], "/objects/" + std::to_string(i), scope, ctx);
        if (!plan) {
            error = ctx.error ? *ctx.error
                              : DataError{file, "/objects/" + std::to_string(i), "bad object"};
            return nullptr;
        }
        scene->roots.push_back(std::move(plan));
    }
    for (auto& r : scene->roots)
        if (auto e = detail::checkPlan(*r, *this, true)) {
            error = *e;
            return nullptr;
        }
    return scene;
}

// ---- prefabs ----------------------------------------------------------------------

std::shared_ptr<const detail::PrefabAsset> SceneLoader::prefabAsset(const std::string& name,
                                                                    bool expand, DataError& error) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    const std::string rel = "prefabs/" + name + ".json";
    const std::string file = Assets::label(rel);
    if (auto it = reading_.find(name); it != reading_.end()) {
        if (!expand) return it->second;  // a field naming a prefab still being read is fine
        std::string chain;
        for (const auto& n : expanding_) chain += n + " -> ";
        error = {file, "", "prefab '" + name + "' contains itself (" + chain + name + ")"};
        return nullptr;
    }
    auto text = assets_.readText(rel, error);
    if (!text) return nullptr;
    auto doc = parseJson(*text, file, error);
    if (!doc) return nullptr;

    auto asset = std::make_shared<detail::PrefabAsset>();
    asset->name = name;
    asset->file = file;
    asset->doc = doc;
    reading_[name] = asset;
    expanding_.push_back(name);
    detail::ParseContext ctx{*this, asset->arena, doc, file, std::nullopt};
    Scope* scope = asset->arena.newScope(file);
    asset->root = detail::parseObject(*doc, "", scope, ctx);
    std::optional<DataError> problem = ctx.error;
    if (asset->root && !problem) problem = detail::checkPlan(*asset->root, *this, false);
    expanding_.pop_back();
    reading_.erase(name);
    if (!asset->root || problem) {
        error = problem ? *problem : DataError{file, "", "bad prefab"};
        return nullptr;
    }
    prefabs_[name] = asset;
    return asset;
}

Prefab SceneLoader::loadPrefab(const std::string& name, DataError& error) {
    auto asset = prefabAsset(name, true, error);
    return asset ? Prefab(asset) : Prefab();
}

const std::string& Prefab::name() const {
    static const std::string empty;
    return asset_ ? asset_->name : empty;
}

Prefab loadPrefab(const std::string& name, DataError& error) {
    if (!gLoader) {
        error = {Assets::label("prefabs/" + name + ".json"), "", "no scene loader is running"};
        return {};
    }
    return gLoader->loadPrefab(name, error);
}

namespace {
SceneObject& instantiateAt(const Prefab& prefab, Transform* parent, const Vec3* position,
                           const Quat* rotation) {
    World* world = World::current();
    if (!prefab || !world) throw std::logic_error("instantiate: no prefab or no running world");
    if (!gLoader) throw std::logic_error("instantiate: no scene loader is running");
    detail::PlanArena arena;
    auto plan = detail::clonePlan(*prefab.asset()->root, arena);
    world->beginBatch();
    detail::buildPlan(*plan, *world, parent);
    detail::applyPlanFields(*plan, *gLoader);
    SceneObject& root = *plan->live;
    if (position) root.transform().setPosition(*position);
    if (rotation) root.transform().setRotation(*rotation);
    world->endBatch();
    return root;
}
}  // namespace

SceneObject& instantiate(const Prefab& prefab) {
    return instantiateAt(prefab, nullptr, nullptr, nullptr);
}
SceneObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation) {
    return instantiateAt(prefab, nullptr, &position, &rotation);
}
SceneObject& instantiate(const Prefab& prefab, Transform* parent) {
    return instantiateAt(prefab, parent, nullptr, nullptr);
}

// ---- build list -------------------------------------------------------------------

DataResult loadBuildList(const Assets& assets, std::string_view name,
                         std::vector<BuildEntry>& out) {
    DataError error;
    const std::string file = Assets::label(name);
    auto text = assets.readText(name, error);
    if (!text) return error;
    auto doc = parseJson(*text, file, error);
    if (!doc) return error;
    const Json& j = *doc;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return DataError{file, "/scenes", "expected a list of scenes"};
    std::vector<BuildEntry> entries;
    const Json& scenes = j["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string p = "/scenes/" + std::to_string(i);
        const Json& s = scenes[i];
        if (!s.is_object()) return DataError{file, p, "expected {\"index\", \"name\", \"file\"}"};
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "index" && it.key() != "name" && it.key() != "file")
                return DataError{file, p + "/" + jsonPointerEscape(it.key()),
                                 "unknown key '" + it.key() + "'"};
        if (!s.contains("index") || !s["index"].is_number_integer() ||
            s["index"].get<long long>() < 0 || s["index"].get<long long>() > 1000)
            return DataError{file, p + "/index", "expected a build index 0 to 1000"};
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
            return DataError{file, p + "/name", "expected a scene name"};
        if (!s.contains("file") || !s["file"].is_string())
            return DataError{file, p + "/file", "expected a file name under assets/"};
        BuildEntry e;
        e.index = s["index"].get<int>();
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        for (const auto& other : entries) {
            if (other.index == e.index)
                return DataError{file, p + "/index",
                                 "build index " + formatInt(e.index) + " is used twice"};
            if (other.name == e.name)
                return DataError{file, p + "/name", "scene name '" + e.name + "' is used twice"};
        }
        std::string why;
        if (!assets.resolve(e.file, why)) return DataError{file, p + "/file", why};
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return std::nullopt;
}

}  // namespace engine
