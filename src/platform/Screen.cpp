/*
 * Reads the screen size from the current engine, which must exist, and collects coloured
 * rectangles into batches by picture.
 */
#include "platform/Screen.h"

#include "platform/Engine.h"

namespace mf {

int Screen::width() { return Engine::Current()->screen().width; }
int Screen::height() { return Engine::Current()->screen().height; }

// A batch with a clip set is not extended; a new one is started.
void UiDrawList::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, std::shared_ptr<const UiImage> image,
                         glm::vec2 uvMin, glm::vec2 uvMax) {
    // Consecutive rectangles with the same picture share a batch.
    if (batches.empty() || batches.back().image != image || batches.back().clip != glm::vec4(0))
        batches.push_back({std::move(image), {}, {}});
    auto& v = batches.back().vertices;
    const UiVertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    // Two triangles share the diagonal from a to c.
    v.insert(v.end(), {a, b, c, a, c, d});
}

}  // namespace mf
