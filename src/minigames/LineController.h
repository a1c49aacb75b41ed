#pragma once
// The basketball aim line: its line renderer follows a row of points, vertex i at point i.
#include <vector>

#include "platform/Component.h"
#include "platform/render/RenderComponents.h"

namespace mf {

class LineController : public Component {
public:
    Ref<LineRenderer> lr;
    std::vector<Ref<GameObject>> points;

    static void Describe(Schema<LineController>& s);

    void Awake() override;
    void LateUpdate() override;
    // One vertex per point from now on; before the first call the line does nothing.
    void SetUpLine(const std::vector<Ref<GameObject>>& row);
    // Shows or hides the line.
    void SetShown(bool shown);

private:
    bool set_ = false;
};

}  // namespace mf
