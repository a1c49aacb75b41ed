#include "frontend/MinimapPicture.h"

#include "platform/GameObject.h"

namespace mf {

void MinimapPicture::Describe(Schema<MinimapPicture>& s) {
    s.Field("map", &MinimapPicture::map).Required(&MinimapPicture::map);
}

void MinimapPicture::Show() {
    MinimapController* controller = map.Get();
    Image* image = gameObject().GetComponent<Image>();
    if (!controller || !image) return;
    controller->showOnScreen = false;
    std::shared_ptr<const UiImage> picture = controller->picture();
    // The toolkit only reads the picture; the renderer fills it from the map's camera.
    if (picture && image->picture.image != picture)
        image->picture.image = std::const_pointer_cast<UiImage>(std::move(picture));
}

}  // namespace mf
