/*
 * Shows the optional loading overlay, then asks for the scene by name; the overlay comes first so
 * that it is up while the load is pending.
 */
#include "game/SceneButton.h"

#include "engine/io/Reflect.h"
#include "engine/scene/SceneManager.h"

void SceneButton::open() {
    if (loading) loading->setActive(true);
    engine::Scenes::load(scene);
}

void SceneButton::reflect(engine::Reflector<SceneButton>& r) {
    r.field("scene", &SceneButton::scene,
            [](const std::string& s) { return s.empty() ? "must name a scene" : ""; })
        .field("loading", &SceneButton::loading)
        .required("scene")
        .method("open", &SceneButton::open);
}
