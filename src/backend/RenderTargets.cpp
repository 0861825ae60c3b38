/*
 * Keeps the OpenGL side of the engine's textures: framebuffers to render into and uploaded copies
 * of CPU pixels. Both caches are keyed by the object's address and built on first use, then
 * rebuilt when the object behind the address, its size or its version changes. Entries don't keep
 * their objects alive, so prune has to run now and then to free what belonged to dead ones.
 * Everything that makes or deletes GL objects needs the context to be current.
 */
#include "backend/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace backend {

// Null means never uploaded. Any difference counts, not just a higher version.
bool needsUpload(const std::uint64_t* uploaded, std::uint64_t version) {
    return !uploaded || *uploaded != version;
}

RenderTargets::~RenderTargets() {
    for (auto& [k, f] : framebuffers_) release(f);
    for (auto& [k, u] : uploads_) glDeleteTextures(1, &u.id);
}

void RenderTargets::release(Framebuffer& f) {
    if (f.fbo) glDeleteFramebuffers(1, &f.fbo);
    if (f.colour) glDeleteTextures(1, &f.colour);
    if (f.depth) glDeleteRenderbuffers(1, &f.depth);
    // Zeroed names make a second release harmless and tell bind to build again.
    f.fbo = f.colour = f.depth = 0;
}

void RenderTargets::bind(const std::shared_ptr<engine::RenderTexture>& target) {
    Framebuffer& f = framebuffers_[target.get()];
    const int w = target->width(), h = target->height();
    // A new target can be given the address of a dead one. The old owner then locks to null, which
    // differs from target, so the stale framebuffer is replaced.
    if (f.owner.lock() != target || f.width != w || f.height != h || !f.fbo) {
        release(f);
        f.owner = target;
        f.width = w;
        f.height = h;
        glGenTextures(1, &f.colour);
        glBindTexture(GL_TEXTURE_2D, f.colour);
        // No data is passed, so this only reserves storage; the contents are undefined until
        // something is drawn or cleared.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &f.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &f.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  f.depth);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Runs for cached targets too. Framebuffer and viewport stay set afterwards, so drawing to the
    // window means setting both again.
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glViewport(0, 0, w, h);
}

// Only looks up: 0 until bind has built the target.
unsigned int RenderTargets::colourTexture(const engine::RenderTexture& target) const {
    auto it = framebuffers_.find(&target);
    return it == framebuffers_.end() ? 0 : it->second.colour;
}

unsigned int RenderTargets::texture(const std::shared_ptr<engine::Texture2D>& texture) {
    Upload& u = uploads_[texture.get()];
    // A different texture at a reused address fails the owner test and is uploaded again into the
    // same GL name.
    const bool same = u.owner.lock() == texture && u.id != 0;
    if (same && !needsUpload(&u.version, texture->version())) return u.id;
    if (!u.id) glGenTextures(1, &u.id);
    u.owner = texture;
    u.version = texture->version();
    std::vector<unsigned char> bytes;
    bytes.reserve(texture->pixels().size() * 4);
    // Clamped, then rounded to the nearest byte: 0.5 becomes 127.5 and then 128, and 1.2 becomes
    // 255.
    for (const engine::Color& c : texture->pixels())
        for (float v : {c.r, c.g, c.b, c.a})
            bytes.push_back(
                static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
    glBindTexture(GL_TEXTURE_2D, u.id);
    // Rows from the bottom, as OpenGL counts them too: no flip needed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bytes.empty() ? nullptr : bytes.data());
    // Reached only on an upload, so the filter mode is taken up together with the pixels.
    const GLint filter = texture->filterMode == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    u.width = texture->width();
    u.height = texture->height();
    return u.id;
}

void RenderTargets::prune() {
    for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = framebuffers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backend
