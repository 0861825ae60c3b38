/*
 * Builds models of animals, guns, vehicles, plants and a rock out of boxes, cylinders and spheres,
 * and finds them by name. The builders lay parts out around the origin in a unit box, with the
 * floor at y = -0.5 and the front towards +z. Before a model enters the table it is shrunk if it
 * pokes out of that box, so a builder may overshoot the sides and top but not the floor. The table
 * is made on the first lookup and does not change afterwards, so pointers into it stay good. Roles
 * mark the parts that can be moved on their own.
 */
#include "backend/ComposedMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace backend {

using engine::Color;
using engine::MeshShape;
using engine::Quat;
using engine::Vec3;

namespace {

// The build of a four-legged animal, in unit-box fractions.
struct Quadruped {
    const char* name;
    float bodyLength;  // along z
    float bodyWidth;
    float bodyDepth;  // top to belly
    float legLength;  // belly to hoof
    float legWidth;
    // Zero puts the middle of the head level with the back, as for the boar and the rhino.
    float neckRise;  // how far the head sits above the back
    // The head box is 0.8 of this wide and high and 1.2 of it long. The neck and the extras take
    // their size or place from it too.
    float headSize;
    // Added to the head after the common parts. LongNeck adds just a pair of ears; the long neck
    // itself comes from the giraffe's large neckRise.
    enum Extra { None, Antlers, Mane, Horn, Tusks, Trunk, LongNeck, Ears } extra;
};

// Proportions chosen by eye so that each animal reads from a distance.
constexpr Quadruped kAnimals[] = {
    {"stag", 0.62f, 0.22f, 0.24f, 0.42f, 0.06f, 0.12f, 0.15f, Quadruped::Antlers},
    {"deer", 0.62f, 0.22f, 0.24f, 0.42f, 0.06f, 0.12f, 0.15f, Quadruped::Antlers},
    {"moose", 0.66f, 0.26f, 0.28f, 0.40f, 0.07f, 0.08f, 0.18f, Quadruped::Antlers},
    {"doe", 0.58f, 0.20f, 0.22f, 0.42f, 0.05f, 0.18f, 0.14f, Quadruped::None},
    {"gazelle", 0.58f, 0.20f, 0.22f, 0.42f, 0.05f, 0.18f, 0.14f, Quadruped::None},
    {"lion", 0.70f, 0.26f, 0.30f, 0.30f, 0.09f, 0.08f, 0.20f, Quadruped::Mane},
    {"tiger", 0.74f, 0.26f, 0.28f, 0.28f, 0.09f, 0.05f, 0.19f, Quadruped::None},
    {"leopard", 0.70f, 0.22f, 0.24f, 0.30f, 0.07f, 0.05f, 0.16f, Quadruped::None},
    {"cheetah", 0.70f, 0.20f, 0.22f, 0.34f, 0.06f, 0.05f, 0.15f, Quadruped::None},
    {"bear", 0.70f, 0.34f, 0.36f, 0.26f, 0.12f, 0.04f, 0.22f, Quadruped::Ears},
    {"wolf", 0.66f, 0.20f, 0.24f, 0.32f, 0.06f, 0.08f, 0.16f, Quadruped::Ears},
    {"fox", 0.60f, 0.18f, 0.20f, 0.28f, 0.05f, 0.06f, 0.14f, Quadruped::Ears},
    {"boar", 0.66f, 0.28f, 0.32f, 0.24f, 0.08f, 0.00f, 0.20f, Quadruped::Tusks},
    {"elephant", 0.64f, 0.36f, 0.38f, 0.34f, 0.14f, 0.02f, 0.26f, Quadruped::Trunk},
    {"rhino", 0.70f, 0.32f, 0.34f, 0.26f, 0.12f, 0.00f, 0.22f, Quadruped::Horn},
    {"rhinoceros", 0.70f, 0.32f, 0.34f, 0.26f, 0.12f, 0.00f, 0.22f, Quadruped::Horn},
    {"buffalo", 0.70f, 0.32f, 0.34f, 0.30f, 0.10f, 0.02f, 0.22f, Quadruped::Horn},
    {"bison", 0.70f, 0.34f, 0.38f, 0.28f, 0.10f, 0.04f, 0.22f, Quadruped::Horn},
    {"zebra", 0.64f, 0.22f, 0.26f, 0.40f, 0.07f, 0.18f, 0.16f, Quadruped::Ears},
    {"horse", 0.66f, 0.22f, 0.26f, 0.42f, 0.07f, 0.20f, 0.16f, Quadruped::Ears},
    {"giraffe", 0.44f, 0.18f, 0.22f, 0.34f, 0.05f, 0.44f, 0.12f, Quadruped::LongNeck},
    {"rabbit", 0.50f, 0.26f, 0.30f, 0.12f, 0.08f, 0.10f, 0.22f, Quadruped::Ears},
};

constexpr Color kDarker{0.7f, 0.7f, 0.7f, 1};
constexpr Color kHornTint{0.95f, 0.9f, 0.75f, 1};
constexpr Color kBlack{0.15f, 0.15f, 0.15f, 1};

// `size` is measured before the rotation, so a cylinder laid on its side still has its length in
// y.
MeshPart part(PartRole role, MeshShape shape, Vec3 centre, Vec3 size, Color tint = Color::white(),
              Quat rotation = Quat::identity()) {
    MeshPart p;
    p.role = role;
    p.shape = shape;
    p.centre = centre;
    p.size = size;
    p.rotation = rotation;
    p.tint = tint;
    return p;
}

// Stacks the animal from the floor up. For the stag the belly is at -0.5 + 0.42 = -0.08, the
// body's middle at 0.04, the back at 0.16 and the head's middle at 0.16 + 0.12 = 0.28. Its body
// ends at z = 0.31, and the head's middle is at 0.31 + 0.06 = 0.37.
ComposedMesh buildQuadruped(const Quadruped& q) {
    ComposedMesh m{q.name, {}};
    const float floor = -0.5f;
    const float belly = floor + q.legLength;
    const float bodyY = belly + q.bodyDepth * 0.5f;
    const float back = belly + q.bodyDepth;
    const float halfL = q.bodyLength * 0.5f;
    // One leg width in from the body's end keeps the whole leg under the body: 0.22 to 0.28 for
    // the stag, whose body ends at 0.31.
    const float frontZ = halfL - q.legWidth;
    // The cap holds the tiger's head at 0.405 instead of 0.446. The head box is longer than the
    // cap allows for and still reaches 0.405 + 0.114 = 0.519; fitToUnitBox takes care of that
    // rest.
    const float headZ = std::min(halfL + q.headSize * 0.4f, 0.5f - q.headSize * 0.5f);
    // The giraffe's head would be at 0.06 + 0.44 = 0.5 and is held at 0.44, half a head size below
    // the top.
    const float headY = std::min(back + q.neckRise, 0.5f - q.headSize * 0.5f);
    m.parts.push_back(part(PartRole::Body, MeshShape::Box, {0, bodyY, 0},
                           {q.bodyWidth, q.bodyDepth, q.bodyLength}));
    // The neck joins back and head; the head part moves on its own when lunging.
    const float neckLen = std::max(headY - bodyY, 0.05f);
    // The box runs past the middles of body and head by 0.15 of the head size, so it sinks into
    // both and leaves no gap. The stag's goes from about 0.02 to 0.30 in height.
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Box,
                           {0, bodyY + neckLen * 0.5f, halfL - 0.04f},
                           {q.headSize * 0.6f, neckLen + q.headSize * 0.3f, q.headSize * 0.6f}));
    m.parts.push_back(part(PartRole::Head, MeshShape::Box, {0, headY, headZ},
                           {q.headSize * 0.8f, q.headSize * 0.8f, q.headSize * 1.2f}));
    const float legX = q.bodyWidth * 0.5f - q.legWidth * 0.5f;
    // The extra 0.04 pushes the top of the leg into the body. The leg's middle is worked out from
    // this longer size, so the hoof still stands at -0.5.
    const Vec3 legSize{q.legWidth, q.legLength + 0.04f, q.legWidth};
    const float legY = floor + legSize.y * 0.5f;
    m.parts.push_back(
        part(PartRole::LegFrontLeft, MeshShape::Box, {-legX, legY, frontZ}, legSize, kDarker));
    m.parts.push_back(
        part(PartRole::LegFrontRight, MeshShape::Box, {legX, legY, frontZ}, legSize, kDarker));
    m.parts.push_back(
        part(PartRole::LegBackLeft, MeshShape::Box, {-legX, legY, -frontZ}, legSize, kDarker));
    m.parts.push_back(
        part(PartRole::LegBackRight, MeshShape::Box, {legX, legY, -frontZ}, legSize, kDarker));
    // A tail for everyone, hanging off the rump.
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Box, {0, back - 0.06f, -halfL - 0.03f},
                           {0.03f, 0.14f, 0.03f}, kDarker, Quat::euler(-30, 0, 0)));

    const float hs = q.headSize;
    // The top face of the head box, 0.4 head sizes above its middle.
    const float top = headY + hs * 0.4f;
    switch (q.extra) {
        case Quadruped::Antlers:
            // The extras have the Head role, so they can move along with the head. The sign
            // mirrors both the offset and the tilt, which makes each antler lean outwards.
            for (float side : {-1.0f, 1.0f}) {
                m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                       {side * hs * 0.35f, top + 0.07f, headZ - hs * 0.1f},
                                       {0.025f, 0.16f, 0.025f}, kHornTint,
                                       Quat::euler(0, 0, -side * 25)));
                m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                       {side * hs * 0.55f, top + 0.12f, headZ},
                                       {0.02f, 0.02f, 0.1f}, kHornTint));
            }
            break;
        case Quadruped::Mane:
            // Wider and higher than the head box and set behind its middle, so the mane shows as a
            // rim around the face.
            m.parts.push_back(part(PartRole::Head, MeshShape::Sphere,
                                   {0, headY, headZ - hs * 0.35f},
                                   {hs * 1.5f, hs * 1.4f, hs * 0.9f}, kDarker));
            break;
        case Quadruped::Horn:
            m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                   {0, top + 0.03f, headZ + hs * 0.4f}, {0.04f, 0.1f, 0.04f},
                                   kHornTint, Quat::euler(25, 0, 0)));
            break;
        case Quadruped::Tusks:
            for (float side : {-1.0f, 1.0f})
                m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                       {side * hs * 0.3f, headY - hs * 0.2f, headZ + hs * 0.6f},
                                       {0.02f, 0.06f, 0.02f}, kHornTint));
            break;
        case Quadruped::Trunk:
            // The elephant's head is at z = 0.37, so its trunk would be at 0.526. The cap holds it
            // at 0.47, where the front face, 0.03 further on, just reaches 0.5.
            m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                   {0, headY - hs * 0.5f, std::min(headZ + hs * 0.6f, 0.47f)},
                                   {0.06f, hs * 1.2f, 0.06f}));
            for (float side : {-1.0f, 1.0f})
                m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                       {side * hs * 0.6f, headY, headZ - hs * 0.2f},
                                       {0.03f, hs * 1.1f, hs * 0.8f}, kDarker));
            break;
        case Quadruped::LongNeck:
        case Quadruped::Ears:
            for (float side : {-1.0f, 1.0f})
                m.parts.push_back(part(PartRole::Head, MeshShape::Box,
                                       {side * hs * 0.3f, top + 0.03f, headZ - hs * 0.3f},
                                       {0.03f, 0.07f, 0.02f}, kDarker));
            break;
        case Quadruped::None:
            break;
    }
    return m;
}

const Quat kAlongZ = Quat::euler(90, 0, 0);  // a cylinder's y axis laid along z
const Quat kAlongX = Quat::euler(0, 0, 90);  // and along x (axles)

// The gun points along +z. The barrel starts at the receiver's front face, z = 0.1, so its length
// sets the muzzle: 0.65 for the sniper, which is outside the box, and the whole gun is later
// scaled by 0.5 / 0.65, about 0.77. `stockDepth` is the stock's height in y.
ComposedMesh buildGun(const char* name, float barrelLength, float stockDepth, bool scope) {
    ComposedMesh m{name, {}};
    const Color metal{0.25f, 0.25f, 0.28f, 1};
    const Color wood{0.55f, 0.35f, 0.2f, 1};
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Box, {0, 0, -0.05f}, {0.08f, 0.12f, 0.3f}, metal));
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Cylinder,
                           {0, 0.03f, 0.1f + barrelLength * 0.5f}, {0.04f, barrelLength, 0.04f},
                           metal, kAlongZ));
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Box, {0, -0.04f, -0.35f},
                           {0.07f, stockDepth, 0.3f}, wood));
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Box, {0, -0.1f, -0.08f}, {0.05f, 0.12f, 0.05f}, wood));
    if (scope)
        m.parts.push_back(part(PartRole::Fixed, MeshShape::Cylinder, {0, 0.1f, 0.0f},
                               {0.06f, 0.26f, 0.06f}, Color{0.1f, 0.1f, 0.1f, 1}, kAlongZ));
    return m;
}

ComposedMesh buildJeep() {
    ComposedMesh m{"jeep", {}};
    m.parts.push_back(part(PartRole::Body, MeshShape::Box, {0, -0.12f, 0}, {0.6f, 0.3f, 0.95f}));
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Box, {0, 0.12f, -0.1f},
                           {0.56f, 0.22f, 0.45f}, Color{0.6f, 0.75f, 0.85f, 1}));
    // Laid along x, the cylinder's height of 0.12 becomes the width of the wheel. Its radius of
    // 0.15 around y = -0.35 puts the wheel on the floor.
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.3f})
            m.parts.push_back(part(PartRole::Fixed, MeshShape::Cylinder, {x, -0.35f, z},
                                   {0.3f, 0.12f, 0.3f}, kBlack, kAlongX));
    return m;
}

ComposedMesh buildTank() {
    ComposedMesh m{"tank", {}};
    m.parts.push_back(part(PartRole::Body, MeshShape::Box, {0, -0.25f, 0}, {0.8f, 0.3f, 0.9f}));
    for (float x : {-0.42f, 0.42f})
        m.parts.push_back(
            part(PartRole::Fixed, MeshShape::Box, {x, -0.35f, 0}, {0.16f, 0.3f, 0.98f}, kBlack));
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Cylinder, {0, 0.0f, -0.05f}, {0.5f, 0.2f, 0.5f}, kDarker));
    // The gun starts inside the turret and ends at 0.28 + 0.225 = 0.505, so the tank is shrunk by
    // about one per cent to fit.
    m.parts.push_back(part(PartRole::Fixed, MeshShape::Cylinder, {0, 0.02f, 0.28f},
                           {0.07f, 0.45f, 0.07f}, kDarker, kAlongZ));
    return m;
}

ComposedMesh buildHelicopter() {
    ComposedMesh m{"helicopter", {}};
    m.parts.push_back(
        part(PartRole::Body, MeshShape::Sphere, {0, -0.1f, 0.12f}, {0.34f, 0.36f, 0.5f}));
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Box, {0, -0.05f, -0.25f}, {0.06f, 0.06f, 0.5f}));
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Box, {0.03f, 0.02f, -0.48f}, {0.02f, 0.16f, 0.06f}));
    for (float x : {-0.15f, 0.15f})
        m.parts.push_back(part(PartRole::Fixed, MeshShape::Box, {x, -0.485f, 0.1f},
                               {0.03f, 0.03f, 0.5f}, kBlack));
    // Two crossed bars share one middle, so they can turn together about it. They reach z = 0.1 +
    // 0.49 = 0.59, which scales the whole helicopter by about 0.85.
    m.parts.push_back(
        part(PartRole::Rotor, MeshShape::Box, {0, 0.12f, 0.1f}, {0.06f, 0.01f, 0.98f}, kBlack));
    m.parts.push_back(
        part(PartRole::Rotor, MeshShape::Box, {0, 0.12f, 0.1f}, {0.98f, 0.01f, 0.06f}, kBlack));
    return m;
}

ComposedMesh buildTree(const char* name, bool pine) {
    ComposedMesh m{name, {}};
    const Color bark{0.45f, 0.3f, 0.18f, 1};
    const Color leaves{0.22f, 0.5f, 0.2f, 1};
    m.parts.push_back(
        part(PartRole::Fixed, MeshShape::Cylinder, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, bark));
    if (pine) {
        for (int i = 0; i < 3; ++i) {
            // The tiers are 0.8, 0.58 and 0.36 wide. They are 0.2 apart but 0.22 high, so they
            // overlap, and each is turned 45 degrees further than the one below.
            const float w = 0.8f - 0.22f * static_cast<float>(i);
            m.parts.push_back(part(PartRole::Fixed, MeshShape::Box,
                                   {0, -0.1f + 0.2f * static_cast<float>(i), 0}, {w, 0.22f, w},
                                   leaves, Quat::euler(0, 45.0f * static_cast<float>(i), 0)));
        }
    } else {
        m.parts.push_back(
            part(PartRole::Fixed, MeshShape::Sphere, {0, 0.15f, 0}, {0.9f, 0.7f, 0.9f}, leaves));
    }
    return m;
}

// Shrinks a mesh whose horns or ears poke out of the unit box until they fit, keeping
// its feet on the floor: culling treats the mesh as that box, so nothing may stick out.
void fitToUnitBox(ComposedMesh& m) {
    // Only the sides and the top are measured. A part below -0.5 is not noticed here, so the
    // builders have to keep their parts on or above the floor.
    float side = 0, top = -0.5f;
    for (const MeshPart& p : m.parts)
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the corner's signs: i = 5 gives +x, -y, +z. Spheres and
            // cylinders are measured by the box around them, which can overstate their reach but
            // not understate it.
            const Vec3 corner{(i & 1 ? 0.5f : -0.5f) * p.size.x, (i & 2 ? 0.5f : -0.5f) * p.size.y,
                              (i & 4 ? 0.5f : -0.5f) * p.size.z};
            const Vec3 at = p.centre + p.rotation * corner;
            side = std::max({side, std::fabs(at.x), std::fabs(at.z)});
            top = std::max(top, at.y);
        }
    // The smallest limit wins, and the 1 keeps a model that already fits from being enlarged. The
    // giraffe's ears reach y = 0.553, so its factor is 1 / 1.053, about 0.95.
    const float s = std::min({1.0f, side > 0 ? 0.5f / side : 1.0f, 1.0f / (top + 0.5f)});
    if (s >= 1) return;
    for (MeshPart& p : m.parts) {
        // Height is scaled from the floor, not from the middle, so a hoof at -0.5 stays there.
        // With one factor for x, y and z the parts' rotations need no change.
        p.centre = {p.centre.x * s, -0.5f + (p.centre.y + 0.5f) * s, p.centre.z * s};
        p.size = p.size * s;
    }
}

// std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, ComposedMesh, std::less<>> buildTable() {
    std::map<std::string, ComposedMesh, std::less<>> t;
    auto add = [&](ComposedMesh m) {
        fitToUnitBox(m);
        // emplace keeps the first model of a name and ignores a later one. The key is copied
        // before the model is moved from, since a pair builds its first member first.
        t.emplace(m.name, std::move(m));
    };
    for (const Quadruped& q : kAnimals) add(buildQuadruped(q));
    add(buildGun("rifle", 0.5f, 0.1f, false));
    add(buildGun("sniper", 0.55f, 0.1f, true));
    add(buildGun("shotgun", 0.42f, 0.12f, false));
    add(buildGun("gun", 0.45f, 0.1f, false));
    add(buildJeep());
    add(buildTank());
    add(buildHelicopter());
    add(buildTree("tree", false));
    add(buildTree("pine", true));
    add({"rock",
         {part(PartRole::Fixed, MeshShape::Sphere, {0, -0.2f, 0}, {1, 0.6f, 0.9f},
               Color{0.5f, 0.5f, 0.48f, 1})}});
    add({"bush",
         {part(PartRole::Fixed, MeshShape::Sphere, {0, -0.15f, 0}, {1, 0.7f, 1},
               Color{0.25f, 0.45f, 0.2f, 1})}});
    return t;
}

const std::map<std::string, ComposedMesh, std::less<>>& table() {
    // Built once, on first use, even if several threads ask at the same moment.
    static const auto t = buildTable();
    return t;
}

}  // namespace

// The name must match exactly, case included; an unknown one gives null. The caller does not own
// the model.
const ComposedMesh* findComposedMesh(std::string_view name) {
    const auto& t = table();
    auto it = t.find(name);
    if (it != t.end()) return &it->second;
    // The helicopter answers to its short name too.
    if (name == "heli") return &t.find("helicopter")->second;
    return nullptr;
}

// The names come out in sorted order, as the map keeps its keys. The short name "heli" is not
// among them, because it is not a key.
std::vector<std::string> composedMeshNames() {
    std::vector<std::string> out;
    for (const auto& [name, mesh] : table()) out.push_back(name);
    return out;
}

}  // namespace backend
