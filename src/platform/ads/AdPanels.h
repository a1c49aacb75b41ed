#pragma once
// What the local ad network puts on screen, drawn with the interface toolkit like any other
// panel: banners where the SDK shows them and the full-screen ad with its close button. The
// panels sit on a canvas of their own above every game canvas, are kept in step with the SDK
// each frame and survive scene loads. The close button is pressed like any button (a finger, the
// mouse, or a timeline's {"tap": "AdCloseButton"}), and the full-screen panel takes every press
// meant for what lies under it.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/EngineService.h"
#include "platform/Handle.h"
#include "platform/ads/AdSdk.h"

namespace mf {

class Engine;
class GameObject;
class Text;

class AdPanels : public EngineService {
public:
    static constexpr int kSortingOrder = 30000;  // above every canvas of the game
    static constexpr const char* kCloseButton = "AdCloseButton";
    static constexpr const char* kFullScreen = "AdFullScreen";
    static constexpr const char* kTestAdText = "Test ad";
    static constexpr const char* kWatchingText = "Rewarded video \u2014 keep watching\u2026";
    static constexpr const char* kRewardText = "Reward earned";
    // A landscape phone is about 360 dp high; our canvas is 1080 units high.
    static constexpr float kUnitsPerDp = 3.0f;

    explicit AdPanels(Engine& engine);

    // Canvas units of a banner of that size (320x50 dp, or the 300x250 dp medium rectangle).
    static glm::vec2 BannerSize(AdSize size);

    // How far the strip banners on screen reach in from the screen's top and bottom edges, in
    // pixels: the part of the screen the interface keeps clear, as it keeps clear of a phone's
    // notch. The medium rectangle is a box over the loading screen, not a strip, and is left out.
    struct Insets {
        float top = 0, bottom = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };
    Insets BannerInsets() const;
    // The same for an engine's network (none without an engine or a network).
    static Insets BannerInsetsIn(const Engine* engine);
    static Insets CurrentBannerInsets();  // for the running engine

    // Puts the panels in line with the SDK now. Runs before LateUpdate and again before the
    // interface lays out, so an ad shown anywhere in the frame is drawn in that frame.
    void Sync();
    void Animate(float) override { Sync(); }
    void PrepareDraw() override { Sync(); }

    // For tests and tools: the panels' own objects (nullptr before anything was shown).
    GameObject* CanvasObject() const { return canvas_.Get(); }
    GameObject* FullScreenPanel() const { return fullScreen_.Get(); }
    std::string Label() const;
    // The banner panels on screen, in the SDK's order of banners.
    std::vector<GameObject*> BannerPanels() const;

private:
    struct BannerPanel {
        Ref<GameObject> object;
        Ref<Text> caption;
    };
    void Build();
    BannerPanel MakeBanner();
    static void SetText(Text* text, const std::string& value);

    Engine& engine_;
    Ref<GameObject> canvas_;
    Ref<GameObject> bannerLayer_;
    Ref<GameObject> fullScreen_;
    Ref<Text> label_;
    std::vector<BannerPanel> banners_;
};

}  // namespace mf
