#pragma once
// OpenGL textures behind the engine's pictures: a framebuffer for each RenderTexture
// a camera draws into, and an upload of each Texture2D the game paints in code, redone
// only when its version says it changed.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace backend {

// Whether a picture at `version` needs uploading when `uploaded` went up last; a
// texture never uploaded (nothing) always does.
bool needsUpload(const std::uint64_t* uploaded, std::uint64_t version);

class RenderTargets {
public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Binds the texture's framebuffer (made or resized as needed) and sets the viewport to it.
    void bind(const std::shared_ptr<engine::RenderTexture>& target);
    // The colour texture a camera drew into; 0 before its first drawing.
    unsigned int colourTexture(const engine::RenderTexture& target) const;

    // The OpenGL texture of a painted texture, uploaded first when its version changed.
    unsigned int texture(const std::shared_ptr<engine::Texture2D>& texture);
    // Frees what belonged to pictures nobody holds any more.
    void prune();

private:
    struct Framebuffer {
        std::weak_ptr<engine::RenderTexture> owner;
        unsigned int fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct Upload {
        std::weak_ptr<engine::Texture2D> owner;
        unsigned int id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    static void release(Framebuffer& f);

    std::unordered_map<const engine::RenderTexture*, Framebuffer> framebuffers_;
    std::unordered_map<const engine::Texture2D*, Upload> uploads_;
};

}  // namespace backend
