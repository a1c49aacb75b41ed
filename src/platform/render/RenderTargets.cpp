/*
 * Creates, resizes and deletes the GL objects behind a Target. Both functions need a current GL
 * context.
 */
#include "platform/render/RenderTargets.h"

namespace mf {

void FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Also clears drawnFrame, so TargetDue asks for a redraw after a rebuild.
    t = Target{};
}

bool EnsureTarget(Target& t, int w, int h, std::string& error) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (t.fbo && t.width == w && t.height == h) return true;
    FreeTarget(t);
    // Set after FreeTarget, which resets the size.
    t.width = w;
    t.height = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Acts on the texture bound above. GL's default minifying filter expects mipmaps, which this
    // texture lacks.
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        error = "a render target of " + std::to_string(w) + "x" + std::to_string(h) + " is not supported";
        // Nothing half-built remains, so a later call tries again.
        FreeTarget(t);
    }
    return complete;
}

}  // namespace mf
