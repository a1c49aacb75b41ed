#pragma once
// A panel stretched over the part of the screen no ad banner covers. A canvas keeps its top- and
// bottom-anchored parts (the coin counter, the minimap, the pause button, titles) inside one, so
// a banner at the top or the bottom of the screen never hides them, as a phone's notch is kept
// clear. Each frame the panel takes the strips the ad network reports and sets its anchors to
// the rest of the screen; with no banner up it covers the whole of its canvas.
#include "platform/Component.h"

namespace mf {

class BannerSafeArea : public Component {
public:
    // However tall a reported strip, each edge gives up at most this share of the screen.
    static constexpr float kMostOfAnEdge = 0.25f;

    static void Describe(Schema<BannerSafeArea>&) {}

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // Sets the panel's anchors for the banners on screen now.
    void Fit();
};

}  // namespace mf
