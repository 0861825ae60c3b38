#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Used only when no runtime gives a screen (a camera made outside any game).
constexpr Vec2 kFallbackScreen{1280, 720};

// tan of half the vertical view angle. Angles at or past 0 and 180 degrees have no
// usable projection, so the maths keeps them just inside.
float tanHalfFov(float fovDeg) {
    const float fov = std::clamp(fovDeg, 0.01f, 179.0f);
    return std::tan(fov * 0.5f * math::kDeg2Rad);
}

}  // namespace

void Camera::reflect(Reflector<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .method("render", &Camera::render);
}

Vec2 Camera::pixelSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    const Platform* p = Platform::current();
    return p ? p->screenSize() : kFallbackScreen;
}

float Camera::aspect() const {
    const Vec2 s = pixelSize();
    return s.x > 0 && s.y > 0 ? s.x / s.y : 1.0f;
}

void Camera::render() {
    ++renderCount_;
    // The window that draws belongs to the running game, not to the process.
    if (Runtime* runtime = Runtime::current())
        if (FrameRenderer* renderer = runtime->frameRenderer())
            renderer->renderCamera(*runtime, *this);
}

Camera* Camera::main() {
    const World* w = World::current();
    if (!w) return nullptr;
    for (SceneObject* o : w->findObjectsWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    const World* w = World::current();
    return w ? allCameras(*w) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> out = world.findObjectsOfType<Camera>();
    std::erase_if(out, [](Camera* c) { return !c->enabled(); });
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Vec3 Camera::toView(Vec3 world) const {
    const Transform& t = transform();
    return Quat::inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 v = toView(world);
    // A point in the camera's own plane has no projection; nudging it off keeps the
    // result finite (far off the view) instead of a NaN that poisons game maths.
    constexpr float kMinDepth = 1e-6f;
    const float z = std::fabs(v.z) < kMinDepth ? (v.z < 0 ? -kMinDepth : kMinDepth) : v.z;
    const float ty = tanHalfFov(fieldOfView);
    const float tx = ty * aspect();
    return {0.5f + 0.5f * v.x / (z * tx), 0.5f + 0.5f * v.y / (z * ty), v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Vec2 s = pixelSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    const float ty = tanHalfFov(fieldOfView);
    const float tx = ty * aspect();
    // The point's direction in view axes at unit depth, then scaled out to the near plane.
    const Vec3 local{(viewport.x * 2 - 1) * tx, (viewport.y * 2 - 1) * ty, 1};
    const Transform& t = transform();
    const Quat q = t.rotation();
    return Ray(t.position() + q * (local * nearClipPlane), q * local);
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    const Vec2 s = pixelSize();
    const float x = s.x > 0 ? screen.x / s.x : 0.5f;
    const float y = s.y > 0 ? screen.y / s.y : 0.5f;
    return viewportPointToRay({x, y, 0});
}

bool Camera::sees(const Bounds& bounds) const {
    const float ty = tanHalfFov(fieldOfView);
    const float tx = ty * aspect();
    // The view is a rotation and a shift: the corners are the centre's view position
    // plus or minus the three half-edges in view axes, read off the camera's axes.
    const Transform& t = transform();
    const Quat::Axes a = t.rotation().axes();
    const Vec3 d = bounds.center - t.position();
    const Vec3 c{Vec3::dot(a.x, d), Vec3::dot(a.y, d), Vec3::dot(a.z, d)};
    const Vec3 e = bounds.extents;
    const Vec3 ex{a.x.x * e.x, a.y.x * e.x, a.z.x * e.x};
    const Vec3 ey{a.x.y * e.y, a.y.y * e.y, a.z.y * e.y};
    const Vec3 ez{a.x.z * e.z, a.y.z * e.z, a.z.z * e.z};
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = c + ((i & 1) ? ex : ex * -1.0f) + ((i & 2) ? ey : ey * -1.0f) +
                     ((i & 4) ? ez : ez * -1.0f);
    // A box is out of view only when all its corners lie beyond one and the same
    // plane of the view volume.
    const float n = nearClipPlane;
    const float f = farClipPlane;
    auto beyond = [&](const Vec3& v, int plane) {
        switch (plane) {
            case 0:
                return v.z < n;
            case 1:
                return v.z > f;
            case 2:
                return v.x > v.z * tx;
            case 3:
                return -v.x > v.z * tx;
            case 4:
                return v.y > v.z * ty;
            default:
                return -v.y > v.z * ty;
        }
    };
    for (int plane = 0; plane < 6; ++plane)
        if (std::all_of(corners.begin(), corners.end(),
                        [&](const Vec3& c) { return beyond(c, plane); }))
            return false;
    return true;
}

}  // namespace engine
