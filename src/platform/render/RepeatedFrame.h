#pragma once
// Tells how a frame of interface alone differs from the one before it. A menu is often still, or
// moves one small thing (a pulsing card); software rendering pays for every pixel of every layer,
// so a still frame is neither drawn nor shown again, and a frame that changed in one place is
// drawn again only there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/UiDrawList.h"

namespace mf {

struct FrameChange {
    enum Kind { Same, Part, Whole } kind = Whole;
    glm::vec4 region{0};  // for Part: x, y, width, height in whole pixels from the top left
};

class RepeatedFrame {
public:
    // How list, at this frame size, differs from the last list given here: Same when it draws
    // the same triangles, pictures (and their versions) and clips; Part when only some
    // triangles moved, changed colour or show another picture, with the pixels they cover
    // before and after; Whole otherwise (batches or clips changed, or most of the screen). Remembers list for
    // the next call. A list showing a render target's picture is always Whole: that picture changes unseen.
    FrameChange Compare(const UiDrawList& list, int width, int height);
    bool Repeats(const UiDrawList& list, int width, int height) {
        return Compare(list, width, height).kind == FrameChange::Same;
    }
    // The next call answers Whole (something outside the list changed what is drawn).
    void Forget() { valid_ = false; }

private:
    struct Batch {
        // Held, so that no new picture can take a freed one's address and pass for it.
        std::shared_ptr<const UiImage> image;
        uint64_t version = 0;
        glm::vec4 clip{0};
        std::size_t vertexCount = 0;
    };
    void Keep(const UiDrawList& list, int width, int height, bool live);
    std::vector<Batch> batches_;
    std::vector<UiVertex> vertices_;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;
};

}  // namespace mf
