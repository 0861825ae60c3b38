#pragma once
// The named meshes scenes ask for ("stag", "rifle", "jeep"), built from primitives.
// Each fits the unit box centred on its object, as the engine culls it, with its
// front along +z and its feet (or wheels) on the box's floor at y = -0.5; the scene's
// scale gives it its real size.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/render/MeshRenderer.h"

namespace backend {

// What a part does when the object is posed (see Pose.h).
enum class PartRole {
    Fixed,
    Body,  // breathes
    Head,  // lunges forward when attacking; carries antlers and manes with it
    LegFrontLeft,
    LegFrontRight,
    LegBackLeft,
    LegBackRight,
    Rotor,  // spins about its own y
};

struct MeshPart {
    PartRole role = PartRole::Fixed;
    engine::MeshShape shape = engine::MeshShape::Box;
    engine::Vec3 centre;  // in the unit box
    engine::Vec3 size;    // full extent before rotation
    engine::Quat rotation;
    engine::Color tint = engine::Color::white();  // times the renderer's colour
};

struct ComposedMesh {
    std::string name;
    std::vector<MeshPart> parts;
};

// Null for a name no table row has.
const ComposedMesh* findComposedMesh(std::string_view name);
// Every name findComposedMesh knows, for messages.
std::vector<std::string> composedMeshNames();

}  // namespace backend
