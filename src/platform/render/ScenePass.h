#pragma once
// A camera's lit meshes: the opaque ones, the sky behind them, then the see-through ones from the
// farthest to the nearest, lit by the sun (with its shadow map), the sky's ambient light and fog.
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <utility>
#include <vector>

#include "platform/render/GlPrograms.h"
#include "platform/render/SceneItems.h"

namespace mf {

class ShadowPass;
struct RenderStats;

class ScenePass {
public:
    ScenePass(GlPrograms& programs, GpuAssets& assets, RenderStats& stats)
        : programs_(programs), assets_(assets), stats_(stats) {}
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void Init();
    void DrawSky(const glm::mat4& viewProj, const Environment* env);
    // Sets what every lit draw of this camera shares: its view, the sun, the sky and the fog.
    void SetLitFrame(const glm::mat4& viewProj, const glm::vec3& camPos, const Environment* env, bool fogOn,
                     const ShadowPass* shadow);
    // The opaque parts of the items this camera sees, nearest first (the GL state is the lit
    // pass's); then the see-through parts among them, farthest first, blended.
    void DrawOpaque(std::vector<Item>& items, const glm::mat4& viewProj, const glm::vec3& camPos,
                    float pixelScale);
    void DrawTransparent();

private:
    // The depth push of a size class (see SizeClass): a bigger surface in the same plane as a
    // smaller one falls behind it, far away and at grazing angles too.
    static constexpr float kSlopePerClass = 0.5f;
    static constexpr float kUnitsPerClass = 2.0f;
    void SetSizeClass(int sizeClass);
    void DrawItem(const Item& item, bool transparentPass);

    GlPrograms& programs_;
    GpuAssets& assets_;
    RenderStats& stats_;
    GLuint inUse_ = 0;
    int sizeClass_ = -1;
    GLuint emptyVao_ = 0;
    std::vector<Item*> transparent_;
    std::vector<std::pair<float, Item*>> opaque_;
    ViewVolume view_;
    std::vector<GLsizei> counts_;
    std::vector<const void*> offsets_;
};

}  // namespace mf
