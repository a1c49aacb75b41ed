/*
 * Draws the state of the AdSdk service as interface objects: a panel for each visible banner and
 * one full-screen panel with a label and a close button. Sync reads the service, builds the
 * objects when first needed and then updates, shows or hides them; the close button sends its
 * press back to the service. The references to the objects are checked before use, because other
 * code may destroy them. BannerInsets tells layouts how much of the screen edges banners cover.
 */
#include "platform/ads/AdPanels.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

// Reuses a RectTransform if there is one, so Sync can place the same banner again. Equal anchors
// make size the actual size; anchors (0, 0) to (1, 1) with zero size fill the parent.
RectTransform& Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) rt = &object.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

// A label filling its parent, centred; labels never take presses.
Text& Caption(Engine& engine, GameObject& parent, const char* name, int fontSize, Color color) {
    GameObject& o = engine.CreateObject(name, &parent);
    Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& text = o.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = Text::MiddleCenter;
    text.color = color;
    return text;
}

// Accepts null, and calls SetActive only on a real change, so it can run on every Sync.
void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Pixels per canvas unit of the panels' canvas on this screen.
float PanelScale(const ScreenInfo& screen) {
    const Canvas canvas;  // the panels' canvas keeps the default scaling
    return canvas.ScaleFor({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

}  // namespace

AdPanels::AdPanels(Engine& engine) : engine_(engine) {}

glm::vec2 AdPanels::BannerSize(AdSize size) {
    const glm::vec2 dp = size == AdSize::MediumRectangle ? glm::vec2(300, 250) : glm::vec2(320, 50);
    return dp * kUnitsPerDp;
}

// Works from the service's banners rather than the panels, so the result does not depend on Sync
// having run. The result is in screen pixels.
AdPanels::Insets AdPanels::BannerInsets() const {
    Insets insets;
    const AdSdk* sdk = engine_.FindOwnedService<AdSdk>();
    if (!sdk) return insets;
    const float scale = PanelScale(engine_.screen());
    for (const auto& banner : sdk->Banners()) {
        // Medium rectangles reserve no space. Any position other than Bottom counts towards the
        // top edge.
        if (!banner->loaded() || !banner->visible() || banner->size() != AdSize::Banner) continue;
        const float height = BannerSize(banner->size()).y * scale;
        float& edge = banner->position() == AdPosition::Bottom ? insets.bottom : insets.top;
        // Banners on one edge overlap instead of stacking, so the tallest counts: two at the
        // bottom reserve one banner's height, not two.
        edge = std::max(edge, height);
    }
    return insets;
}

AdPanels::Insets AdPanels::BannerInsetsIn(const Engine* engine) {
    const AdPanels* panels = engine ? engine->FindOwnedService<AdPanels>() : nullptr;
    return panels ? panels->BannerInsets() : Insets{};
}

AdPanels::Insets AdPanels::CurrentBannerInsets() { return BannerInsetsIn(Engine::Current()); }

void AdPanels::Build() {
    if (GameObject* old = canvas_.Get()) engine_.Destroy(*old);  // whatever is left of a damaged set
    GameObject& root = engine_.CreateObject("AdCanvas");
    engine_.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas_ = &root;
    // The old panels were children of the destroyed canvas, so Sync must make new ones.
    banners_.clear();
    // Banners live in a layer of their own below the full-screen ad, which therefore covers them.
    GameObject& layer = engine_.CreateObject("AdBanners", &root);
    Place(layer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bannerLayer_ = &layer;

    GameObject& panel = engine_.CreateObject(kFullScreen, &root);
    Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.AddComponent<Image>().color = {0.06f, 0.07f, 0.1f, 0.97f};  // a raycast target: it blocks
    label_ = &Caption(engine_, panel, "AdLabel", 72, {1, 1, 1, 1});

    GameObject& close = engine_.CreateObject(kCloseButton, &panel);
    // Anchor and pivot share the top right corner; y grows downwards, so (-32, 32) moves the
    // button 32 units in from both edges.
    Place(close, {1, 0}, {1, 0}, {1, 0}, {-32, 32}, {120, 120});
    close.AddComponent<Image>().color = {0.85f, 0.85f, 0.85f, 1};
    Button& button = close.AddComponent<Button>();
    Engine* engine = &engine_;
    // Captures the engine and looks the service up at press time, so a press after the service has
    // gone does nothing.
    button.onClick.AddListener([engine] {
        if (AdSdk* sdk = engine->FindOwnedService<AdSdk>()) sdk->CloseFullScreenAd();
    });
    Caption(engine_, close, "AdCloseMark", 64, {0.1f, 0.1f, 0.1f, 1}).text = "X";
    fullScreen_ = &panel;
    // Starts hidden; Sync shows it once the label has its text.
    panel.SetActive(false);
}

AdPanels::BannerPanel AdPanels::MakeBanner() {
    GameObject& o = engine_.CreateObject("AdBanner", bannerLayer_.Get());
    // Left unplaced, since Sync sets position and size before showing the panel.
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>().color = {0.93f, 0.93f, 0.9f, 1};  // a finger on a banner lands on the ad
    Text& caption = Caption(engine_, o, "AdBannerText", 40, {0.15f, 0.15f, 0.15f, 1});
    return {&o, &caption};
}

void AdPanels::SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void AdPanels::Sync() {
    AdSdk* sdk = engine_.FindOwnedService<AdSdk>();
    // Shared pointers keep the banners alive while the panels are updated.
    std::vector<std::shared_ptr<BannerView>> shown;
    if (sdk)
        for (const auto& banner : sdk->Banners())
            if (banner->loaded() && banner->visible()) shown.push_back(banner);
    const FullScreenAd* ad = sdk ? sdk->Showing() : nullptr;
    const bool fullScreen = ad || (sdk && sdk->ShowingVideo());
    // No objects until the network first has something to show.
    if (!canvas_ && shown.empty() && !fullScreen) return;
    // Something removed our objects (a teardown that spared no survivor): start over.
    if (!canvas_ || canvas_->IsDestroyRequested() || !bannerLayer_ || !fullScreen_ || !label_) Build();

    // Panels are matched to banners by index, not identity, so a panel may serve another banner on
    // the next call; place and text are therefore set again each time. Going from three banners to
    // one reuses panel 0 and hides panels 1 and 2, which stay for later use.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == banners_.size()) banners_.push_back(MakeBanner());
        if (!banners_[i].object || !banners_[i].caption) banners_[i] = MakeBanner();
        const BannerView& banner = *shown[i];
        const glm::vec2 corner = banner.position() == AdPosition::TopRight ? glm::vec2(1, 0)
                                 : banner.position() == AdPosition::Bottom ? glm::vec2(0.5f, 1)
                                                                           : glm::vec2(0.5f, 0);
        GameObject& o = *banners_[i].object.Get();
        // One point serves as both anchors and pivot, so the panel lies flush against that edge or
        // corner without an offset.
        Place(o, corner, corner, corner, {0, 0}, BannerSize(banner.size()));
        SetText(banners_[i].caption.Get(),
                banner.size() == AdSize::MediumRectangle ? "Test ad 300x250" : "Test banner 320x50");
        Show(&o, true);
    }
    for (std::size_t i = shown.size(); i < banners_.size(); ++i) Show(banners_[i].object.Get(), false);

    if (fullScreen) {
        // A video without a FullScreenAd counts as not rewarded and gets the plain text. When
        // rewarded is true, ad came from sdk, so sdk is not null below.
        const bool rewarded = ad && ad->rewarded();
        SetText(label_.Get(), !rewarded ? kTestAdText : sdk->RewardEarned() ? kRewardText : kWatchingText);
    }
    Show(fullScreen_.Get(), fullScreen);
}

// May still hold the last ad's text while the panel is hidden.
std::string AdPanels::Label() const {
    const Text* text = label_.Get();
    return text ? text->text : "";
}

// Leaves out panels that are hidden for reuse or already destroyed; the rest keep the order of the
// banners they show.
std::vector<GameObject*> AdPanels::BannerPanels() const {
    std::vector<GameObject*> out;
    for (const BannerPanel& b : banners_)
        if (GameObject* o = b.object.Get(); o && o->activeSelf()) out.push_back(o);
    return out;
}

}  // namespace mf
