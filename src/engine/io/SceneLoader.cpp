/*
 * Turns JSON scene and prefab files into live objects by way of plans. A file is parsed into
 * ObjectPlans, and checkPlan() decodes their fields into scratch values while nothing live exists.
 * Building then makes the objects and components with buildPlan() and decodes the same fields into
 * them with applyPlanFields(), so a reference may point to an object that comes later. Both passes
 * go through runSet(), which makes a PlanDecoder for each field. Checked prefabs are cached by
 * name in the loader, and the free functions reach that loader through gLoader.
 */
#include "engine/io/SceneLoader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"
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
// The loader that loadPrefab() and instantiate() work through. It is not owned; the destructor
// clears it so that it does not outlast its loader.
SceneLoader* gLoader = nullptr;

// Levels of lists inside one field's value: far beyond any real field (a list of records
// of lists), and a bound on the codecs and messages that walk a value.
constexpr int kMaxFieldNesting = 64;

// Shared because the parse context and a PrefabAsset both keep hold of the document. A null result
// means error has been filled.
std::shared_ptr<const Json> parseJson(std::string_view text, const std::string& file,
                                      DataError& error) {
    Json doc;
    if (DataResult e = parseJsonText(text, file, doc); !e.ok()) {
        error = e.error();
        return nullptr;
    }
    return std::make_shared<const Json>(std::move(doc));
}

std::string inQuotes(std::string_view name) { return "'" + excerpt(name) + "'"; }

// Reads field values for one field set: references resolve in the set's scope.
class PlanDecoder final : public FieldDecoder {
public:
    // The set and the object name are held by reference, so both must outlive the decoder;
    // runSet() makes one on its stack for each field.
    PlanDecoder(bool checking, const FieldSet& set, std::string fieldPath, SceneLoader& loader,
                const std::string& objectName)
        : FieldDecoder(checking), set_(set), loader_(loader), objectName_(objectName) {
        basePath_ = std::move(fieldPath);
    }

    // Both passes make the same tests on the plans, and the checking pass ends there. The building
    // pass goes on to the live object behind the plan. For {"ref": "door", "component":
    // "Transform"}, lookup() finds the plan "door", componentTypeIn() finds the type on it, and
    // q.accepts judges that type by its prototype.
    bool resolveRef(const Json& value, const RefQuery& q, RefTarget& out) override {
        // out is left untouched, so the target is empty only if the caller passed in an empty one.
        if (value.is_null()) return true;
        if (!value.is_object() || !value.contains("ref"))
            return fail("expected a reference {\"ref\": id} to " + q.typeLabel + ", or null");
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "ref" && it.key() != "component") {
                // Makes the error point at the offending key; fail() takes the path while p is
                // still alive.
                PathPart p(*this, it.key());
                return fail("unknown key " + inQuotes(it.key()) + " in a reference");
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
            // The type is judged by its prototype because no live component exists while checking;
            // a type without one is refused. q.accepts must be set unless an object is wanted,
            // since calling an empty std::function throws.
            const Component* proto = named->prototype();
            if (!proto || !q.accepts(*proto)) {
                PathPart p(*this, "component");
                return fail(named->name + " is not " + q.typeLabel);
            }
        } else if (!q.wantsObject && !firstAccepted(*target, q)) {
            // With no component named, one that fits is enough to pass here, even if the object
            // has several.
            return fail("object " + inQuotes(target->id) + " has no " + q.typeLabel);
        }
        if (checking()) return true;

        // Set by buildPlan(), which must therefore have run over all the objects a reference can
        // reach before fields are decoded.
        SceneObject* live = target->live;
        if (!live) return fail("internal: object '" + target->id + "' was not created");
        if (q.wantsObject) {
            out.object = live;
            return true;
        }
        // A named component is matched by its exact type, an unnamed one by q.accepts. The first
        // match in the object's order wins, so a reference to an object with two fitting
        // components of one type gets the earlier.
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
        const std::string name = value["prefab"].get<std::string>();
        DataError err;
        // expand is false because the prefab is named here and not placed. One that is still being
        // read can then be returned, so a prefab may have a field that names itself.
        auto asset = loader_.prefabAsset(name, false, err);
        if (!asset) {
            PathPart p(*this, "prefab");
            // A file that is not there is told here; a fault inside it names its file.
            std::string why;
            if (!loader_.assets().resolve("prefabs/" + name + ".json", why))
                return fail("prefab " + inQuotes(name) + ": " + why);
            return fail(err.text());
        }
        // The prefab has been loaded by now in either pass, so a fault in it shows up while
        // checking, before the scene is created.
        if (!checking()) out = Prefab(asset);
        return true;
    }

    const ComponentType* componentTypeByName(std::string_view name) override {
        const ComponentType* t = TypeRegistry::global().find(name);
        if (!t) fail("unknown component type " + inQuotes(name));
        return t;
    }

    std::optional<std::filesystem::path> resolveAsset(std::string_view name) override {
        std::string why;
        auto path = loader_.assets().resolve(name, why);
        if (!path) fail(excerpt(Assets::label(name)) + ": " + why);
        return path;
    }

    // The caller must have made sure that value is an object with both "ref" and "component":
    // indexing a const Json by a missing key is undefined.
    const ComponentType* refComponentType(const Json& value) override {
        ObjectPlan* target = lookup(value);
        if (!target) return nullptr;
        return componentTypeIn(value, *target);
    }

    std::string objectName() const override { return objectName_; }

protected:
    std::string fileLabel() const override { return set_.file; }

private:
    // Finds the plan an id names, starting in the scope of the field set. For "camp/tent/door" the
    // first round finds the instance "camp" and leaves "tent/door", the second finds "tent" inside
    // camp's scope and leaves "door", which is then looked up among the ids there. Equal ids in
    // two placed copies thus stay apart.
    ObjectPlan* lookup(const Json& value) {
        PathPart p(*this, "ref");
        // The comma records the error and then returns null, as the bool from fail() does not
        // convert to a pointer.
        if (!value["ref"].is_string()) return fail("expected an id string"), nullptr;
        const std::string id = value["ref"].get<std::string>();
        const Scope* scope = set_.scope;
        // A view into id, which must stay alive for the whole walk; remove_prefix only moves the
        // start.
        std::string_view rest = id;
        // "placed/inner" reaches into a placed prefab.
        while (scope) {
            const auto slash = rest.find('/');
            if (slash == std::string_view::npos) break;
            auto inst = scope->instances.find(rest.substr(0, slash));
            if (inst == scope->instances.end()) {
                fail("no placed prefab with id " + inQuotes(rest.substr(0, slash)));
                return nullptr;
            }
            scope = inst->second;
            rest.remove_prefix(slash + 1);
        }
        auto it = scope->ids.find(rest);
        if (it == scope->ids.end()) {
            fail("no object with id " + inQuotes(id) + " in this file");
            return nullptr;
        }
        return it->second;
    }

    const ComponentType* componentTypeIn(const Json& value, const ObjectPlan& target) {
        PathPart p(*this, "component");
        if (!value["component"].is_string()) return fail("expected a component type name"), nullptr;
        const std::string name = value["component"].get<std::string>();
        const ComponentType* t = TypeRegistry::global().find(name);
        if (!t) return fail("unknown component type " + inQuotes(name)), nullptr;
        // A plan keeps its transform apart from its components, so it is matched first. With a
        // transformType set, only that type counts here and the plain name "Transform" does not
        // stand for it.
        const bool isTransform =
            target.transformType ? t == target.transformType : name == "Transform";
        if (isTransform) return t;
        for (const auto& c : target.components)
            if (c.type == t) return t;
        fail("object " + inQuotes(target.id) + " has no " + name);
        return nullptr;
    }

    // Whether something on the object fits the query, judged by prototypes so that it works before
    // anything is built. The transform is asked first, then the components in plan order.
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

// Runs the fields of one set through the type's check or decode function and stops at the first
// failure, which goes into error. live may be null when checking, since check works on a scratch
// value. When building it must be a component of the given type, because decode casts to it
// without a test. Fields decoded before a failure keep their new values.
bool runSet(bool checking, const FieldSet& set, const ComponentType& type, Component* live,
            const ObjectPlan& plan, SceneLoader& loader, std::optional<DataError>& error) {
    for (auto it = set.fields->begin(); it != set.fields->end(); ++it) {
        const std::string fieldPath = set.path + "/" + jsonPointerEscape(it.key());
        const FieldInfo* f = type.findField(it.key());
        if (!f) {
            error =
                DataError{set.file, fieldPath, type.name + " has no field " + inQuotes(it.key())};
            return false;
        }
        // Comes before the codec sees the value. The building pass leaves it out, as its values
        // have been through the checking pass.
        if (checking)
            if (auto deep = deeperThan(it.value(), kMaxFieldNesting)) {
                error = DataError{set.file, fieldPath + *deep, nestsDeeperThan(kMaxFieldNesting)};
                return false;
            }
        PlanDecoder d(checking, set, fieldPath, loader, plan.name);
        const bool ok = checking ? f->check(it.value(), d) : f->decode(*live, it.value(), d);
        if (!ok) {
            // A codec may return false without calling fail(); a general message at the field's
            // own path is used then.
            error = d.error() ? *d.error() : DataError{set.file, fieldPath, "bad value"};
            return false;
        }
    }
    return true;
}

}  // namespace

namespace detail {

namespace {

// A component can carry several sets of fields, and one that gives the field a value other than
// null is enough.
bool sets(const ComponentPlan& c, const std::string& field) {
    for (const auto& s : c.sets)
        if (auto it = s.fields->find(field); it != s.fields->end() && !it->is_null()) return true;
    return false;
}

// Overrides cannot add components, so a prefab is checked for needs on its own;
// required fields may still come from where it is placed.
std::optional<DataError> checkNeeds(const ObjectPlan& plan, bool placed) {
    const std::string object = "object " + inQuotes(plan.name) + ": ";
    for (const auto& c : plan.components) {
        for (const auto& need : c.type->needs) {
            const bool found = std::any_of(plan.components.begin(), plan.components.end(),
                                           [&](const ComponentPlan& o) {
                                               // needs<N>() tests with dynamic_cast, so a component
                                               // derived from the needed type satisfies the need as
                                               // well.
                                               const Component* proto = o.type->prototype();
                                               return proto && need.accepts(*proto);
                                           });
            if (!found) {
                const std::string& n = need.type->name;
                const bool vowel =
                    !n.empty() && std::string_view("AEIOU").find(n[0]) != std::string_view::npos;
                return DataError{plan.file, plan.path,
                                 object + c.type->name + " needs " + (vowel ? "an " : "a ") + n +
                                     " on the same object, and there is none"};
            }
        }
        if (!placed) continue;
        // Blamed on the component as written; a prefab's left unset also names where the
        // copy was placed, as either file may be the one to fix.
        for (const auto& field : c.type->requiredFields)
            if (!sets(c, field)) {
                std::string message = object + c.type->name + " needs '" + field + "' set";
                if (c.file != plan.file)
                    message += " (placed at " + excerpt(plan.file) + ": " + plan.path + ")";
                return DataError{c.file, c.path, message};
            }
    }
    return std::nullopt;
}

}  // namespace

// Checks a plan tree from the top down: needs first, then the fields of the transform, the
// components and the overrides, then the children. The first error ends the walk. A set that
// passes is marked, so meeting it again costs nothing; a set that fails stays unmarked.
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
    // An override is checked against the type it aims at inside the placed prefab, while its
    // references resolve in the scope its own set carries.
    if (plan.placement)
        for (auto& o : plan.placement->overrides) {
            if (o.set.checked) continue;
            // Messages name the copy as placed when the override is aimed at its root.
            const ObjectPlan& named =
                o.target == plan.placement->asset->root.get() ? plan : *o.target;
            if (!runSet(true, o.set, *o.type, nullptr, named, loader, error)) return error;
            o.set.checked = true;
        }
    for (auto& child : plan.children)
        if (auto e = checkPlan(*child, loader, placed)) return e;
    return std::nullopt;
}

// Makes the objects and components of a plan tree without decoding a field, and notes the live
// pointers in the plan for resolveRef() and applyPlanFields(). A parent is made before its
// children because they need its transform. The plan does not own what it points to.
void buildPlan(ObjectPlan& plan, World& world, Transform* parent) {
    SceneObject& o = world.createObject(plan.name, parent, plan.transformType);
    plan.live = &o;
    o.setTag(plan.tag);
    o.setLayer(plan.layer);
    Transform& t = o.transform();
    t.setLocalPosition(plan.position);
    t.setLocalRotation(plan.rotation);
    t.setLocalScale(plan.scale);
    // Done before the components are added, so that they join an object already in its planned
    // state.
    if (!plan.active) o.setActive(false);
    for (auto& c : plan.components) {
        c.live = &o.addComponent(*c.type);
        if (!c.enabled) c.live->setEnabled(false);
    }
    for (auto& child : plan.children) buildPlan(*child, world, &t);
}

// Needs buildPlan() to have run first, as it writes through the live pointers and references read
// them. Sets are applied in order, so where two name the same field the later is decoded last. A
// failure is logged and ends that one set; the other sets and the children still get their values,
// since the objects already exist.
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

// A scene that has been checked and waits to be built. It owns its plans and their arena but only
// refers to the loader, which must outlive it.
class JsonScene final : public PreparedScene {
public:
    JsonScene(SceneLoader& loader) : loader_(loader) {}
    void create(World& world) override {
        // All roots are built before a field is applied, as a field in the first root may refer to
        // an object under the last.
        for (auto& r : roots) detail::buildPlan(*r, world, nullptr);
        for (auto& r : roots) detail::applyPlanFields(*r, loader_);
    }
    // Declared before roots and so destroyed after them, which keeps the scopes alive as long as
    // the plans whose field sets point to them.
    detail::PlanArena arena;
    std::vector<std::unique_ptr<ObjectPlan>> roots;

private:
    SceneLoader& loader_;
};

}  // namespace

SceneLoader::SceneLoader(Assets assets) : assets_(std::move(assets)) {}
SceneLoader::~SceneLoader() {
    // Another loader may have been made current since, and its pointer must survive the end of
    // this one.
    if (gLoader == this) gLoader = nullptr;
}

SceneLoader* SceneLoader::current() { return gLoader; }
void SceneLoader::setCurrent(SceneLoader* loader) { gLoader = loader; }

std::unique_ptr<PreparedScene> SceneLoader::prepare(const BuildEntry& entry, DataError& error) {
    auto text = assets_.readText(entry.file, error);
    if (!text) return nullptr;
    return prepareText(*text, Assets::label(entry.file), error);
}

// Takes a scene document as far as it goes without a world: parsed, expanded and checked. On
// failure the result is null and error holds the first problem found.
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
                     "unknown key " + inQuotes(it.key()) + " (known: name, objects)"};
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
    // The file as written, its placed prefabs noted; then as it will be built, each placed
    // prefab copied in, which is what is checked: a copy's required fields may be set by
    // the overrides of this file.
    detail::PlanArena written;
    detail::ParseContext ctx{*this, doc, file, std::nullopt};
    Scope* scope = written.newScope(file);
    std::vector<std::unique_ptr<ObjectPlan>> roots;
    const Json& objects = j["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto plan = detail::parseObject(objects[i], "/objects/" + std::to_string(i), scope, ctx);
        if (!plan) {
            error = ctx.error ? *ctx.error
                              : DataError{file, "/objects/" + std::to_string(i), "bad object"};
            return nullptr;
        }
        roots.push_back(std::move(plan));
    }
    auto scene = std::make_unique<JsonScene>(*this);
    {
        // One copy of the whole file, so that ids across its roots stay one scope.
        ObjectPlan top;
        top.children = std::move(roots);
        // top is only a temporary parent, so just the children of its copy are kept. The copy is
        // made in the scene's own arena because the one called written ends with this function.
        scene->roots = std::move(detail::expandPlan(top, scene->arena)->children);
    }
    // placed is true: the prefabs have their overrides by now, so a required field that is still
    // unset is an error.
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
    // A prefab gets in here only after it has passed its checks. One that failed is not remembered
    // and is read again on the next request.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    const std::string rel = "prefabs/" + name + ".json";
    const std::string file = Assets::label(rel);
    if (auto it = reading_.find(name); it != reading_.end()) {
        if (!expand) return it->second;  // a field naming a prefab still being read is fine
        // A prefab that contains itself could not be expanded to an end. If "camp" places "tent"
        // and "tent" places "camp", expanding_ holds camp and tent, and the message shows "camp ->
        // tent -> camp".
        std::string chain;
        for (const auto& n : expanding_) chain += excerpt(n) + " -> ";
        error = {file, "",
                 "prefab " + inQuotes(name) + " contains itself (" + chain + excerpt(name) + ")"};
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
    // Entered before parsing, since parsing and checking can come back to this function for the
    // same name.
    reading_[name] = asset;
    expanding_.push_back(name);
    detail::ParseContext ctx{*this, doc, file, std::nullopt};
    Scope* scope = asset->arena.newScope(file);
    // A prefab named by a field is not placed anywhere: its levels count from its own root.
    const int placedAt = std::exchange(objectLevel_, expand ? objectLevel_ : 0);
    asset->root = detail::parseObject(*doc, "", scope, ctx);
    // Put back for the caller, whose own count of levels goes on from where it was.
    objectLevel_ = placedAt;
    std::optional<DataError> problem = ctx.error;
    // Runs while the name is still in reading_, so a field that names this very prefab gets the
    // unfinished asset and does not start a second read.
    if (asset->root && !problem) problem = detail::checkPlan(*asset->root, *this, false);
    // Both entries go before the outcome is looked at. Left behind after a failure, they would
    // make a later request find a prefab that is no longer being read.
    expanding_.pop_back();
    reading_.erase(name);
    if (!asset->root || problem) {
        error = problem ? *problem : DataError{file, "", "bad prefab"};
        return nullptr;
    }
    prefabs_[name] = asset;
    return asset;
}

namespace {
std::size_t countObjects(const ObjectPlan& plan) {
    std::size_t n = 1;
    for (const auto& c : plan.children) n += countObjects(*c);
    return n;
}
}  // namespace

std::size_t SceneLoader::cachedPlanObjects() const {
    std::size_t n = 0;
    for (const auto& [name, asset] : prefabs_) n += countObjects(*asset->root);
    return n;
}

Prefab SceneLoader::loadPrefab(const std::string& name, DataError& error) {
    auto asset = prefabAsset(name, true, error);
    return asset ? Prefab(asset) : Prefab();
}

// Returns a reference, so the unset case needs a string that outlives the call.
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
// A null position or rotation keeps the prefab's own; a null parent makes the copy a root. Calling
// this without a prefab, a world or a loader is a mistake in the calling code and throws.
SceneObject& instantiateAt(const Prefab& prefab, Transform* parent, const Vec3* position,
                           const Quat* rotation) {
    World* world = World::current();
    if (!prefab || !world) throw std::logic_error("instantiate: no prefab or no running world");
    if (!gLoader) throw std::logic_error("instantiate: no scene loader is running");
    detail::PlanArena arena;
    // Each instance gets its own copy of the plan, because building writes live pointers into it
    // and the cached one is const and shared. The copy and its arena are dropped at the end.
    auto plan = detail::expandPlan(*prefab.asset()->root, arena);
    // The new components wake together once the batch ends, so the fields and the pose must be in
    // place before endBatch().
    world->beginBatch();
    detail::buildPlan(*plan, *world, parent);
    detail::applyPlanFields(*plan, *gLoader);
    SceneObject& root = *plan->live;
    // Comes after the fields, as the transform's own sets could otherwise overwrite the pose the
    // caller asked for.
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
    // Collected apart from out, which is replaced only when the whole list has passed.
    std::vector<BuildEntry> entries;
    const Json& scenes = j["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string p = "/scenes/" + std::to_string(i);
        const Json& s = scenes[i];
        if (!s.is_object()) return DataError{file, p, "expected {\"index\", \"name\", \"file\"}"};
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "index" && it.key() != "name" && it.key() != "file")
                return DataError{file, p + "/" + jsonPointerEscape(it.key()),
                                 "unknown key " + inQuotes(it.key())};
        // Tested as a long long, so 4294967297 is refused and not narrowed to build index 1.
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
        // Compared with the entries before it, so the later of two is blamed: with index 3 in both
        // /scenes/0 and /scenes/4 the error is at /scenes/4/index. Unique indices from 0 to 1000
        // also keep the list to 1001 entries, which bounds this loop.
        for (const auto& other : entries) {
            if (other.index == e.index)
                return DataError{file, p + "/index",
                                 "build index " + formatInt(e.index) + " is used twice"};
            if (other.name == e.name)
                return DataError{file, p + "/name",
                                 "scene name " + inQuotes(e.name) + " is used twice"};
        }
        std::string why;
        // Only resolves the name, so that a bad one is reported with the build list; the scene
        // itself is read by SceneLoader::prepare().
        if (!assets.resolve(e.file, why)) return DataError{file, p + "/file", why};
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return std::nullopt;
}

}  // namespace engine
