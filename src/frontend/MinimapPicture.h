#pragma once
// Shows the minimap camera's picture in an interface image, so the map sits where the play
// screen's layout puts it (inside the banner safe area, faded by its canvas group) instead of in
// the renderer's fixed screen corner, which then stays empty.
#include "platform/Component.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"

namespace mf {

class MinimapPicture : public Component {
public:
    Ref<MinimapController> map;

    static void Describe(Schema<MinimapPicture>& s);

    void Start() override { Show(); }
    void LateUpdate() override { Show(); }
    // Hands the map's picture to the image on this object and takes the corner view away.
    void Show();
};

}  // namespace mf
