#pragma once
// Framebuffers the renderer draws into: the frame itself and the cameras' render targets (a
// colour texture and a depth buffer each).
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace mf {

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t drawnFrame = 0;  // the renderer's frame it was last drawn in; 0 never
    uint64_t drawnBy = 0;     // the serial of the camera that drew it then
};

// Whether a camera redrawing its target every `every` frames draws it in frame `frame`: always
// when the target is new, was last drawn by another camera, or every is 1 or less; otherwise
// once `every` frames have passed since it was last drawn. Counted in frames, so runs repeat.
inline bool TargetDue(const Target& t, uint64_t camera, uint64_t frame, int every) {
    if (every <= 1 || t.drawnFrame == 0 || t.drawnBy != camera || frame < t.drawnFrame) return true;
    return frame - t.drawnFrame >= static_cast<uint64_t>(every);
}

// How the bound 2D texture is filtered and what it does past its edges.
inline void SetSampling(GLint minFilter, GLint magFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void FreeTarget(Target& t);
// Makes t w x h (at least 1 x 1) if it is not already; false with a message in error when the
// driver cannot have it.
bool EnsureTarget(Target& t, int w, int h, std::string& error);

// Pixel coordinates from floats that game code or the interface set: NaN and huge values
// become something GL accepts instead of undefined conversions.
inline int ToPixel(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}

}  // namespace mf
