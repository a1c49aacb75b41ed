/*
 * Turns lists of flat coloured or textured triangles into draw calls on top of a frame that is
 * already drawn. Draw keeps its arguments in members, collects the minimap and overlay rectangles
 * in lists of its own, sets the GL state once and hands every batch to DrawBatch, which reads
 * those members. TextureFor gives a batch its texture from a cache keyed by the picture's address,
 * and Draw clears old entries from that cache at its end. Init has to run before the first Draw,
 * and Init, Draw and the destructor need the GL context current.
 */
#include "platform/render/InterfacePass.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/render/GpuAssets.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"

namespace mf {

InterfacePass::~InterfacePass() {
    for (auto& [img, t] : textures_) glDeleteTextures(1, &t.texture);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// The vertex array remembers these attribute pointers together with the buffer bound while they
// are set, so vbo_ is bound before them and Draw only has to bind the array again.
void InterfacePass::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GLuint InterfacePass::TextureFor(const std::shared_ptr<const UiImage>& image, bool& flip) {
    flip = false;
    if (image->renderTarget != 0) {
        // A number that has no target draws the white texture instead.
        auto it = targets_->find(image->renderTarget);
        flip = true;  // GL targets hold their rows from the bottom
        return it != targets_->end() ? it->second.color : assets_.whiteTexture();
    }
    // Four bytes a pixel are needed, so a 16 by 8 picture takes 512; with fewer, glTexImage2D
    // would read past the end of the vector.
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
        assets_.ReportOnce("an interface picture has no pixels (drawing its plain colour)");
        return assets_.whiteTexture();
    }
    UiTexture& entry = textures_[image.get()];
    // Stamped before the early return below, so a picture that did not change still counts as
    // drawn and stays out of the sweep in Draw.
    entry.lastFrame = frameNo_;
    // The key is only an address, which a new picture can get after an old one is freed, with the
    // same version too. The weak owner tells the two apart.
    if (entry.texture && entry.version == image->version && !entry.owner.expired() &&
        entry.owner.lock() == image)
        return entry.texture;
    // A changed picture keeps its texture name and only gets new storage.
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.version = image->version;
    entry.owner = image;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

void InterfacePass::DrawBatch(const UiBatch& batch) {
    if (batch.vertices.empty()) return;
    bool flip = false;
    GLuint tex = batch.image ? TextureFor(batch.image, flip) : assets_.whiteTexture();
    glUniform1i(programs_.U(programs_.ui, "uUseTex"), batch.image ? 1 : 0);
    glUniform1i(programs_.U(programs_.ui, "uFlipV"), flip ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glm::vec4 clip = batch.clip;
    if (limit_.z > 0 && limit_.w > 0) {
        // A clip without width or height means no clipping, so the limit then stands alone.
        // Otherwise the two are intersected: clip (10, 10, 100, 50) with limit (50, 0, 200, 40)
        // gives (50, 10, 60, 30).
        if (clip.z > 0 && clip.w > 0) {
            const float x0 = std::max(clip.x, limit_.x), y0 = std::max(clip.y, limit_.y);
            const float x1 = std::min(clip.x + clip.z, limit_.x + limit_.z);
            const float y1 = std::min(clip.y + clip.w, limit_.y + limit_.w);
            // Leaving here matters: a rectangle of no size would be taken below as no clipping,
            // and the batch would draw everywhere.
            if (x1 <= x0 || y1 <= y0) return;  // nothing of it in the pixels drawn
            clip = {x0, y0, x1 - x0, y1 - y0};
        } else {
            clip = limit_;
        }
    }
    if (clip.z > 0 && clip.w > 0) {
        glEnable(GL_SCISSOR_TEST);
        // GL counts the scissor from the bottom edge, the interface from the top: at frame height
        // 600, y 10 and height 30 start at 560.
        glScissor(ToPixel(clip.x), ToPixel(static_cast<float>(frame_->height) - clip.y - clip.w),
                  std::max(0, ToPixel(clip.z)), std::max(0, ToPixel(clip.w)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    ++stats_.drawCalls;
}

void InterfacePass::AddText(UiDrawList& list, float x, float y, const std::string& text, glm::vec4 col,
                            float scale) {
    static char buffer[60000];
    // Each quad takes 64 bytes, so the buffer holds 937 of them and longer text is cut off there.
    const int quads =
        stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        const float* p = v + q * 16;  // four vertices of x, y, z and a packed colour
        // Vertices are four floats apart, so p[0] starts the first corner and p[8] the third, the
        // one opposite. The font's own colour is not used.
        const glm::vec2 a(x + p[0] * scale, y + p[1] * scale), c(x + p[8] * scale, y + p[9] * scale);
        list.AddRect(a, c, col);
    }
}

void InterfacePass::Draw(const Target& frame, const std::unordered_map<uint32_t, Target>& targets,
                         bool overlay, float frameTime, uint64_t frameNo, glm::vec4 limit) {
    // The two pointers are only good during this call; DrawBatch and TextureFor read them.
    frame_ = &frame;
    limit_ = limit;
    targets_ = &targets;
    frameNo_ = frameNo;
    UiDrawList maps, overlayList;
    // The minimap's own corner view, unless the interface shows its picture itself.
    Registry<MinimapController>::ForEach(&engine_, [&](MinimapController& map) {
        if (!map.isActiveAndEnabled() || !map.showOnScreen) return;
        Camera* cam = map.gameObject().GetComponent<Camera>();
        if (!cam || !cam->isActiveAndEnabled()) return;
        const glm::vec4 r = map.ScreenRect(frame.width, frame.height);
        const float border = 3.0f;
        // The filled rectangle is 3 pixels larger on each side and goes in first, so the picture
        // leaves only a border of it showing.
        maps.AddRect({r.x - border, r.y - border}, {r.x + r.z + border, r.y + r.w + border}, map.frameColor);
        if (auto picture = map.picture())
            maps.AddRect({r.x, r.y}, {r.x + r.z, r.y + r.w}, glm::vec4(1), picture);
    });
    if (overlay) {
        char line[256];
        // The counters are read before this pass draws its batches. A frame time of 0 shows 0 fps
        // instead of dividing by it.
        std::snprintf(line, sizeof line,
                      "%.2f ms  (%.0f fps)\ndraw calls %d  triangles %d\ncameras %d  renderers %d  particles "
                      "%d\nobjects %zu",
                      frameTime * 1000.0f, frameTime > 0 ? 1.0f / frameTime : 0.0f, stats_.drawCalls,
                      stats_.triangles, stats_.cameras, stats_.renderers, stats_.particles,
                      engine_.ObjectCount());
        overlayList.AddRect({8, 8}, {420, 96}, {0, 0, 0, 0.55f});
        AddText(overlayList, 14, 14, line, {1, 1, 1, 1}, 2.0f);
    }
    const UiDrawList& list = engine_.uiDrawList();
    // With nothing to draw, the GL state stays untouched and the texture sweep waits for a later
    // call.
    if (list.batches.empty() && maps.batches.empty() && overlayList.batches.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it adds up as coverage: half cover over an alpha of 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint ui = programs_.ui;
    glUseProgram(ui);
    glUniform2f(programs_.U(ui, "uScreen"), static_cast<float>(frame.width),
                static_cast<float>(frame.height));
    glUniform1i(programs_.U(ui, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not hold this binding, and glBufferData in DrawBatch writes to
    // whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The minimap sits under the interface; the overlay above everything.
    for (const UiBatch& b : maps.batches) DrawBatch(b);
    for (const UiBatch& b : list.batches) DrawBatch(b);
    for (const UiBatch& b : overlayList.batches) DrawBatch(b);
    // The last batch may have left its scissor on, which would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Pictures nobody drew for a while leave the GPU.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A picture last drawn in frame 10 is kept in frame 130 and goes in 131; one whose owner
        // is gone goes at once.
        if (frameNo - it->second.lastFrame > 120 || it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace mf
