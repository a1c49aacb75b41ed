/*
 * Lays out the interface, routes pointers and keys to it and turns it into triangles for the
 * engine's draw list. Layout walks the object tree into layers of graphics and lists of buttons
 * and key bindings, and does so again when its recorded inputs change. Hit testing reads those
 * layers front to back, drawing back to front, so what is seen on top is also what gets pressed.
 * SampleInput feeds timed releases, named presses, pointer events and keys through the same
 * pointer methods. PrepareDraw lays out once more, colours the buttons and then draws.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiParts.h"

namespace mf {
namespace {
// Marks a walk that has not entered a canvas yet; the largest size_t cannot be a real index into
// layers_.
constexpr std::size_t kNoLayer = static_cast<std::size_t>(-1);
constexpr int kScriptPointers = 99;

// A clip is x, y, width, height, and no width and height means no clipping. The far edges are
// excluded, so a point on the border of two touching clips lies in one of them.
bool InClip(const glm::vec4& clip, glm::vec2 p) {
    if (clip.z <= 0 && clip.w <= 0) return true;
    return p.x >= clip.x && p.x < clip.x + clip.z && p.y >= clip.y && p.y < clip.y + clip.w;
}

// Narrows a clip by a rectangle: clip (0, 0, 100, 50) with a rectangle from (60, 20) to (200, 80)
// gives (60, 20, 40, 30).
glm::vec4 Intersect(const glm::vec4& clip, const Rect& r) {
    Rect c = clip.z <= 0 && clip.w <= 0 ? r : Rect{{clip.x, clip.y}, {clip.x + clip.z, clip.y + clip.w}};
    c.min = glm::max(c.min, r.min);
    c.max = glm::min(c.max, r.max);
    // A clip with no area hides everything; keep it one pixel off-screen rather than "no clip".
    if (c.Empty()) return {-2, -2, 1, 1};
    return {c.min.x, c.min.y, c.width(), c.height()};
}

// Lays a row out in canvas units: the width the row needs for its active children.
float RowWidth(const GameObject& row, const RowLayout& layout) {
    float width = layout.padding * 2.0f;
    int count = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        const GameObject& child = row.Child(i);
        // Hidden children take no room, which matches the way Visit lines the row up.
        if (!child.activeSelf()) continue;
        const RectTransform* rt = UiParts::Of(child).rect;
        if (!rt) continue;
        width += rt->sizeDelta.x;
        ++count;
    }
    // Spacing goes between children, not around them: three of width 50 with padding 10 and
    // spacing 5 need 20 + 150 + 10 = 180.
    if (count > 1) width += layout.spacing * static_cast<float>(count - 1);
    return width;
}

Rect ScreenRect(const ScreenInfo& screen) {
    return Rect{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
}

// row: the object's enabled row layout, if any.
void FitRow(RectTransform& rt, const RowLayout* row) {
    // Only a row of fixed width (anchors not stretching it) can grow to fit.
    if (row && row->fitWidth && rt.anchorMin.x == rt.anchorMax.x)
        rt.sizeDelta.x = RowWidth(rt.gameObject(), *row);
}
}  // namespace

// The input may be null; pointer methods and timed releases still work then, while events, keys
// and gating are left out.
UiSystem::UiSystem(Engine& engine, InputState* input)
    : engine_(engine), input_(input), text_(std::make_unique<TextRenderer>()) {}

UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------
void UiSystem::Layout() {
    // Cheap when nothing changed, which is why the methods below call it freely before they test a
    // position.
    if (!inputs_.Changed(engine_)) return;
    ++layoutCount_;
    inputs_.Clear();
    tinted_.clear();  // the walk starts every graphic untinted
    layers_.clear();
    buttons_.clear();
    keyBindings_.clear();
    const Rect full = ScreenRect(engine_.screen());
    for (const auto& root : engine_.Roots())
        Visit(*root, full, Walk{1.0f, glm::vec4(0), 1.0f, true, kNoLayer}, nullptr);
    // Equal orders keep the order of the walk, so the canvas met later ends up in front. Sorting
    // has to wait until the walk is over, because the walk refers to layers by index.
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Comes last, after the walk has added its inputs and made its own writes to sizes, anchors
    // and scroll offsets.
    inputs_.Seal(engine_);
}

// The walk state is passed by value: a change of opacity, clip or layer reaches the children but
// not the siblings. The forced rectangle, if given, is the place a parent's row has chosen for
// this object.
void UiSystem::Visit(GameObject& object, const Rect& parentRect, Walk walk, const Rect* forced) {
    if (!object.activeInHierarchy()) return;
    const UiParts parts = UiParts::Of(object);
    RectTransform* rt = parts.rect;
    Canvas* canvas = parts.canvas;
    Rect rect = parentRect;
    if (canvas) inputs_.canvases.Add(*canvas);
    // A nested canvas that does not override sorting opens no layer; it is laid out below like an
    // ordinary object and stays in its parent's layer.
    if (canvas && (walk.layer == kNoLayer || canvas->overrideSorting)) {
        if (walk.layer == kNoLayer) {
            // A root canvas covers the screen whatever its own rectangle says.
            rect = ScreenRect(engine_.screen());
            walk = Walk{canvas->ScaleFor(rect.size()), glm::vec4(0), 1.0f, true, kNoLayer};
        } else if (rt) {
            // A nested sorting canvas gets its own layer but keeps the scale, opacity and clip of
            // the canvas around it.
            rect = rt->Compute(parentRect, walk.scale);
        }
        // The size before the push serves as the sequence number that breaks ties in the sort.
        layers_.push_back({canvas, canvas->sortingOrder, layers_.size(), {}});
        walk.layer = layers_.size() - 1;
    } else if (walk.layer != kNoLayer && rt) {
        // Fitting changes the row's width, so it must come before Compute turns that width into
        // pixels.
        if (!forced) FitRow(*rt, parts.row);
        rect = forced ? *forced : rt->Compute(parentRect, walk.scale);
    }
    // Above the first canvas there is no scale to lay out with: components are not collected, and
    // the children get the parent rectangle unchanged.
    if (walk.layer == kNoLayer) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.Child(i), parentRect, walk, nullptr);
        return;
    }
    if (rt) {
        rt->screenRect_ = rect;
        rt->canvasScale_ = walk.scale;
        inputs_.rects.Add(*rt);
    }
    if (parts.group) inputs_.groups.Add(*parts.group);
    if (parts.row) inputs_.rows.Add(*parts.row);
    // Opacities multiply down the tree, so 0.5 inside 0.8 gives 0.4, and one group that does not
    // block frees everything below it. A group ignoring its parents starts over with its own
    // values.
    if (const CanvasGroup* g = parts.group) {
        if (g->ignoreParentGroups) {
            walk.alpha = g->alpha;
            walk.blocks = g->blocksRaycasts;
        } else {
            walk.alpha *= g->alpha;
            walk.blocks = walk.blocks && g->blocksRaycasts;
        }
    }
    // Unlike UiParts, this takes each enabled component, not just the first of a kind. Entries
    // follow component order, and the object's own come before its children's, so children are
    // drawn over it.
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->enabled()) continue;
        const UiRole role = UiRoleOf(*c);
        if (IsGraphic(role)) {
            auto* graphic = static_cast<Graphic*>(c);
            graphic->groupAlpha_ = std::clamp(walk.alpha, 0.0f, 1.0f);
            graphic->tint_ = glm::vec4(1.0f);
            // The clip stored here is the one from outside; a mask on this same object narrows it
            // further down, for the children.
            layers_[walk.layer].entries.push_back({graphic, rect, walk.clip, walk.blocks, walk.scale, role});
        } else if (role == UiRole::Button) {
            buttons_.push_back(static_cast<Button*>(c));
        } else if (role == UiRole::KeyBinding) {
            keyBindings_.push_back(static_cast<KeyBinding*>(c));
        } else if (role == UiRole::Scrollbar) {
            auto* bar = static_cast<Scrollbar*>(c);
            inputs_.scrollbars.Add(*bar);
            // The handle's place is expressed as anchors. Children are visited after this loop, so
            // a handle beneath the bar uses them in the same walk.
            if (RectTransform* handle = bar->handleRect.Get()) {
                const float size = std::clamp(bar->size, 0.0f, 1.0f);
                const float v = bar->value();
                const bool across =
                    bar->direction == Scrollbar::LeftToRight || bar->direction == Scrollbar::RightToLeft;
                const bool reversed =
                    bar->direction == Scrollbar::RightToLeft || bar->direction == Scrollbar::BottomToTop;
                // The handle travels over what its size leaves free: size 0.25 and value 0.4 give
                // 0.4 * 0.75 = 0.3 to 0.55, or 0.45 to 0.7 when reversed.
                const float start = (reversed ? 1.0f - v : v) * (1.0f - size);
                const int axis = across ? 0 : 1;
                handle->anchorMin[axis] = start;
                handle->anchorMax[axis] = start + size;
                handle->anchorMin[1 - axis] = 0.0f;
                handle->anchorMax[1 - axis] = 1.0f;
            }
        } else if (role == UiRole::Scroll) {
            inputs_.scrolls.Add(*static_cast<ScrollRect*>(c));
            // Has to run before the children are visited, so that the content below picks up its
            // new scroll offset in this walk.
            LayoutScroll(*static_cast<ScrollRect*>(c), rect, walk.scale);
        }
    }
    if (parts.mask) walk.clip = Intersect(walk.clip, rect);

    const RowLayout* row = parts.row;
    // Counted in canvas units from the row's left edge and scaled to pixels for each child.
    float x = row ? row->padding : 0.0f;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        // A child without a rectangle is visited in the normal way and does not advance the row.
        RectTransform* crt = row ? UiParts::Of(child).rect : nullptr;
        if (crt && child.activeSelf()) {
            // Keep the child's own vertical placement; line it up horizontally.
            Rect r = crt->Compute(rect, walk.scale);
            const float left = rect.min.x + x * walk.scale;
            // The right edge is set first because width() still needs the old left edge.
            r.max.x = left + r.width();
            r.min.x = left;
            // Advances by the same widths RowWidth adds up: padding 10, spacing 5 and children of
            // 50 start at 10, 65 and 120.
            x += crt->sizeDelta.x + row->spacing;
            Visit(child, rect, walk, &r);
        } else {
            Visit(child, rect, walk, nullptr);
        }
    }
}

// Measures the content unscrolled, finds how far it overflows the viewport and turns the
// normalized position into a pixel offset. A scrollbar, where linked, supplies the position and
// gets its handle size from here.
void UiSystem::LayoutScroll(ScrollRect& scroll, const Rect& viewport, float scale) {
    RectTransform* content = scroll.content.Get();
    if (!content) return;
    // The content's parent rectangles between the scrolling object and the content.
    std::vector<RectTransform*> chain;
    // Climbing from the content collects the innermost parent first, so the rectangles are
    // computed in reverse, from the viewport inwards.
    for (GameObject* o = content->gameObject().Parent(); o && o != &scroll.gameObject(); o = o->Parent())
        if (RectTransform* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
    Rect parent = viewport;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Counted as a layout input here as well, since Visit leaves out inactive objects while
        // the scroll range still depends on them.
        inputs_.rects.Add(**it);
        parent = (*it)->Compute(parent, scale);
    }
    inputs_.rects.Add(*content);
    RowLayout* row = UiParts::Of(content->gameObject()).row;
    if (row) inputs_.rows.Add(*row);
    FitRow(*content, row);
    // Cleared before measuring, because the offset worked out at the end is relative to the
    // unscrolled place.
    content->scrollOffset_ = glm::vec2(0.0f);
    const Rect c = content->Compute(parent, scale);
    // Content smaller than the viewport gets a range of zero and so does not scroll.
    const glm::vec2 range(std::max(0.0f, c.width() - viewport.width()),
                          std::max(0.0f, c.height() - viewport.height()));
    scroll.rangePixels_ = range;
    // A reference: the scrollbar's value and the clamping below are written back to the scroll
    // area.
    glm::vec2& pos = scroll.normalizedPosition;
    if (Scrollbar* bar = scroll.horizontalScrollbar.Get()) {
        pos.x = bar->value();
        // The handle shows the visible share: a viewport of 200 over content of 800 gives 0.25.
        // The test on the width avoids dividing by zero.
        if (c.width() > 0) bar->size = std::clamp(viewport.width() / c.width(), 0.0f, 1.0f);
    }
    if (Scrollbar* bar = scroll.verticalScrollbar.Get()) {
        pos.y = bar->value();
        if (c.height() > 0) bar->size = std::clamp(viewport.height() / c.height(), 0.0f, 1.0f);
    }
    pos = glm::clamp(pos, glm::vec2(0.0f), glm::vec2(1.0f));
    glm::vec2 offset(0.0f);
    // Position 0 shows the left end and 1 the right. With a viewport from 0 to 200, content of 800
    // and position 0.5, the content's left edge goes to -300.
    if (scroll.horizontal) offset.x = (viewport.min.x - pos.x * range.x) - c.min.x;
    // Screen y grows downwards but position 1 means the top, hence the 1 - y: at 1 the upper edges
    // meet, at 0 the content is raised by the whole range.
    if (scroll.vertical) offset.y = (viewport.min.y - (1.0f - pos.y) * range.y) - c.min.y;
    content->scrollOffset_ = offset;
}

// ---------------------------------------------------------------------------------------------
// Hit testing and pointers
// ---------------------------------------------------------------------------------------------
void UiSystem::SetModal(GameObject* panel) { modal_ = panel; }

// Lets code without a UiSystem at hand set the modal panel; it does nothing when there is no
// current engine or no such service.
void UiSystem::SetCurrentModal(GameObject* panel) {
    if (Engine* engine = Engine::Current())
        if (UiSystem* ui = engine->GetService<UiSystem>()) ui->SetModal(panel);
}

bool UiSystem::InsideModal(const GameObject& object) const {
    const GameObject* modal = modal_.Get();
    // A panel that is gone or hidden restricts nothing, so closing it by hiding is enough to free
    // the rest of the screen.
    if (!modal || !modal->activeInHierarchy()) return true;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == modal) return true;
    return false;
}

// Goes from the last drawn graphic to the first, so the topmost one wins. The entries are plain
// pointers from the last layout, so callers lay out first.
Graphic* UiSystem::Raycast(glm::vec2 p) {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        for (auto e = layer->entries.rbegin(); e != layer->entries.rend(); ++e)
            // Outside an open modal panel nothing takes presses: they pass through to the panel.
            if (e->graphic->raycastTarget && e->blocks && e->rect.Contains(p) && InClip(e->clip, p) &&
                InsideModal(e->graphic->gameObject()))
                return e->graphic;
    return nullptr;
}

// Climbs from the object to the root and returns the nearest active handler. Asking for a drag
// handler passes over those that want none, so a press may go to a button while the drag goes to a
// list around it.
Component* UiSystem::HandlerAbove(GameObject& object, bool wantsDrag) const {
    for (GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            PointerHandler* h = Handler(c.get());
            if (h && c->isActiveAndEnabled() && (!wantsDrag || h->WantsDrag())) return c.get();
        }
    return nullptr;
}

Component* UiSystem::PressTargetAt(glm::vec2 p) {
    Graphic* g = Raycast(p);
    return g ? HandlerAbove(g->gameObject(), false) : nullptr;
}

void UiSystem::PointerDown(int id, glm::vec2 p) {
    if (input_) input_->SetLastDevice(InputDevice::Pointer);
    // A second press under an id still held first ends the old one, so its target is not left
    // pressed.
    if (pointers_.count(id)) PointerUp(id, p);
    Layout();
    Pointer ptr;
    ptr.position = ptr.pressPosition = p;
    Graphic* g = Raycast(p);
    Component* press = g ? HandlerAbove(g->gameObject(), false) : nullptr;
    Component* drag = g ? HandlerAbove(g->gameObject(), true) : nullptr;
    ptr.press = press;
    ptr.drag = drag;
    // When one component takes both press and drag, dragging starts at once, without the
    // threshold.
    ptr.dragging = press && press == drag;
    ptr.free = !press && !drag;
    // Stored before the handler is told, so that IsDragging already answers correctly inside its
    // PointerDown.
    pointers_[id] = ptr;
    if (press) Handler(press)->PointerDown(PointerInfo{id, p, glm::vec2(0.0f), p});
}

bool UiSystem::IsDragging(const Component& handler) const {
    for (const auto& [id, ptr] : pointers_)
        if (ptr.dragging && ptr.drag.Get() == &handler) return true;
    return false;
}

void UiSystem::PointerMove(int id, glm::vec2 p) {
    auto it = pointers_.find(id);
    // Moves of a pointer that is not pressed end here; hovering is read separately in ApplyTints.
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    const glm::vec2 delta = p - ptr.position;
    ptr.position = p;
    if (delta == glm::vec2(0.0f)) return;
    const PointerInfo info{id, p, delta, ptr.pressPosition};
    if (!ptr.dragging && ptr.drag) {
        // Stays set until release, even if the pointer returns. The move that crosses the
        // threshold passes on its own delta, not the distance covered before it.
        if (glm::length(p - ptr.pressPosition) > kDragThreshold) ptr.dragging = true;
    }
    if (ptr.dragging) {
        Component* d = ptr.drag.Get();
        if (d && d->isActiveAndEnabled()) Handler(d)->PointerDrag(info);
        return;
    }
    // From here on the pointer was pressed where nothing handles presses or drags.
    if (!ptr.free || !input_) return;
    // With no drag area on screen, a drag over nothing turns the view the same way.
    for (const Control& c : controls_)
        if (Component* area = c.component.Get();
            area && c.kind == Control::Kind::DragArea && area->isActiveAndEnabled())
            return;
    // A temporary drag area supplies the default sensitivity.
    const glm::vec2 axes = TouchDragArea::DragToAxes(delta, static_cast<float>(engine_.screen().height),
                                                     TouchDragArea().sensitivity);
    input_->AddFrameAxis("Mouse X", axes.x);
    input_->AddFrameAxis("Mouse Y", axes.y);
}

void UiSystem::PointerUp(int id, glm::vec2 p) {
    if (!pointers_.count(id)) return;
    // Delivers the last stretch as a move first, so a drag ends exactly where the pointer was
    // released.
    PointerMove(id, p);
    // Copied out and erased before the release is sent, so IsDragging no longer counts this
    // pointer while the handler runs.
    const Pointer ptr = pointers_[id];
    pointers_.erase(id);
    Component* press = ptr.press.Get();
    // A hidden or switched-off target hears nothing more of this pointer.
    if (!press || !press->isActiveAndEnabled()) return;
    // The drag or its handlers may have moved things, and the click test needs their present
    // places.
    Layout();
    // Pressing a button in a list and then dragging the list must not click the button. Otherwise
    // a release counts as a click if its point still leads to the pressed component.
    const bool tookOver = ptr.dragging && ptr.drag.Get() != press;
    const bool click = !tookOver && PressTargetAt(p) == press;
    Handler(press)->PointerUp(PointerInfo{id, p, glm::vec2(0.0f), ptr.pressPosition}, click);
}

// Presses the centre of the named object as a real pointer would, so anything covering that point
// gets the press instead.
void UiSystem::PressNamed(const std::string& name, float duration) {
    GameObject* object = engine_.Find(name);
    RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        LogWarning("input timeline: no active interface object named \"" + name + "\" to press");
        return;
    }
    Layout();
    const glm::vec2 p = rt->ScreenRect().center();
    // Ids run from kScriptPointer + 1 to + 99 and then repeat, so presses held at the same time do
    // not share a pointer.
    const int id = InputState::kScriptPointer + 1 + (nextScriptPointer_++ % kScriptPointers);
    PointerDown(id, p);
    // A negative time means no duration was given: such a press made in frame 10 is released from
    // frame 11 on.
    const double due = duration > 0.0f ? engine_.clock().unscaledTime + duration : -1.0;
    pendingUps_.push_back({id, due, engine_.clock().frameCount, p});
}

void UiSystem::SampleInput() {
    const uint64_t frame = engine_.clock().frameCount;
    const double now = engine_.clock().unscaledTime;
    // Due releases are collected first and sent after the loop, so handlers run while nothing is
    // iterating over pendingUps_.
    std::vector<PendingUp> due;
    for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
        // The small allowance keeps rounding in the sum of start time and duration from delaying a
        // release by a frame.
        const bool ready = it->time < 0 ? frame > it->frame : now + 1e-9 >= it->time;
        if (ready) {
            due.push_back(*it);
            it = pendingUps_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingUp& up : due) PointerUp(up.id, up.position);
    if (input_) {
        for (const NamedPress& press : input_->TakeNamedPresses()) PressNamed(press.object, press.duration);
        for (const PointerEvent& e : input_->TakePointerEvents()) {
            switch (e.type) {
                case PointerEvent::Type::Down:
                    PointerDown(e.id, e.position);
                    break;
                case PointerEvent::Type::Move:
                    PointerMove(e.id, e.position);
                    break;
                case PointerEvent::Type::Up:
                    PointerUp(e.id, e.position);
                    break;
            }
        }
        // Keys come after the pointers and are judged on the screen those presses have left
        // behind.
        PressKeys();
    }
    UpdateControls();
}

// ---------------------------------------------------------------------------------------------
// Keys bound to buttons
// ---------------------------------------------------------------------------------------------
bool UiSystem::Reachable(const KeyBinding& binding) {
    // A key works where a press on the centre of its target would: a target that is covered,
    // clipped away or outside the open modal panel does not count.
    const Component* target = binding.Target();
    const RectTransform* rt = target ? target->gameObject().GetComponent<RectTransform>() : nullptr;
    return rt && !rt->ScreenRect().Empty() && PressTargetAt(rt->ScreenRect().center()) == target;
}

void UiSystem::PressKeys() {
    // The last layout found no bound button (only its size is read: the objects may be gone).
    if (keyBindings_.empty()) return;
    Layout();
    // Judged on this one layout: a key that closes a box does not also press what lay under it.
    std::vector<std::pair<Ref<KeyBinding>, bool>> bindings;
    // Held as references because an earlier Dispatch may destroy a later binding; each is looked
    // up again before its turn.
    for (KeyBinding* b : keyBindings_) bindings.emplace_back(b, Reachable(*b));
    for (auto& [ref, reachable] : bindings)
        if (KeyBinding* b = ref.Get(); b && b->isActiveAndEnabled()) b->Dispatch(*input_, reachable);
}

void UiSystem::DrawKeyLabels() {
    const InputDevice device = input_ ? input_->LastDevice() : InputDevice::Pointer;
    // Labels are shown while keys or another non-pointer device were used last; a pointer press
    // hides them again.
    if (device == InputDevice::Pointer) return;
    std::vector<UiVertex> vertices;
    for (KeyBinding* b : keyBindings_) {
        const std::string label = b->LabelFor(device);
        if (label.empty() || !Reachable(*b)) continue;
        const RectTransform* rt = b->Target()->gameObject().GetComponent<RectTransform>();
        const float scale = rt->CanvasScale();
        auto picture =
            text_->Render(TextRenderer::kDefaultFont,
                          std::max(8, static_cast<int>(std::lround(kKeyLabelSize * scale))), label, 0, 1);
        if (!picture) continue;
        const Rect button = rt->ScreenRect();
        const glm::vec2 size(static_cast<float>(picture->width), static_cast<float>(picture->height));
        const glm::vec2 pad(6.0f * scale, 2.0f * scale);
        // The label's box sits on the button's top right corner, inside the screen.
        glm::vec2 at(button.max.x - size.x - pad.x, button.min.y + pad.y);
        // Bounding by the padding keeps the box within a pixel of the screen's left and top edges
        // at worst; whole pixels keep the text sharp.
        at = glm::floor(glm::max(at, pad));
        vertices.clear();
        QuadTriangles(Rect{at - pad, at + size + pad}, {0, 0}, {1, 1}, {0.08f, 0.08f, 0.1f, 0.85f}, vertices);
        AppendTriangles(engine_.uiDrawList(), nullptr, glm::vec4(0), vertices);
        vertices.clear();
        QuadTriangles(Rect{at, at + size}, {0, 0}, {1, 1}, glm::vec4(1.0f), vertices);
        AppendTriangles(engine_.uiDrawList(), picture, glm::vec4(0), vertices);
    }
}

// ---------------------------------------------------------------------------------------------
// On-screen controls
// ---------------------------------------------------------------------------------------------
void UiSystem::RegisterControl(Component& control) {
    for (const Control& c : controls_)
        if (c.component.Get() == &control) return;
    // The kind is settled once by casting, so UpdateControls can use a static_cast afterwards.
    const Control::Kind kind = dynamic_cast<Joystick*>(&control)        ? Control::Kind::Joystick
                               : dynamic_cast<TouchButton*>(&control)   ? Control::Kind::Button
                               : dynamic_cast<TouchDragArea*>(&control) ? Control::Kind::DragArea
                                                                        : Control::Kind::Other;
    controls_.push_back({Ref<Component>(&control), kind});
}

void UiSystem::UpdateControls() {
    // Controls that have since been destroyed are dropped before anything reads them.
    controls_.erase(
        std::remove_if(controls_.begin(), controls_.end(), [](const Control& c) { return !c.component; }),
        controls_.end());
    if (!input_) return;
    // A name is gated while controls for it exist but none is on screen. With two buttons for one
    // name, a single visible one keeps it open.
    std::map<std::string, bool> shown;  // name -> some control giving it is on screen
    for (const Control& control : controls_) {
        Component* c = control.component.Get();
        if (!c) continue;
        // A control about to be destroyed already counts as off screen.
        const bool active = c->isActiveAndEnabled() && !c->gameObject().IsDestroyRequested();
        if (control.kind == Control::Kind::Joystick) {
            auto* j = static_cast<Joystick*>(c);
            shown[j->horizontalAxis] = shown[j->horizontalAxis] || active;
            shown[j->verticalAxis] = shown[j->verticalAxis] || active;
        } else if (control.kind == Control::Kind::Button) {
            auto* b = static_cast<TouchButton*>(c);
            shown[b->button] = shown[b->button] || active;
        }
    }
    for (const auto& [name, on] : shown) input_->SetGated(name, !on);
    // Names from the last update that no control gives any more are opened again; otherwise a
    // removed control would leave its input gated.
    for (const std::string& name : gated_)
        if (!shown.count(name)) input_->SetGated(name, false);
    gated_.clear();
    for (const auto& [name, on] : shown) gated_.push_back(name);
}

void UiSystem::SceneLoaded() {
    LoadPendingPictures();
    // A panel from the previous scene must not hold back presses in the new one.
    modal_.Reset();
    controls_.clear();
    for (const auto& root : engine_.Roots()) {
        std::vector<Joystick*> joysticks;
        std::vector<TouchButton*> touchButtons;
        std::vector<TouchDragArea*> areas;
        std::vector<Text*> texts;
        root->GetComponentsInChildren(joysticks, true);
        root->GetComponentsInChildren(touchButtons, true);
        root->GetComponentsInChildren(areas, true);
        root->GetComponentsInChildren(texts, true);
        for (Component* c : joysticks) RegisterControl(*c);
        for (Component* c : touchButtons) RegisterControl(*c);
        for (Component* c : areas) RegisterControl(*c);
        // Fonts are looked up now, so that a missing one is reported with the scene.
        for (Text* t : texts) text_->FontFile(t->font);
    }
    // Sets the gates for the new controls at once and opens names that belonged to the old scene
    // alone.
    UpdateControls();
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------
void UiSystem::ApplyTints() {
    const std::optional<glm::vec2> hover = input_ ? input_->Hover() : std::nullopt;
    // Asks what a press at this point would reach, so a covered button is not highlighted.
    const Component* hovered = hover ? PressTargetAt(*hover) : nullptr;
    // A graphic no button tints any more (its button let go of it) goes back to plain.
    for (Graphic* g : tinted_) g->tint_ = glm::vec4(1.0f);
    tinted_.clear();
    for (Button* b : buttons_) {
        Graphic* g = b->targetGraphic.Get();
        // A button without a target colours the graphic on its own object.
        if (!g) g = b->gameObject().GetComponent<Graphic>();
        if (!g) continue;
        // The first state that applies wins: a disabled button shows no press, and a pressed one
        // shows no hover.
        const Color& tint = !b->IsInteractable() ? b->disabledColor
                            : b->IsPressed()     ? b->pressedColor
                            : b == hovered       ? b->highlightedColor
                                                 : b->normalColor;
        g->tint_ = tint.vec();
        // Remembered so the next call can undo it. Layout empties the list, as it resets the tints
        // itself and the pointers may be stale by then.
        tinted_.push_back(g);
    }
}

void UiSystem::Draw() {
    UiDrawList& list = engine_.uiDrawList();
    list.Clear();
    std::vector<UiVertex> vertices;
    for (const Layer& layer : layers_) {
        for (const Entry& e : layer.entries) {
            const glm::vec4 color = e.graphic->DrawnColor();
            // Invisible graphics add no triangles, yet they can still take presses, because
            // Raycast does not look at the colour.
            if (color.a <= 0.0f) continue;
            vertices.clear();
            if (e.kind == UiRole::Image) {
                auto* image = static_cast<Image*>(e.graphic);
                ImageTriangles(*image, e.rect, color, vertices);
                // Without a loaded picture the shape is drawn in its plain colour.
                AppendTriangles(list, image->picture.Loaded() ? image->picture.image : nullptr, e.clip,
                                vertices);
            } else if (e.kind == UiRole::Text) {
                auto* label = static_cast<Text*>(e.graphic);
                // Font sizes are in canvas units: size 20 at scale 1.5 is rendered at 30 pixels.
                const int pixels =
                    static_cast<int>(std::lround(static_cast<float>(label->fontSize) * e.scale));
                // Nine alignments, with the remainder by 3 choosing left, centre or right and the
                // quotient top, middle or bottom: 5 gives right and middle.
                const int align = std::clamp(label->alignment, 0, 8);
                auto picture = text_->Render(label->font, pixels, label->text,
                                             label->wrap ? static_cast<int>(e.rect.width()) : 0, align % 3);
                if (!picture) continue;
                const glm::vec2 size(static_cast<float>(picture->width), static_cast<float>(picture->height));
                glm::vec2 at;
                at.x = align % 3 == 0   ? e.rect.min.x
                       : align % 3 == 1 ? e.rect.center().x - size.x * 0.5f
                                        : e.rect.max.x - size.x;
                at.y = align / 3 == 0   ? e.rect.min.y
                       : align / 3 == 1 ? e.rect.center().y - size.y * 0.5f
                                        : e.rect.max.y - size.y;
                at = glm::floor(at + 0.5f);  // whole pixels keep glyphs sharp
                QuadTriangles(Rect{at, at + size}, {0, 0}, {1, 1}, color, vertices);
                AppendTriangles(list, picture, e.clip, vertices);
            }
        }
    }
}

void UiSystem::DrawNotices() {
    DeviceServices* device = engine_.GetService<DeviceServices>();
    if (!device) return;
    const std::vector<std::string> notices = device->ActiveNotices();
    const ScreenInfo& screen = engine_.screen();
    // The sizes below are meant for a screen 720 high; at 1080 the scale is 1.5 and the text 36
    // pixels.
    const float scale = static_cast<float>(screen.height) / 720.0f;
    float y = 24.0f * scale;
    std::vector<UiVertex> vertices;
    for (const std::string& notice : notices) {
        auto picture = text_->Render(TextRenderer::kDefaultFont, static_cast<int>(24 * scale), notice,
                                     static_cast<int>(static_cast<float>(screen.width) * 0.8f), 1);
        if (!picture) continue;
        const glm::vec2 size(static_cast<float>(picture->width), static_cast<float>(picture->height));
        const glm::vec2 at(std::floor((static_cast<float>(screen.width) - size.x) * 0.5f), std::floor(y));
        const glm::vec2 pad(16.0f * scale, 10.0f * scale);
        vertices.clear();
        QuadTriangles(Rect{at - pad, at + size + pad}, {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.85f}, vertices);
        AppendTriangles(engine_.uiDrawList(), nullptr, glm::vec4(0), vertices);
        vertices.clear();
        QuadTriangles(Rect{at, at + size}, {0, 0}, {1, 1}, glm::vec4(1.0f), vertices);
        AppendTriangles(engine_.uiDrawList(), picture, glm::vec4(0), vertices);
        // Two of the three paddings cover the bottom of this box and the top of the next, and the
        // third is the gap between them.
        y += size.y + pad.y * 3.0f;
    }
}

// The order matters: tints need current layers for the hover test, and Draw empties the list that
// the key labels and notices are then added to, on top.
void UiSystem::PrepareDraw() {
    Layout();
    ApplyTints();
    // Layout and tints are kept current even when nothing is drawn; the list is emptied so that no
    // earlier picture stays in it.
    if (!drawn_) {
        engine_.uiDrawList().Clear();
        return;
    }
    Draw();
    DrawKeyLabels();
    DrawNotices();
    text_->EndFrame();
}

}  // namespace mf
