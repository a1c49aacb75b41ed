#pragma once
// The sun's shadow map: a depth picture of the casters around the reference camera's view, seen
// along the light. It is drawn again only when the light's frame or a caster changed, and then in
// two layers: the batches of still meshes are kept in a map of their own, drawn again only when
// they or the light's frame changed, and copied under the moving casters each time those move.
// The light's frame follows the camera in steps of kStepTexels texels, so walking about redraws
// the still layer only now and then, and shadows never crawl. While the still layer is kept, only
// the texels the moving casters covered last time and cover now are copied from it again.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/GlPrograms.h"
#include "platform/render/SceneItems.h"

namespace mf {

class Camera;
struct RenderStats;

class ShadowPass {
public:
    static constexpr int kStepTexels = 32;

    ShadowPass(GlPrograms& programs, RenderStats& stats, int size)
        : programs_(programs), stats_(stats), size_(size) {}
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Makes the map of size² texels; false when the driver cannot have it.
    bool Init();
    // Brings the map up to date for this frame's items (no map without a shadow-casting sun).
    void Draw(const std::vector<Item>& items, Camera* reference);

    // Whether the map holds this frame's shadows, and how world points fall on it.
    bool ready() const { return ready_; }
    GLuint texture() const { return map_.tex; }
    int size() const { return size_; }
    const glm::mat4& lightViewProj() const { return lightViewProj_; }

private:
    // What the map in the texture was drawn from (a mesh made again in place has a new generation).
    struct Caster {
        const GpuMesh* mesh;
        uint64_t generation;
        glm::mat4 model;
        std::vector<glm::mat4> bones;
        const std::vector<ItemPiece>* pieces;  // a batch's members, each culled to the light's box
        bool operator==(const Caster&) const = default;
    };

    struct Layer {
        GLuint fbo = 0, tex = 0;
    };
    bool MakeLayer(Layer& layer);
    void DrawCasters(const std::vector<Caster>& casters);
    // The texels a caster's sphere covers in the map (x0, y0, x1, y1), with a margin for the
    // filtering and the depth push.
    glm::ivec4 TexelsOf(const Caster& caster) const;
    // The still layer copied into the map: whole, or only where moving casters were or will be.
    void CopyStill(bool whole);

    GlPrograms& programs_;
    RenderStats& stats_;
    Layer map_, still_;  // what the lit pass samples, and the still meshes' layer under it
    int size_ = 0;
    bool ready_ = false;
    glm::mat4 lightViewProj_{1.0f};
    std::vector<Caster> stillCasters_, movingCasters_, keptStill_, keptMoving_;
    std::vector<glm::ivec4> keptMovingTexels_;  // where the moving casters in the map were drawn
    ViewVolume lightVolume_;
    std::vector<GLsizei> counts_;
    std::vector<const void*> offsets_;
    glm::mat4 keptLightViewProj_{0.0f};
    bool kept_ = false;
};

// The pose a skinned mesh draws in.
void SetBones(GlPrograms& programs, GLuint program, const std::vector<glm::mat4>& bones);

}  // namespace mf
