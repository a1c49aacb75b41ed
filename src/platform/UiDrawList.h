#pragma once
// Triangles the interface toolkit hands to the renderer each frame, drawn over the 3D view in
// order. Positions are in screen pixels, (0, 0) at the top left.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace mf {

// A picture kept on the CPU side (loaded images, rendered text, render targets read back). The
// renderer uploads it again whenever version changes.
struct UiImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    uint64_t version = 0;
    // Set instead of rgba for pictures the renderer draws itself (the minimap's camera target).
    uint32_t renderTarget = 0;
};

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles sharing one picture (none: flat colour) and one clip rectangle.
struct UiBatch {
    std::shared_ptr<const UiImage> image;
    std::vector<UiVertex> vertices;  // three per triangle
    glm::vec4 clip{0, 0, 0, 0};      // x, y, width, height in pixels; zero size: no clipping
};

struct UiDrawList {
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
    // Adds a rectangle; uv spans the whole picture unless given.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, std::shared_ptr<const UiImage> image = nullptr,
                 glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
};

}  // namespace mf
