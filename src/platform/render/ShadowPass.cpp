/*
 * Renders the depth of the sun's shadow casters into a map made of two layers. Draw fits the
 * light's box to the reference camera and sorts the items in it into still and moving casters,
 * then returns early if these and the light's matrix match the kept ones. Otherwise it redraws the
 * still layer if that changed, has CopyStill lay it into map_, and draws the moving casters on
 * top. The kept lists and matrix describe what the textures hold, so they must change together
 * with them. Init has to make both layers first.
 */
#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skinning.h"

namespace mf {

// Sends at most kMaxBones matrices to the program, which must be the one in use. An empty pose
// sends nothing and leaves the uniform as it was.
void SetBones(GlPrograms& programs, GLuint program, const std::vector<glm::mat4>& bones) {
    if (!bones.empty())
        glUniformMatrix4fv(programs.U(program, "uBones"),
                           static_cast<GLsizei>(std::min<std::size_t>(bones.size(), kMaxBones)), GL_FALSE,
                           glm::value_ptr(bones.front()));
}

ShadowPass::~ShadowPass() {
    for (Layer* layer : {&map_, &still_}) {
        if (layer->fbo) glDeleteFramebuffers(1, &layer->fbo);
        if (layer->tex) glDeleteTextures(1, &layer->tex);
    }
}

// Both layers get the same size and depth format, which the depth blit in CopyStill relies on.
// Framebuffer 0 is bound again on return.
bool ShadowPass::MakeLayer(Layer& layer) {
    const int size = size_;
    glGenTextures(1, &layer.tex);
    glBindTexture(GL_TEXTURE_2D, layer.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself, so a shader has to read this texture through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.tex, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off; some drivers
    // call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// If the first layer fails the second is not made, and its zero fbo then makes Draw return early.
bool ShadowPass::Init() { return MakeLayer(map_) && MakeLayer(still_); }

// Draws into whichever framebuffer is bound. Draw must have set uLightViewProj in both depth
// programs and built lightVolume_ before this.
void ShadowPass::DrawCasters(const std::vector<Caster>& casters) {
    const GLuint depth = programs_.depth, depthSkinned = programs_.depthSkinned;
    GLuint inUse = depth;
    glUseProgram(depth);
    for (const Caster& caster : casters) {
        const GLuint p = caster.bones.empty() ? depth : depthSkinned;
        if (p != inUse) glUseProgram(inUse = p);
        glUniformMatrix4fv(programs_.U(p, "uModel"), 1, GL_FALSE, glm::value_ptr(caster.model));
        if (!caster.bones.empty()) SetBones(programs_, p, caster.bones);
        glBindVertexArray(caster.mesh->vao);
        if (caster.pieces) {
            // A batch with no piece in the light's box is not counted as a draw call.
            if (DrawSeenPieces(*caster.pieces, lightVolume_, counts_, offsets_) == 0) continue;
        } else {
            DrawParts(*caster.mesh, 0, caster.mesh->parts.size());  // depth alone: every part at once
        }
        ++stats_.drawCalls;
    }
}

// Projects the caster's bounding sphere onto the map. For a 1024 texel map over a box of
// half-width 20, perUnit is 0.05 and half is 512, so a sphere of radius 1 at the centre has r =
// 25.6 + 3 = 28.6 and covers texels 483 to 541.
glm::ivec4 ShadowPass::TexelsOf(const Caster& caster) const {
    glm::vec3 center;
    float radius;
    WorldSphere(caster.model, *caster.mesh, center, radius);
    const glm::vec4 clip = lightViewProj_ * glm::vec4(center, 1.0f);
    const float half = 0.5f * static_cast<float>(size_);
    // The light's view is orthographic and square: one scale for both axes and the radius.
    const float perUnit =
        glm::length(glm::vec3(lightViewProj_[0][0], lightViewProj_[1][0], lightViewProj_[2][0]));
    const float x = (clip.x + 1.0f) * half, y = (clip.y + 1.0f) * half, r = radius * perUnit * half + 3.0f;
    // Broken bounds count as covering the whole map, since casting a NaN to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return {0, 0, size_, size_};
    // Clamping collapses a sphere wholly outside the map to an empty rectangle, which CopyStill
    // skips.
    auto texel = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size_))); };
    return {texel(std::floor(x - r)), texel(std::floor(y - r)), texel(std::ceil(x + r)),
            texel(std::ceil(y + r))};
}

// Expects keptMoving_ to hold the new casters already while keptMovingTexels_ still holds the
// rectangles of the last draw. The old ones wipe out shadows left behind, the new ones give the
// moving casters a fresh base.
void ShadowPass::CopyStill(bool whole) {
    std::vector<glm::ivec4> now;
    for (const Caster& caster : keptMoving_) now.push_back(TexelsOf(caster));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map_.fbo);
    if (whole) {
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    } else {
        // Elsewhere the map already holds the still layer.
        for (const std::vector<glm::ivec4>* rects : {&keptMovingTexels_, &now})
            for (const glm::ivec4& t : *rects)
                if (t.z > t.x && t.w > t.y)
                    glBlitFramebuffer(t.x, t.y, t.z, t.w, t.x, t.y, t.z, t.w, GL_DEPTH_BUFFER_BIT,
                                      GL_NEAREST);
    }
    // Recorded after a whole copy too, because the next partial copy must know where moving
    // casters were drawn.
    keptMovingTexels_.swap(now);
}

void ShadowPass::Draw(const std::vector<Item>& items, Camera* reference) {
    // Cleared first, so that each early return below leaves no stale map marked as usable.
    ready_ = false;
    Light* sun = Light::sun();
    if (!map_.fbo || !still_.fbo || !sun || !sun->shadows || !reference) return;
    const glm::vec3 dir = glm::normalize(sun->transform().forward());
    // With a shadowDistance of 40 the radius is 20 and the centre lies 18 units ahead of the
    // camera, so most of the box is spent on what is in front of it.
    const float radius = std::max(sun->shadowDistance, 1.0f) * 0.5f;
    const glm::vec3 camPos = reference->transform().position();
    glm::vec3 center = camPos + reference->transform().forward() * radius * 0.9f;
    // lookAt breaks down when the up vector is parallel to the direction, so a nearly vertical sun
    // takes the z axis instead.
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
    // Snap the centre to whole steps of texels so that shadows do not crawl as the camera moves.
    const float step = 2.0f * radius / static_cast<float>(size_) * kStepTexels;
    // This view sits at the world's origin, so the snapping grid stays put while the camera moves.
    // With radius 20 and 2048 texels a step is 40 / 2048 * 32 = 0.625, and an x of 1.5 snaps to
    // 1.25.
    glm::vec3 ls = glm::vec3(view * glm::vec4(center, 1.0f));
    ls.x = std::floor(ls.x / step) * step;
    ls.y = std::floor(ls.y / step) * step;
    center = glm::vec3(glm::inverse(view) * glm::vec4(ls, 1.0f));
    // The eye stands 80 units back towards the sun and the depth range is 1 to 160, so casters
    // from 79 units before the centre to 80 beyond it fit.
    view = glm::lookAt(center - dir * 80.0f, center, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 160.0f);
    lightViewProj_ = proj * view;

    // The map depends only on the light's frame and on which meshes cast where: when neither
    // changed since it was drawn, the one in the texture is still right.
    stillCasters_.clear();
    movingCasters_.clear();
    lightVolume_ = ViewVolume(lightViewProj_, proj[1][1] * size_ * 0.5f);
    for (const Item& item : items) {
        if (!item.casts || !Visible(lightVolume_, item)) continue;
        // Batches (no renderer of their own) hold the meshes that keep still.
        (item.renderer ? movingCasters_ : stillCasters_)
            .push_back({item.mesh, item.mesh->generation, item.model,
                        item.bones ? *item.bones : std::vector<glm::mat4>{}, item.pieces});
    }
    // kept_ is false until the first draw, when there is nothing to compare with.
    const bool lightKept = kept_ && lightViewProj_ == keptLightViewProj_;
    const bool stillKept = lightKept && stillCasters_ == keptStill_;
    // The lists are compared in order, poses included, so a mere reordering of casters also causes
    // a redraw.
    if (stillKept && movingCasters_ == keptMoving_) {
        ready_ = true;
        return;
    }
    keptLightViewProj_ = lightViewProj_;
    kept_ = true;

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a surface cast, so thin one-sided meshes throw shadows whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on slanted surfaces, so that lit surfaces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    // Uniforms belong to a program, so each of the two needs its own copy of the matrix.
    for (GLuint p : {programs_.depthSkinned, programs_.depth}) {
        glUseProgram(p);
        glUniformMatrix4fv(programs_.U(p, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    }
    if (!stillKept) {
        keptStill_.swap(stillCasters_);
        glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
        glViewport(0, 0, size_, size_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(keptStill_);
    }
    keptMoving_.swap(movingCasters_);
    // The still layer under the moving casters; the nearest depth wins either way, so the map
    // is the one all casters drawn together would make.
    CopyStill(!stillKept);
    // CopyStill leaves different framebuffers bound for reading and drawing. The map is not
    // cleared here, as that would erase the still layer just copied.
    glBindFramebuffer(GL_FRAMEBUFFER, map_.fbo);
    glViewport(0, 0, size_, size_);
    DrawCasters(keptMoving_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ready_ = true;
}

}  // namespace mf
