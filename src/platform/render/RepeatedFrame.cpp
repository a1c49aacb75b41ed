#include "platform/render/RepeatedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

namespace mf {
namespace {

// A change over more than this share of the screen is drawn whole: the saving is gone.
constexpr float kLargestPart = 0.5f;

bool SameVertices(const UiVertex* a, const UiVertex* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(UiVertex)) == 0;
}

}  // namespace

FrameChange RepeatedFrame::Compare(const UiDrawList& list, int width, int height) {
    bool live = false;  // a picture drawn by a camera: its pixels change without a new version
    for (const UiBatch& b : list.batches)
        if (b.image && b.image->renderTarget != 0) live = true;
    bool sameShape =
        valid_ && !live && width == width_ && height == height_ && list.batches.size() == batches_.size();
    for (std::size_t i = 0; sameShape && i < list.batches.size(); ++i) {
        const UiBatch& b = list.batches[i];
        const Batch& kept = batches_[i];
        sameShape =
            std::memcmp(&kept.clip, &b.clip, sizeof b.clip) == 0 && kept.vertexCount == b.vertices.size();
    }
    FrameChange change;
    if (sameShape) {
        // Bounds of every triangle that changed, where it was and where it is now.
        glm::vec2 low(INFINITY), high(-INFINITY);
        std::size_t at = 0;
        for (std::size_t i = 0; i < list.batches.size(); ++i) {
            const UiBatch& b = list.batches[i];
            const std::size_t n = b.vertices.size();
            // Another picture (or the same one redrawn) changes every triangle that shows it.
            const bool newPicture =
                batches_[i].image != b.image || batches_[i].version != (b.image ? b.image->version : 0);
            if (newPicture || !SameVertices(&vertices_[at], b.vertices.data(), n)) {
                for (std::size_t t = 0; t + 3 <= n; t += 3) {
                    if (!newPicture && SameVertices(&vertices_[at + t], &b.vertices[t], 3)) continue;
                    for (std::size_t k = t; k < t + 3; ++k) {
                        low = glm::min(low, glm::min(vertices_[at + k].position, b.vertices[k].position));
                        high = glm::max(high, glm::max(vertices_[at + k].position, b.vertices[k].position));
                    }
                }
            }
            at += n;
        }
        if (!(low.x <= high.x && low.y <= high.y)) {
            change.kind = FrameChange::Same;
        } else if (std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) &&
                   std::isfinite(high.y)) {
            // Whole pixels, one more on each side, inside the frame.
            const float x0 = std::clamp(std::floor(low.x) - 1.0f, 0.0f, static_cast<float>(width));
            const float y0 = std::clamp(std::floor(low.y) - 1.0f, 0.0f, static_cast<float>(height));
            const float x1 = std::clamp(std::ceil(high.x) + 1.0f, 0.0f, static_cast<float>(width));
            const float y1 = std::clamp(std::ceil(high.y) + 1.0f, 0.0f, static_cast<float>(height));
            const float area = (x1 - x0) * (y1 - y0);
            if (area <= 0.0f) {
                change.kind = FrameChange::Same;  // the change lies wholly off screen
            } else if (area <= kLargestPart * static_cast<float>(width) * static_cast<float>(height)) {
                change.kind = FrameChange::Part;
                change.region = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    }
    if (change.kind != FrameChange::Same) Keep(list, width, height, live);
    return change;
}

void RepeatedFrame::Keep(const UiDrawList& list, int width, int height, bool live) {
    batches_.clear();
    vertices_.clear();
    for (const UiBatch& b : list.batches) {
        batches_.push_back({b.image, b.image ? b.image->version : 0, b.clip, b.vertices.size()});
        vertices_.insert(vertices_.end(), b.vertices.begin(), b.vertices.end());
    }
    width_ = width;
    height_ = height;
    valid_ = !live;
}

}  // namespace mf
