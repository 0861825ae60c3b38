#pragma once
// A viewpoint the backend draws from. The camera looks along its transform's +z with
// x to the right and y up; viewport points run 0..1 from the bottom-left of its view,
// screen points in pixels from the bottom-left, as the pointer reports them.

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
class World;

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in rising depth order, so a higher one lands on top.
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // The object layers this camera draws: bit n is layer n, so -1 (every bit) is all of
    // them and 0 none. Meshes, terrains, world-space bars and the canvases drawn into its
    // texture all go by their object's layer.
    int cullingMask = -1;

    // Whether the culling mask takes in this layer (0 to 31; anything else is not drawn).
    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }

    // Width over height of what the camera draws into: the target texture, else the screen.
    float aspect() const;
    // Pixel size of that target.
    Vec2 pixelSize() const;

    // Draws the scene from this camera once, now (a scope snapshot). Headless it is only
    // counted; the current runtime's frame renderer (a window) does the drawing.
    void render();
    int renderCount() const { return renderCount_; }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, by rising depth (equal depths in creation order).
    static std::vector<Camera*> allCameras();
    static std::vector<Camera*> allCameras(const World& world);

    // x, y across the view (0..1), z the distance along the view axis. Behind the camera
    // (z < 0) x and y come out mirrored, as any projection through a point does; check z.
    Vec3 worldToViewportPoint(Vec3 world) const;
    // The same with x, y in pixels of the target.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // From the near plane through the point's x, y (its z is not used).
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const {
        return screenPointToRay(Vec3{screen.x, screen.y, 0});
    }

    // Whether any part of the box may lie inside the view volume. Conservative: a box
    // near a corner of the volume can pass without showing a pixel.
    bool sees(const Bounds& bounds) const;

    static void reflect(Reflector<Camera>& r);

private:
    // World point in the camera's own axes (its scale does not stretch the view).
    Vec3 toView(Vec3 world) const;

    int renderCount_ = 0;
};

}  // namespace engine
