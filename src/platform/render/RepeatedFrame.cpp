#include "platform/render/RepeatedFrame.h"

#include <cstring>

namespace mf {

bool RepeatedFrame::Repeats(const UiDrawList& list, int width, int height) {
    bool same = valid_ && width == width_ && height == height_ && list.batches.size() == batches_.size();
    bool live = false;  // a picture drawn by a camera: its pixels change without a new version
    std::size_t at = 0;
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        const UiBatch& b = list.batches[i];
        if (b.image && b.image->renderTarget != 0) live = true;
        if (!same) continue;
        const Batch& kept = batches_[i];
        same = kept.image == b.image && kept.version == (b.image ? b.image->version : 0) &&
               std::memcmp(&kept.clip, &b.clip, sizeof b.clip) == 0 &&
               kept.vertexCount == b.vertices.size() && at + b.vertices.size() <= vertices_.size() &&
               (b.vertices.empty() ||
                std::memcmp(&vertices_[at], b.vertices.data(), b.vertices.size() * sizeof(UiVertex)) == 0);
        at += b.vertices.size();
    }
    if (same && !live && at == vertices_.size()) return true;
    // Keep this list for the next frame's comparison.
    batches_.clear();
    vertices_.clear();
    for (const UiBatch& b : list.batches) {
        batches_.push_back({b.image, b.image ? b.image->version : 0, b.clip, b.vertices.size()});
        vertices_.insert(vertices_.end(), b.vertices.begin(), b.vertices.end());
    }
    width_ = width;
    height_ = height;
    valid_ = !live;
    return false;
}

}  // namespace mf
