/*
 * Records the values a layout was made from and tells later whether one differs. The Of functions
 * copy a component's fields into plain values, Seal closes the lists and notes the tree's version
 * and the screen size, and Changed compares all of it with the present. After Clear, Changed
 * answers true until the next Seal.
 */
#include "platform/ui/LayoutInputs.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace mf {

// Only the scale's x and y are kept, so a change of z alone goes unnoticed.
RectInputs RectInputs::Of(const RectTransform& rt) {
    const glm::vec3 s = rt.transform().localScale();
    return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, {s.x, s.y}};
}

CanvasInputs CanvasInputs::Of(const Canvas& c) {
    return {c.sortingOrder,        c.scaleWithScreen,    c.overrideSorting,
            c.referenceResolution, c.matchWidthOrHeight, c.scaleFactor};
}

GroupInputs GroupInputs::Of(const CanvasGroup& g) {
    return {g.alpha, g.blocksRaycasts, g.ignoreParentGroups};
}

RowInputs RowInputs::Of(const RowLayout& r) { return {r.spacing, r.padding, r.fitWidth}; }

ScrollbarInputs ScrollbarInputs::Of(const Scrollbar& b) {
    return {b.direction, b.size, b.value(), b.handleRect.Get()};
}

// References are kept as the objects they point to; the fields of those objects are not read here.
ScrollInputs ScrollInputs::Of(const ScrollRect& s) {
    return {s.content.Get(), s.horizontalScrollbar.Get(), s.verticalScrollbar.Get(), s.horizontal,
            s.vertical,      s.normalizedPosition};
}

void LayoutInputs::Clear() {
    rects.Clear();
    canvases.Clear();
    groups.Clear();
    rows.Clear();
    scrollbars.Clear();
    scrolls.Clear();
    sealed_ = false;
}

void LayoutInputs::Seal(Engine& engine) {
    rects.Seal();
    canvases.Seal();
    groups.Seal();
    rows.Seal();
    scrollbars.Seal();
    scrolls.Seal();
    hierarchy_ = engine.HierarchyVersion();
    screenWidth_ = engine.screen().width;
    screenHeight_ = engine.screen().height;
    sealed_ = true;
}

bool LayoutInputs::Changed(Engine& engine) const {
    // The tree and the screen first: the lists may only be read while the tree is unchanged.
    if (!sealed_ || hierarchy_ != engine.HierarchyVersion() || screenWidth_ != engine.screen().width ||
        screenHeight_ != engine.screen().height)
        return true;
    // Stops at the first list that reports a change.
    return rects.Changed() || canvases.Changed() || groups.Changed() || rows.Changed() ||
           scrollbars.Changed() || scrolls.Changed();
}

}  // namespace mf
