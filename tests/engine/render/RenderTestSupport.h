#pragma once
// A runtime with the render module wired in, and small helpers for placing cameras.

#include <string>

#include "common/SimFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"

namespace testing_support {

class RenderTest : public SimFixture {
protected:
    RenderTest() {
        engine::registerRenderTypes();
        engine::installRenderServices(rt());
    }

    engine::Camera& makeCamera(engine::Vec3 position = {}, engine::Vec3 euler = {}, float fov = 60,
                               const std::string& name = "Cam") {
        engine::SceneObject& o = world().createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto& cam = o.addComponent<engine::Camera>();
        cam.fieldOfView = fov;
        return cam;
    }
    // A 1:1 screen makes the hand-worked projections easy to follow.
    void squareScreen() { rt().platform().setScreenSize({100, 100}); }
};

}  // namespace testing_support
