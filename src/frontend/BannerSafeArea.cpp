/*
 * Keeps a panel's anchors clear of the banner strips, recomputed on enabling and after each
 * frame's updates.
 */
#include "frontend/BannerSafeArea.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ads/AdPanels.h"
#include "platform/ui/Ui.h"

namespace mf {

void BannerSafeArea::Fit() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    Engine* engine = gameObject().OwnerEngine();
    if (!rect || !engine) return;
    const float height = static_cast<float>(engine->screen().height);
    const AdPanels::Insets insets = AdPanels::BannerInsetsIn(engine);
    // On a screen 1000 pixels high a strip of 90 gives 0.09 and one of 400 is held at 0.25; a
    // height of 0 gives 0 instead of dividing.
    const auto share = [height](float pixels) {
        return height > 0 ? std::clamp(pixels / height, 0.0f, kMostOfAnEdge) : 0.0f;
    };
    // Anchors run from the top edge (0) down to the bottom edge (1).
    rect->anchorMin = {0.0f, share(insets.top)};
    rect->anchorMax = {1.0f, 1.0f - share(insets.bottom)};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

}  // namespace mf
