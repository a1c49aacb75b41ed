/*
 * Turns the engine's cameras, meshes and interface list into one picture, held in an offscreen
 * target that is later copied to the window or read back. Each frame first asks whether it
 * consists of interface alone and how it differs from the last: it may then be kept as it is or
 * redrawn in one rectangle. Otherwise the mesh items are collected once, and the shadow map and
 * each camera draw from that shared list. Present and ReadFrame only read the finished target, so
 * they need an earlier Render, and all of them do nothing useful if the shader programs failed to
 * build.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/EffectsPass.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/GpuAssets.h"
#include "platform/render/InterfacePass.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/RepeatedFrame.h"
#include "platform/render/SceneItems.h"
#include "platform/render/ScenePass.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/StaticBatches.h"

namespace mf {

// A frame: the shadow map, the render-target cameras, the screen's cameras (each its sky, lit
// meshes and effects), then the interface; every pass keeps its own GL objects.
struct Renderer::Impl {
    Engine& engine;
    RendererOptions options;
    std::string error;
    RenderStats stats;
    GlPrograms programs;
    GpuAssets assets;
    ShadowPass shadow;
    ScenePass scene;
    EffectsPass effects;
    InterfacePass interface;
    // What is meant for the screen lands here and not in the window, so its pixels survive between
    // frames and can be kept, patched, copied or read back.
    Target frame;
    std::unordered_map<uint32_t, Target> targets;
    std::vector<Item> items;
    StaticBatches batches;
    RepeatedFrame repeat;
    bool reuseFrames = true;
    bool batching = true;
    bool overlay = false;
    float frameTime = 0.0f;
    // Advances for whole and partial frames but not for repeated ones, so a camera's redrawEvery
    // is measured in frames that were really drawn.
    uint64_t frameNo = 0;

    // Members are built in the order they are declared, not in the order of this list: options
    // must stay above shadow, which takes its clamped map size from it, and programs, assets and
    // stats above the passes that receive them.
    Impl(Engine& e, RendererOptions o)
        : engine(e),
          options(Clamped(o)),
          assets(e.config().assetsDir),
          shadow(programs, stats, options.shadowMapSize),
          scene(programs, assets, stats),
          effects(e, programs, stats),
          interface(e, programs, assets, stats) {}

    static RendererOptions Clamped(RendererOptions o) {
        o.shadowMapSize = std::clamp(o.shadowMapSize, 256, 4096);
        return o;
    }

    // Programs come first because a build error ends the set-up there; ok() then stays false and
    // keeps Render away from passes that were not initialised. A shadow map that cannot be made is
    // no error: only that option is switched off.
    void Init() {
        error = programs.Build(options.gles);
        if (!error.empty()) return;
        assets.Init();
        scene.Init();
        effects.Init();
        interface.Init();
        if (options.shadows && !shadow.Init()) {
            LogWarning("the shadow map is not supported here: drawing without shadows");
            options.shadows = false;
        }
    }

    // The message is reported whenever there is one, apart from the result. On false the caller
    // must not draw into the target.
    bool Ensure(Target& t, int w, int h) {
        std::string why;
        const bool ok = EnsureTarget(t, w, h, why);
        if (!why.empty()) assets.ReportOnce(why);
        return ok;
    }

    void DrawCamera(Camera& cam, const Target& target, bool toTexture) {
        // A camera that draws to a texture fills all of it, and its rect is ignored.
        int vx = 0, vy = 0, vw = target.width, vh = target.height;
        if (!toTexture) {
            // The rect holds fractions of the target: a width of 0.5 on 1280 pixels gives 640.
            // Width and height are kept at 1 or more, so the aspect ratio below does not divide by
            // zero.
            vx = ToPixel(cam.rect.x * target.width);
            vy = ToPixel(cam.rect.y * target.height);
            vw = std::max(1, ToPixel(cam.rect.z * target.width));
            vh = std::max(1, ToPixel(cam.rect.w * target.height));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport but obeys the scissor; without it one camera's clear would
        // wipe the parts of the screen that belong to others.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        const glm::mat4 proj = cam.projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
        const glm::mat4 viewProj = proj * cam.viewMatrix();
        // How many pixels one unit covers at clip w 1. With a 60 degree vertical view proj[1][1]
        // is about 1.73, so 720 rows give about 623. Culling uses it to drop meshes too small to
        // see.
        const float pixelScale = proj[1][1] * static_cast<float>(vh) * 0.5f;
        Environment* env = Environment::current();
        bool sky = false;
        // Clearing depth obeys the depth mask too, so it must be on before the switch.
        glDepthMask(GL_TRUE);
        switch (cam.clearFlags) {
            case kClearSky:
                glClear(GL_DEPTH_BUFFER_BIT);
                // An orthographic camera gets its plain background colour in place of a sky, with
                // alpha 1 whatever the colour's own alpha is.
                if (cam.orthographic) {
                    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                } else {
                    sky = true;  // drawn behind the opaque meshes, only where they left the far depth
                }
                break;
            case kClearColor:
                glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                             cam.backgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case kClearDepth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            // Nothing is cleared, so this camera draws over the colour and tests against the depth
            // that are already there.
            default:
                break;
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our world is mirrored into GL's eye space (see Camera::viewMatrix), so front faces
        // turn clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        const glm::vec3 camPos = cam.transform().position();
        // The order matters: SetLitFrame resets the state the scene pass remembers, and DrawOpaque
        // culls the items and fills the list that DrawTransparent draws. The sky goes between
        // them, as it needs the opaque depth and must lie under the blended meshes. Fog is off for
        // orthographic cameras.
        scene.SetLitFrame(viewProj, camPos, env, !cam.orthographic, &shadow);
        scene.DrawOpaque(items, viewProj, camPos, pixelScale);
        if (sky) scene.DrawSky(viewProj, env);
        scene.DrawTransparent();
        // DrawTransparent leaves blending on and depth writes off, and the effects start from that
        // state.
        glDisable(GL_CULL_FACE);
        effects.DrawLines(cam, viewProj);
        effects.DrawParticles(cam, viewProj);
        if (cam.drawMarkers) effects.DrawMarkers(cam, viewProj);
        if (!toTexture && overlay) effects.DrawDebugLines(viewProj);
        // Puts depth writes and blending back for whatever draws next, which may be another
        // camera's clear.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        ++stats.cameras;
    }

    // How this frame differs from the last, for a screen of interface alone (Whole otherwise).
    FrameChange InterfaceChange(const ScreenInfo& screen, bool anyCamera) {
        const bool interfaceOnly = reuseFrames && !anyCamera && !overlay && DebugDraw::Lines().empty();
        if (!interfaceOnly) {
            // The picture now holds more than the interface, or reuse is off, so the list
            // remembered earlier no longer describes it. Forgetting it makes the next
            // interface-only frame draw whole; the empty result returned here means Whole as well.
            repeat.Forget();
            return {};
        }
        return repeat.Compare(engine.uiDrawList(), screen.width, screen.height);
    }

    void RenderFrame() {
        const ScreenInfo& screen = engine.screen();
        const std::vector<Camera*> cams = Camera::allCameras();
        const FrameChange change = InterfaceChange(screen, !cams.empty());
        // Old pixels can be reused only if the target exists and still has the screen's size.
        // Otherwise the frame is drawn whole, whatever the comparison said.
        const bool kept = frame.fbo && frame.width == screen.width && frame.height == screen.height;
        // No debug lines need clearing on this path, since Same is answered only when none are
        // queued.
        if (kept && change.kind == FrameChange::Same) {
            stats.repeated = true;
            return;
        }
        if (kept && change.kind == FrameChange::Part) {
            // Only the changed pixels: cleared and drawn again by everything over them.
            stats = RenderStats{};
            stats.partial = true;
            ++frameNo;
            glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
            glViewport(0, 0, frame.width, frame.height);
            glEnable(GL_SCISSOR_TEST);
            // The region counts y from the top, GL from the bottom: in a frame 720 high, a region
            // at y 100 with height 50 starts at 720 - 100 - 50 = 570.
            glScissor(ToPixel(change.region.x),
                      ToPixel(static_cast<float>(frame.height) - change.region.y - change.region.w),
                      ToPixel(change.region.z), ToPixel(change.region.w));
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            interface.Draw(frame, targets, overlay, frameTime, frameNo, change.region);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            DebugDraw::Lines().clear();
            return;
        }
        stats = RenderStats{};
        ++frameNo;
        if (!Ensure(frame, screen.width, screen.height)) return;
        CollectItems(engine, assets, items);
        // Batching has to come before the shadow map and the cameras, because both draw from this
        // same list.
        if (batching) {
            batches.Apply(items);
            stats.batches = batches.batchCount();
        } else {
            batches.Clear();
        }
        // One shadow map serves the whole frame, so a single camera is its reference. Without a
        // main camera the last one in the list that draws to the screen is taken, as the loop does
        // not stop at the first; if there is none, it stays nullptr.
        Camera* reference = Camera::main();
        if (!reference)
            for (Camera* c : cams)
                if (c->targetTexture.empty()) reference = c;
        if (options.shadows) shadow.Draw(items, reference);
        // Render-target cameras first, so that the screen's cameras and the interface can show them.
        for (Camera* cam : cams) {
            if (cam->targetTexture.empty()) continue;
            // Cameras that name the same target share one entry, which is created empty on first
            // use.
            Target& t = targets[RenderTargetId(cam->targetTexture)];
            // Targets are square: a size of 5000 becomes 2048, and 4 becomes 16.
            const int size = std::clamp(cam->targetSize, 16, 2048);
            // A camera that is not due leaves the target's last picture in place. The frame number
            // and serial are noted only after a real draw.
            if (!Ensure(t, size, size) || !TargetDue(t, cam->serial(), frameNo, cam->redrawEvery)) continue;
            DrawCamera(*cam, t, true);
            t.drawnFrame = frameNo;
            t.drawnBy = cam->serial();
        }
        // Whatever no camera covers stays black, as on a phone.
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glViewport(0, 0, frame.width, frame.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Later cameras draw over earlier ones, so the order of the list decides what ends up on
        // top.
        for (Camera* cam : cams)
            if (cam->targetTexture.empty()) DrawCamera(*cam, frame, false);
        // The interface comes last, to lie over every camera, and is given the targets so that it
        // can show their pictures.
        interface.Draw(frame, targets, overlay, frameTime, frameNo);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The next frame's lines come from the next frame's callers.
        DebugDraw::Lines().clear();
        DebugDraw::SetEnabled(overlay);
    }

    // This body runs before the members are destroyed, so the passes' own destructors must not use
    // the programs.
    ~Impl() {
        for (auto& [id, t] : targets) FreeTarget(t);
        FreeTarget(frame);
        programs.Free();
    }
};

// A failed set-up does not throw: the object exists, ok() is false and error() holds the reason.
Renderer::Renderer(Engine& engine, RendererOptions options) : impl_(std::make_unique<Impl>(engine, options)) {
    impl_->Init();
    if (!impl_->error.empty()) LogError("renderer: " + impl_->error);
}

// DebugDraw is shared state that outlives this object, so it is switched off here. The destructor
// must stay in this file, where Impl is a complete type that unique_ptr can delete.
Renderer::~Renderer() { DebugDraw::SetEnabled(false); }

bool Renderer::ok() const { return impl_->error.empty(); }
const std::string& Renderer::error() const { return impl_->error; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
bool Renderer::overlayVisible() const { return impl_->overlay; }
// Callers can queue lines at once, before the next Render. While the overlay is on, frames are
// drawn whole and the remembered list is dropped, so the first frame after it is hidden is whole
// too and wipes it away.
void Renderer::SetOverlayVisible(bool visible) {
    impl_->overlay = visible;
    DebugDraw::SetEnabled(visible);
}
void Renderer::SetFrameTime(float seconds) { impl_->frameTime = seconds; }
void Renderer::SetStaticBatching(bool on) { impl_->batching = on; }
// While this is off the remembered list is dropped every frame, so the first frame after switching
// it on again is still drawn whole.
void Renderer::SetFrameReuse(bool on) { impl_->reuseFrames = on; }

void Renderer::Render() {
    if (!ok()) return;
    impl_->RenderFrame();
}

// Does nothing until a first frame has made the target.
void Renderer::Present(int drawableWidth, int drawableHeight) {
    if (!ok() || !impl_->frame.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window may have another size than the frame, which is then stretched with linear
    // filtering. Only colour is copied; GL does not allow linear filtering for depth.
    glBlitFramebuffer(0, 0, impl_->frame.width, impl_->frame.height, 0, 0, drawableWidth, drawableHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Finish() {
    if (ok()) glFinish();
}

// Gives an empty image when there is no frame to read. glReadPixels into memory waits for the
// drawing to end, so Finish need not be called first.
PixelImage Renderer::ReadFrame() const {
    PixelImage image;
    const Target& f = impl_->frame;
    if (!ok() || !f.fbo) return image;
    image.width = f.width;
    image.height = f.height;
    // The cast comes before the multiplications, so the size is not worked out in int, where it
    // could overflow.
    image.rgba.resize(static_cast<std::size_t>(f.width) * f.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL hands rows from the bottom; pictures keep them from the top.
    const std::size_t row = static_cast<std::size_t>(f.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays
    // where it is.
    for (int y = 0; y < f.height / 2; ++y) {
        uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = image.rgba.data() + static_cast<std::size_t>(f.height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The frame is opaque; alpha left by see-through drawing must not punch holes in the PNG.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace mf
