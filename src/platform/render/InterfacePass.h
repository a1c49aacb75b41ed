#pragma once
// The 2D pass over the frame: the minimap's corner view, the interface's draw list and the F3
// overlay, in that order; pictures go to the GPU when their version changes and leave it when
// nobody drew them for a while.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/UiDrawList.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/RenderTargets.h"

namespace mf {

class Engine;
class GpuAssets;
struct RenderStats;

class InterfacePass {
public:
    InterfacePass(Engine& engine, GlPrograms& programs, GpuAssets& assets, RenderStats& stats)
        : engine_(engine), programs_(programs), assets_(assets), stats_(stats) {}
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    void Init();
    // targets: the cameras' render targets by number, which pictures may show.
    // limit: the only pixels to draw (x, y, width, height from the top left), or none.
    void Draw(const Target& frame, const std::unordered_map<uint32_t, Target>& targets, bool overlay,
              float frameTime, uint64_t frameNo, glm::vec4 limit = glm::vec4(0));

private:
    struct UiTexture {
        GLuint texture = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
        std::weak_ptr<const UiImage> owner;
    };
    GLuint TextureFor(const std::shared_ptr<const UiImage>& image, bool& flip);
    void DrawBatch(const UiBatch& batch);
    static void AddText(UiDrawList& list, float x, float y, const std::string& text, glm::vec4 col,
                        float scale);

    Engine& engine_;
    GlPrograms& programs_;
    GpuAssets& assets_;
    RenderStats& stats_;
    GLuint vao_ = 0, vbo_ = 0;
    std::unordered_map<const UiImage*, UiTexture> textures_;
    // This frame's.
    const Target* frame_ = nullptr;
    const std::unordered_map<uint32_t, Target>* targets_ = nullptr;
    uint64_t frameNo_ = 0;
    glm::vec4 limit_{0};
};

}  // namespace mf
