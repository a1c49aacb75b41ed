#pragma once
// Draws the scene with GL (3.3 core or ES 3.0, one set of shaders): every enabled camera in
// depth order into the frame, then the minimap, the interface's draw list and the debug overlay.
// It needs a current GL context (the window's) for its whole life.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/EngineService.h"
#include "platform/render/PixelImage.h"

namespace mf {

class Engine;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int renderers = 0;  // mesh renderers drawn by the cameras after culling
    int particles = 0;
    int batches = 0;  // batches of still meshes (see StaticBatches.h)
    // The frame was the last one again (see RepeatedFrame.h): nothing was drawn, these counts
    // are that frame's.
    bool repeated = false;
    bool partial = false;  // only the pixels that changed were drawn again
};

struct RendererOptions {
    bool gles = false;
    bool shadows = true;  // a shadow map of the sun (blob shadows are not needed at our speeds)
    int shadowMapSize = 1024;
};

class Renderer : public EngineService {
public:
    Renderer(Engine& engine, RendererOptions options);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const;
    const std::string& error() const;

    void Render() override;  // step 8
    // Copies the frame to the window's own framebuffer (drawable size).
    void Present(int drawableWidth, int drawableHeight);
    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void Finish();
    // The last frame drawn, rows from the top.
    PixelImage ReadFrame() const;

    const RenderStats& stats() const;
    bool overlayVisible() const;
    void SetOverlayVisible(bool visible);
    // The frame time the overlay shows, in seconds (the app measures it).
    void SetFrameTime(float seconds);
    // Still meshes draw in batches (on unless switched off, which draws every renderer alone).
    void SetStaticBatching(bool on);
    // Whether a frame of interface alone is drawn again only where it changed (on by default;
    // see RepeatedFrame.h). Off, every frame is drawn whole, for comparisons.
    void SetFrameReuse(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mf
