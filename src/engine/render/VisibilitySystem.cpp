#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
struct Change {
    Ref<SceneObject> object;
    bool visible;
};
}  // namespace

void VisibilitySystem::afterLateUpdate(Runtime& runtime) {
    World& world = runtime.world();
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    std::vector<Change> changes;
    std::vector<Ref<MeshRenderer>> nowVisible;

    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;  // the sweep below turns it off if it was on
        const Bounds b = r->worldBounds();
        const int layer = r->sceneObject().layer();
        // Seen means drawn: a camera whose culling mask leaves the layer out does not count.
        const bool seen = std::any_of(cameras.begin(), cameras.end(), [&](const Camera* c) {
            return c->drawsLayer(layer) && c->sees(b);
        });
        if (seen != r->visible_) {
            r->visible_ = seen;
            changes.push_back({Ref<SceneObject>(r->sceneObject()), seen});
        }
        if (seen) nowVisible.emplace_back(r);
    }
    for (const Ref<MeshRenderer>& ref : visible_) {
        MeshRenderer* r = ref.get();
        if (!r || !r->visible_ || r->isActiveAndEnabled()) continue;
        r->visible_ = false;
        changes.push_back({Ref<SceneObject>(r->sceneObject()), false});
    }
    visible_ = std::move(nowVisible);

    // After the whole pass, so that a callback that moves or hides things cannot
    // change what other renderers were judged on this frame.
    for (const Change& ch : changes) {
        const SceneObject* object = ch.object.get();
        if (!object) continue;
        world.forEachWithHook(kHookVisibility, [&](Component& c) {
            if (&c.sceneObject() != object || !c.isActiveAndEnabled()) return;
            if (ch.visible) {
                c.onBecameVisible();
            } else {
                c.onBecameInvisible();
            }
        });
    }
}

}  // namespace engine
