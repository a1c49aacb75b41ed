/*
 * Copies the positions of a row of objects into a line renderer's vertices on each LateUpdate,
 * once SetUpLine has supplied the row.
 */
#include "minigames/LineController.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace mf {

void LineController::Describe(Schema<LineController>& s) {
    s.Field("lr", &LineController::lr).Field("points", &LineController::points);
}

void LineController::Awake() { lr = gameObject().GetComponent<LineRenderer>(); }

void LineController::SetUpLine(const std::vector<Ref<GameObject>>& row) {
    points = row;
    set_ = true;
    if (LineRenderer* line = lr.Get()) line->SetPositionCount(static_cast<int>(points.size()));
}

void LineController::SetShown(bool shown) {
    if (LineRenderer* line = lr.Get()) line->SetEnabled(shown);
}

// An empty reference is skipped without closing the gap: if only point 1 is missing, vertices 0
// and 2 still move and vertex 1 keeps its last position.
void LineController::LateUpdate() {
    LineRenderer* line = lr.Get();
    if (!set_ || !line) return;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (GameObject* point = points[i].Get())
            line->SetPosition(static_cast<int>(i), point->transform().position());
}

}  // namespace mf
