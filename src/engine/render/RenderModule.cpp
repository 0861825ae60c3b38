/*
 * Puts the render module's component types within reach of scene loading by name and gives a
 * runtime its one visibility pass.
 */
#include "engine/render/RenderModule.h"

#include "engine/io/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {

void registerRenderTypes() {
    // The initialiser of a function static runs on the first call only, so later calls skip all
    // four registrations.
    static const bool done = [] {
        registerComponent<Camera>("Camera");
        registerComponent<MeshRenderer>("MeshRenderer");
        registerComponent<Light>("Light");
        registerComponent<ParticleSystem>("ParticleSystem");
        return true;
    }();
    (void)done;
}

void installRenderServices(Runtime& runtime) {
    if (!runtime.service<VisibilitySystem>())
        runtime.addService(std::make_unique<VisibilitySystem>());
}

}  // namespace engine
