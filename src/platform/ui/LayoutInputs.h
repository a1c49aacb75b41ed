#pragma once
// What the last interface layout was made from: the engine's object tree (by its hierarchy
// version), the screen's size, and for each kind of component the walk read, a list of those
// components with the values it read. The layout is up to date while none of them changed, so a
// frame in which nothing moved lays nothing out.
//
// The component pointers are read only while the hierarchy version is unchanged: a component
// cannot be destroyed without the version moving first.
#include <cstdint>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

namespace mf {

class Canvas;
class CanvasGroup;
class Engine;
class RectTransform;
class RowLayout;
class Scrollbar;
class ScrollRect;

struct RectInputs {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
    static RectInputs Of(const RectTransform& rt);
    bool operator==(const RectInputs&) const = default;
};

struct CanvasInputs {
    int sortingOrder;
    bool scaleWithScreen, overrideSorting;
    glm::vec2 referenceResolution;
    float matchWidthOrHeight, scaleFactor;
    static CanvasInputs Of(const Canvas& canvas);
    bool operator==(const CanvasInputs&) const = default;
};

struct GroupInputs {
    float alpha;
    bool blocksRaycasts, ignoreParentGroups;
    static GroupInputs Of(const CanvasGroup& group);
    bool operator==(const GroupInputs&) const = default;
};

struct RowInputs {
    float spacing, padding;
    bool fitWidth;
    static RowInputs Of(const RowLayout& row);
    bool operator==(const RowInputs&) const = default;
};

struct ScrollbarInputs {
    int direction;
    float size, value;
    const RectTransform* handle;
    static ScrollbarInputs Of(const Scrollbar& bar);
    bool operator==(const ScrollbarInputs&) const = default;
};

struct ScrollInputs {
    const RectTransform* content;
    const Scrollbar* horizontalBar;
    const Scrollbar* verticalBar;
    bool horizontal, vertical;
    glm::vec2 normalizedPosition;
    static ScrollInputs Of(const ScrollRect& scroll);
    bool operator==(const ScrollInputs&) const = default;
};

// One kind of component the walk read, with the values it read of each.
template <class C, class Inputs>
class WatchList {
public:
    void Add(C& component) { items_.push_back({&component, {}}); }
    // Takes the values as the layout left them (it writes some itself: a row's width, a
    // scroll bar's handle).
    void Seal() {
        for (auto& [component, inputs] : items_) inputs = Inputs::Of(*component);
    }
    bool Changed() const {
        for (const auto& [component, inputs] : items_)
            if (!(Inputs::Of(*component) == inputs)) return true;
        return false;
    }
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::pair<C*, Inputs>> items_;
};

class LayoutInputs {
public:
    WatchList<RectTransform, RectInputs> rects;
    WatchList<Canvas, CanvasInputs> canvases;
    WatchList<CanvasGroup, GroupInputs> groups;
    WatchList<RowLayout, RowInputs> rows;
    WatchList<Scrollbar, ScrollbarInputs> scrollbars;
    WatchList<ScrollRect, ScrollInputs> scrolls;

    // Forgets everything: the next check answers "changed".
    void Clear();
    // After a layout of engine's tree: remembers what it was made from.
    void Seal(Engine& engine);
    // Whether anything the last layout read differs now (true before the first layout).
    bool Changed(Engine& engine) const;

private:
    bool sealed_ = false;
    uint64_t hierarchy_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace mf
