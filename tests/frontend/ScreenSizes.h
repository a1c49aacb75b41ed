#pragma once
// The windows the front-end layout tests try, from a portrait window at the smallest width to an
// ultra-wide screen, and the checks they share on laid-out rectangles.
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/GameObject.h"
#include "platform/ui/Ui.h"

namespace mf::test {

struct ScreenSize {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr ScreenSize kScreens[] = {{480, 700}, {1280, 720}, {2560, 1080}};

inline constexpr float kLayoutSlack = 1.0f;  // pixels of rounding in the layout

inline void SetScreen(TestWorld& w, ScreenSize screen) {
    w.engine.screen().width = screen.width;
    w.engine.screen().height = screen.height;
}

inline std::string Describe(const std::string& name, const Rect& r) {
    return name + " [" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " - " +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

inline bool Inside(const Rect& r, ScreenSize screen) {
    return r.min.x >= -kLayoutSlack && r.min.y >= -kLayoutSlack && r.max.x <= screen.width + kLayoutSlack &&
           r.max.y <= screen.height + kLayoutSlack;
}

// Whether two rectangles share more than the layout's rounding.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - kLayoutSlack && b.min.x < a.max.x - kLayoutSlack &&
           a.min.y < b.max.y - kLayoutSlack && b.min.y < a.max.y - kLayoutSlack;
}

// The pictures and texts shown below an object (itself too) with the rectangles they got.
inline std::vector<std::pair<std::string, Rect>> ShownRects(GameObject& object) {
    std::vector<std::pair<std::string, Rect>> out;
    std::vector<Graphic*> shown;
    object.GetComponentsInChildren(shown);
    for (Graphic* g : shown) {
        const RectTransform* rect = g->gameObject().GetComponent<RectTransform>();
        if (rect && !rect->ScreenRect().Empty()) out.emplace_back(g->gameObject().name, rect->ScreenRect());
    }
    return out;
}

// The names of what the object shows outside the screen, with the rectangle it got.
inline std::vector<std::string> OutsideTheScreen(GameObject& object, ScreenSize screen) {
    std::vector<std::string> outside;
    for (const auto& [name, r] : ShownRects(object))
        if (!Inside(r, screen)) outside.push_back(Describe(name, r));
    return outside;
}

}  // namespace mf::test
