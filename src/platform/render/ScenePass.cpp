/*
 * Draws the meshes and the sky of one camera with the lit programs. For each camera SetLitFrame
 * comes first, then DrawOpaque, an optional DrawSky and DrawTransparent: DrawOpaque culls the
 * items and leaves behind the view and the see-through list that the last step uses. The program
 * in use and the depth offset are remembered to save GL calls, so code that changes either must
 * keep those records true.
 */
#include "platform/render/ScenePass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/ShadowPass.h"

namespace mf {

ScenePass::~ScenePass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Needs a current GL context. The core profile refuses to draw without a vertex array bound, even
// when no vertex data is read.
void ScenePass::Init() { glGenVertexArrays(1, &emptyVao_); }

void ScenePass::DrawSky(const glm::mat4& viewProj, const Environment* env) {
    // Stands in when the scene has no environment, so a sky camera still gets colours.
    const Environment defaults;
    const Environment& e = env ? *env : defaults;
    // The offset of the last opaque item may still be on and would shift the sky's depth.
    SetSizeClass(0);
    const GLuint sky = programs_.sky;
    glUseProgram(sky);
    const glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(programs_.U(sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(programs_.U(sky, "uTop"), 1, glm::value_ptr(e.skyTop));
    glUniform3fv(programs_.U(sky, "uHorizon"), 1, glm::value_ptr(e.skyHorizon));
    // Mixes 55 percent horizon with 45 percent ambient ground: a channel at 1.0 and 0.0 gives
    // 0.55.
    const glm::vec3 ground = glm::mix(e.skyHorizon, e.ambientGround, 0.45f);
    glUniform3fv(programs_.U(sky, "uGround"), 1, glm::value_ptr(ground));
    // At the far plane: it shows only where nothing opaque was drawn, so those pixels are shaded
    // once; see-through meshes blend over it afterwards.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The triangle must show whichever way it winds, so culling is switched off and then put back
    // as the caller had it.
    GLboolean culling = GL_FALSE;
    glGetBooleanv(GL_CULL_FACE, &culling);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // No vertex buffer is attached, so the shader has to make the three corners from the vertex
    // number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    if (culling) glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // Tells DrawItem that the program has changed. Otherwise it would take the lit one for still
    // active and set its uniforms on the sky program.
    inUse_ = sky;
}

void ScenePass::SetLitFrame(const glm::mat4& viewProj, const glm::vec3& camPos, const Environment* env,
                            bool fogOn, const ShadowPass* shadow) {
    // Uniforms belong to one program, so the same values are set on all three. The plain lit
    // program comes last and is therefore the one left in use, as inUse_ records after the loop.
    for (GLuint p : {programs_.litSkinned, programs_.litWorld, programs_.lit}) {
        glUseProgram(p);
        Light* sun = Light::sun();
        // Points towards the sun, against the direction its light travels. Without a sun the
        // colour is black, and the direction up is just a valid unit vector.
        const glm::vec3 sunDir = sun ? -glm::normalize(sun->transform().forward()) : glm::vec3(0, 1, 0);
        const glm::vec3 sunColor = sun ? sun->color * sun->intensity : glm::vec3(0);
        const Environment defaults;
        const Environment& e = env ? *env : defaults;
        const glm::mat4 lightViewProj = shadow ? shadow->lightViewProj() : glm::mat4(1.0f);
        glUniformMatrix4fv(programs_.U(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(programs_.U(p, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform3fv(programs_.U(p, "uSunDir"), 1, glm::value_ptr(sunDir));
        glUniform3fv(programs_.U(p, "uSunColor"), 1, glm::value_ptr(sunColor));
        const glm::vec3 sky = e.ambientSky * e.ambientIntensity,
                        ground = e.ambientGround * e.ambientIntensity;
        glUniform3fv(programs_.U(p, "uAmbSky"), 1, glm::value_ptr(sky));
        glUniform3fv(programs_.U(p, "uAmbGround"), 1, glm::value_ptr(ground));
        glUniform3fv(programs_.U(p, "uFogColor"), 1, glm::value_ptr(e.fogColor));
        // The third number switches fog on or off, so the shader needs no separate flag.
        glUniform3f(programs_.U(p, "uFog"), e.fogStart, e.fogEnd, (e.fog && fogOn) ? 1.0f : 0.0f);
        glUniform3fv(programs_.U(p, "uCamPos"), 1, glm::value_ptr(camPos));
        // The map is sampled only if it is ready and the sun itself wants shadows; otherwise unit
        // 1 is left without a texture.
        const bool shadowsOn = shadow && shadow->ready() && sun && sun->shadows;
        glUniform1i(programs_.U(p, "uShadows"), shadowsOn ? 1 : 0);
        // The width of one shadow map pixel in texture coordinates, 1/1024 for a map of 1024. The
        // lower limit of 1 avoids a division by zero.
        const int size = shadow ? std::max(shadow->size(), 1) : 1;
        glUniform2f(programs_.U(p, "uShadowTexel"), 1.0f / size, 1.0f / size);
        glUniform1i(programs_.U(p, "uTex"), 0);
        glUniform1i(programs_.U(p, "uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadow->texture() : 0);
        // DrawItem binds textures without choosing a unit, so unit 0 has to be the active one from
        // here on.
        glActiveTexture(GL_TEXTURE0);
    }
    inUse_ = programs_.lit;
    // Matches no real class, so the next SetSizeClass sets the GL state whatever other passes have
    // done to it.
    sizeClass_ = -1;
}

// Skips the GL calls when the class is unchanged, which holds only while nothing else touches the
// polygon offset between SetLitFrame and the end of the pass.
void ScenePass::SetSizeClass(int sizeClass) {
    if (sizeClass == sizeClass_) return;
    sizeClass_ = sizeClass;
    if (sizeClass <= 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset grows evenly with the class: class 4 is moved four times as far as class 1, so of
    // two surfaces in one plane the smaller wins the depth test.
    glPolygonOffset(kSlopePerClass * static_cast<float>(sizeClass),
                    kUnitsPerClass * static_cast<float>(sizeClass));
}

// Called once per pass for an item, and each part belongs to exactly one of them: alpha 0.999 and
// above is opaque, anything below is see-through.
void ScenePass::DrawItem(const Item& item, bool transparentPass) {
    // A batch (no renderer of its own) draws at the identity, with no matrices to apply.
    const GLuint p = item.bones ? programs_.litSkinned : item.renderer ? programs_.lit : programs_.litWorld;
    if (p != inUse_) glUseProgram(inUse_ = p);
    SetSizeClass(item.sizeClass);
    if (item.bones) SetBones(programs_, p, *item.bones);
    bool placed = false;  // the item's matrices are set once, before its first part drawn
    for (std::size_t i = 0; i < item.mesh->parts.size(); ++i) {
        const Material& m = PartMaterial(*item.materials, i);
        const bool transparent = m.color.a < 0.999f;
        if (transparent != transparentPass) continue;
        if (!placed) {
            glUniformMatrix4fv(programs_.U(p, "uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
            // Under uneven scaling normals need the inverse transpose to stay upright on the
            // surface: a stretch by 2 along x scales their x by 0.5.
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(programs_.U(p, "uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
            placed = true;
        }
        glUniform4fv(programs_.U(p, "uColor"), 1, glm::value_ptr(m.color));
        glUniform3fv(programs_.U(p, "uEmission"), 1, glm::value_ptr(m.emission));
        glUniform1i(programs_.U(p, "uUnlit"), m.unlit ? 1 : 0);
        glUniform2fv(programs_.U(p, "uTiling"), 1, glm::value_ptr(m.tiling));
        const bool textured = !m.texture.empty();
        glUniform1i(programs_.U(p, "uUseTex"), textured ? 1 : 0);
        // An untextured part binds the white texture, so the texture of the part before it does
        // not stay bound.
        glBindTexture(GL_TEXTURE_2D, textured ? assets_.TextureNamed(m.texture) : assets_.whiteTexture());
        glBindVertexArray(item.mesh->vao);
        // A batch is one part; it draws only the members this view sees.
        const int triangles = item.pieces ? DrawSeenPieces(*item.pieces, view_, counts_, offsets_)
                                          : item.mesh->parts[i].second / 3;
        if (!item.pieces) DrawParts(*item.mesh, i, 1);
        // A batch with no member in view issues no GL call, so it is not counted as one.
        if (triangles > 0) ++stats_.drawCalls;
        stats_.triangles += triangles;
    }
}

void ScenePass::DrawOpaque(std::vector<Item>& items, const glm::mat4& viewProj, const glm::vec3& camPos,
                           float pixelScale) {
    transparent_.clear();
    opaque_.clear();
    // Kept in the object because DrawItem culls a batch's pieces with it, in the see-through pass
    // too.
    view_ = ViewVolume(viewProj, pixelScale);
    for (Item& item : items) {
        if (!Visible(view_, item)) continue;
        stats_.renderers += item.renderers;
        const glm::vec3 center = glm::vec3(item.model * glm::vec4(item.mesh->center, 1.0f));
        // Every visible item is listed here, even one that is see-through throughout; DrawItem
        // then finds no part to draw for it. The pointers into items mean that the list must not
        // change until DrawTransparent is done.
        opaque_.push_back({glm::length(center - camPos), &item});
        bool anyTransparent = false;
        for (const Material& m : *item.materials) anyTransparent |= m.color.a < 0.999f;
        if (anyTransparent) {
            // Measured to the model's origin, while the opaque order uses the centre of the mesh's
            // bounds.
            item.distance = glm::length(glm::vec3(item.model[3]) - camPos);
            transparent_.push_back(&item);
        }
    }
    // Nearest first, so that what lies behind fails the depth test instead of being shaded.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, item] : opaque_) DrawItem(*item, false);
}

void ScenePass::DrawTransparent() {
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth but write none, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    if (!transparent_.empty()) {
        // Farthest first, since blending has to lay nearer surfaces over those behind them.
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const Item* a, const Item* b) { return a->distance > b->distance; });
        for (Item* item : transparent_) DrawItem(*item, true);
    }
    // Takes the depth offset off again, so that whatever is drawn after the meshes is not shifted
    // by the last item's class.
    SetSizeClass(0);
}

}  // namespace mf
