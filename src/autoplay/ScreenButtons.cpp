/*
 * Takes a snapshot of what can be pressed by walking the active objects of every root and asking
 * the interface system what a press at each one's middle would hit. The lookups then search that
 * list in tree order, so the first match wins. Their pointers lead into the list and last no
 * longer than the snapshot.
 */
#include "autoplay/ScreenButtons.h"

#include "platform/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {

// The pressable part of an object and its kind; nullptr when it has none that takes presses.
Component* Pressable(GameObject& o, ScreenButton::Kind& kind) {
    // Button comes first when an object has several parts; one that is not interactable falls
    // through to the next kinds.
    if (auto* b = o.GetComponent<Button>(); b && b->IsInteractable()) {
        kind = ScreenButton::Kind::Button;
        return b;
    }
    if (auto* t = o.GetComponent<EventTrigger>(); t && t->isActiveAndEnabled()) {
        kind = ScreenButton::Kind::HoldPad;
        return t;
    }
    if (auto* t = o.GetComponent<TouchButton>(); t && t->isActiveAndEnabled()) {
        kind = ScreenButton::Kind::TouchButton;
        return t;
    }
    return nullptr;
}

template <class Visit>
void EachActive(GameObject& o, const Visit& visit) {
    // An inactive parent ends the walk here, so its children are not visited.
    if (!o.activeInHierarchy() || o.IsDestroyRequested()) return;
    visit(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) EachActive(o.Child(i), visit);
}

}  // namespace

ScreenButtons ScreenButtons::Read(Engine& engine, UiSystem& ui) {
    ScreenButtons read;
    // The rectangles read below come from this layout.
    ui.Layout();
    for (const auto& root : engine.Roots()) {
        EachActive(*root, [&](GameObject& o) {
            ScreenButton::Kind kind{};
            Component* c = Pressable(o, kind);
            const RectTransform* rt = c ? o.GetComponent<RectTransform>() : nullptr;
            if (!rt || rt->ScreenRect().Empty()) return;
            const glm::vec2 at = rt->ScreenRect().center();
            // Compares components, not objects: a middle covered by something else, or answered by
            // another part, is left out.
            if (ui.PressTargetAt(at) != c) return;
            read.buttons_.push_back({o.name, kind, at, Ref<Component>(c)});
        });
    }
    return read;
}

const ScreenButton* ScreenButtons::Named(std::string_view name) const {
    for (const ScreenButton& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

const ScreenButton* ScreenButtons::Starting(std::string_view prefix) const {
    // A name shorter than the prefix gives a shorter piece and does not match.
    for (const ScreenButton& b : buttons_)
        if (std::string_view(b.name).substr(0, prefix.size()) == prefix) return &b;
    return nullptr;
}

const Component* ScreenButtons::FindShown(Engine& engine, std::string_view name) {
    // Skips the rectangle and the press test that Read makes.
    GameObject* o = engine.Find(name);
    ScreenButton::Kind kind{};
    return o ? Pressable(*o, kind) : nullptr;
}

}  // namespace mf
