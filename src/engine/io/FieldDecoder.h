#pragma once
// What a field codec may ask of the scene loader while it reads one value:
// where in the file it is (for errors), whether it only checks or really
// builds, and how to resolve references and prefab names.

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

class Component;
class SceneObject;
class Prefab;
struct MethodInfo;
struct ComponentType;

// What a reference field will accept.
struct RefQuery {
    bool wantsObject = false;                       // Ref<SceneObject>
    std::function<bool(const Component&)> accepts;  // Ref<T>: is this component a T?
    std::string typeLabel;                          // "Transform", for errors
};

struct RefTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

class FieldDecoder {
public:
    explicit FieldDecoder(bool checking) : checking_(checking) {}
    virtual ~FieldDecoder() = default;

    // Checking: validate only, nothing live exists yet. Building: write real values.
    bool checking() const { return checking_; }

    // Records the first error at the current JSON path; always returns false.
    bool fail(std::string message);
    const std::optional<DataError>& error() const { return error_; }

    // The JSON pointer of the value being read, kept by PathPart.
    std::string path() const;
    void push(std::string_view key);
    void push(std::size_t index);
    void pop() { parts_.pop_back(); }

    // A {"ref": id[, "component": Type]} value. Checking only validates; building
    // fills `out`. null yields an empty target.
    virtual bool resolveRef(const nlohmann::json& value, const RefQuery& query, RefTarget& out) = 0;
    // A {"prefab": name} value, resolved under assets/prefabs/.
    virtual bool resolvePrefab(const nlohmann::json& value, Prefab& out) = 0;
    // The type a binding names, or null after fail().
    virtual const ComponentType* componentTypeByName(std::string_view name) = 0;
    // A file under assets/ that must exist; the full path, or nullopt after fail().
    virtual std::optional<std::filesystem::path> resolveAsset(std::string_view name) = 0;
    // The prototype of the component a {"ref": ..., "component": ...} names, for
    // checking method bindings; null after fail().
    virtual const ComponentType* refComponentType(const nlohmann::json& value) = 0;
    // The name of the object whose field is read, or "" when there is none.
    virtual std::string objectName() const { return ""; }

protected:
    virtual std::string fileLabel() const = 0;
    std::string basePath_;  // pointer of the field set this decoder reads

private:
    bool checking_;
    std::vector<std::string> parts_;
    std::optional<DataError> error_;
};

// Enters a JSON key or index for the life of the object.
class PathPart {
public:
    PathPart(FieldDecoder& d, std::string_view key) : d_(d) { d_.push(key); }
    PathPart(FieldDecoder& d, std::size_t index) : d_(d) { d_.push(index); }
    ~PathPart() { d_.pop(); }
    PathPart(const PathPart&) = delete;
    PathPart& operator=(const PathPart&) = delete;

private:
    FieldDecoder& d_;
};

// "~" and "/" escaped for a JSON pointer segment.
std::string jsonPointerEscape(std::string_view key);

}  // namespace engine
