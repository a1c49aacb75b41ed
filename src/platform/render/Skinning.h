#pragma once
// Skinning on the CPU: what the lit vertex shader does to a skinned mesh's vertices, kept here
// in the same arithmetic so that tests and tools can check a pose without a GPU.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/Mesh.h"

namespace mf {

// The most bones one skinned mesh may have (the vertex shader's palette).
inline constexpr int kMaxBones = 48;

// A point moved by up to four bones of the palette: the weighted sum of each bone's matrix
// applied to it (joint numbers past the palette count as no bone at all).
glm::vec3 SkinPoint(const glm::vec3& point, const glm::vec4& joints, const glm::vec4& weights,
                    const std::vector<glm::mat4>& palette);
// Every vertex of the mesh so moved (the vertices themselves for a mesh without bones).
std::vector<glm::vec3> SkinPositions(const MeshData& mesh, const std::vector<glm::mat4>& palette);

}  // namespace mf
