#pragma once
// Tells a frame that would come out exactly as the one before it. A screen of interface alone
// (the menus: no camera, no overlay) is often still for seconds at a time; software rendering
// pays for every pixel of every layer, so such a frame is neither drawn nor shown again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/UiDrawList.h"

namespace mf {

class RepeatedFrame {
public:
    // True when list, at this frame size, draws what the last list given here drew: the same
    // triangles, pictures (and their versions) and clips. Remembers list for the next call.
    // A list showing a render target's picture never repeats: that picture changes unseen.
    bool Repeats(const UiDrawList& list, int width, int height);
    // The next call answers false (something outside the list changed what is drawn).
    void Forget() { valid_ = false; }

private:
    struct Batch {
        // Held, so that no new picture can take a freed one's address and pass for it.
        std::shared_ptr<const UiImage> image;
        uint64_t version = 0;
        glm::vec4 clip{0};
        std::size_t vertexCount = 0;
    };
    std::vector<Batch> batches_;
    std::vector<UiVertex> vertices_;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;
};

}  // namespace mf
