#pragma once
// The interface toolkit's service: lays every canvas out for the current screen, delivers
// pointer presses to what lies under them (exactly as a finger would, headless too), runs the
// on-screen controls and fills the interface draw list.
//
// At step 1 it takes the frame's pointer events (after the input devices and the timeline put
// them there); at step 8 it lays out again, if anything the layout reads changed, and draws.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineService.h"
#include "platform/ui/LayoutInputs.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiParts.h"

namespace mf {

class Engine;
class InputState;
class KeyBinding;

class UiSystem : public EngineService {
public:
    // A pointer that moves this far (pixels) stops being a click and becomes a drag.
    static constexpr float kDragThreshold = 10.0f;
    // Height of a key's label on its button, in canvas units.
    static constexpr float kKeyLabelSize = 22.0f;

    UiSystem(Engine& engine, InputState* input);
    ~UiSystem() override;

    void SampleInput() override;
    void PrepareDraw() override;
    void SceneLoaded() override;

    // Lays out every canvas for the current screen size. Nothing is done while nothing the last
    // layout read changed: the object tree, the screen's size, or a field of a rectangle, canvas,
    // canvas group, row, scroll bar or scrolling area it placed.
    void Layout();
    // How many layouts were made (skipped ones are not counted).
    std::size_t LayoutCount() const { return layoutCount_; }
    // The topmost graphic under a screen point that takes presses (after Layout).
    Graphic* Raycast(glm::vec2 screenPoint);
    // What a press at that point would reach: the pointer handler above the topmost graphic.
    Component* PressTargetAt(glm::vec2 screenPoint);

    // Pointer events, delivered at once (the timeline and devices go through InputState).
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);

    // Whether a pointer is dragging this handler now (a finger still on a scrolling row).
    bool IsDragging(const Component& handler) const;

    // The on-screen controls (joysticks, touch buttons, drag areas) gate their names while hidden.
    void RegisterControl(Component& control);

    // While a modal panel is set and active, presses reach only what lies inside it: every other
    // canvas (a level's, the play screen's controls) takes no input. nullptr: none.
    void SetModal(GameObject* panel);
    // Sets the modal panel of the running engine's toolkit, if it has one.
    static void SetCurrentModal(GameObject* panel);
    TextRenderer& Texts() { return *text_; }

    // Whether the interface draw list is filled each frame. Without a renderer nothing reads
    // it, so headless runs lay out, hit-test and tint as ever but rasterise no text.
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    bool drawn() const { return drawn_; }

private:
    struct Entry {
        Graphic* graphic;
        Rect rect;
        glm::vec4 clip;  // pixels x, y, w, h; zero size: none
        bool blocks;
        float scale;  // pixels per canvas unit
        UiRole kind;  // Image, Text or another graphic
    };
    struct Layer {
        Canvas* canvas;
        int order;
        std::size_t sequence;
        std::vector<Entry> entries;
    };
    struct Walk {
        float scale;
        glm::vec4 clip;
        float alpha;
        bool blocks;
        std::size_t layer;
    };
    struct Pointer {
        glm::vec2 position{0}, pressPosition{0};
        Ref<Component> press;  // the handler that took the press
        Ref<Component> drag;   // a drag handler above it
        bool dragging = false;
        bool free = false;  // pressed on nothing: turns the camera when no drag area exists
    };
    struct Control {
        enum class Kind { Joystick, Button, DragArea, Other };
        Ref<Component> component;
        Kind kind;
    };
    struct PendingUp {
        int id;
        double time;     // unscaled seconds; < 0: next frame
        uint64_t frame;  // frame of the press
        glm::vec2 position;
    };

    void Visit(GameObject& object, const Rect& parentRect, Walk walk, const Rect* forced);
    void LayoutScroll(ScrollRect& scroll, const Rect& viewport, float scale);
    void PressNamed(const std::string& name, float duration);
    void UpdateControls();
    void PressKeys();
    bool Reachable(const KeyBinding& binding);
    void DrawKeyLabels();
    void ApplyTints();
    void Draw();
    void DrawNotices();
    static PointerHandler* Handler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }
    Component* HandlerAbove(GameObject& object, bool wantsDrag) const;

    Engine& engine_;
    InputState* input_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<Layer> layers_;
    std::vector<Button*> buttons_;
    std::vector<KeyBinding*> keyBindings_;
    std::map<int, Pointer> pointers_;
    std::vector<PendingUp> pendingUps_;
    int nextScriptPointer_ = 0;
    std::vector<Control> controls_;
    std::vector<std::string> gated_;  // names the controls gated last frame
    Ref<GameObject> modal_;
    bool InsideModal(const GameObject& object) const;
    bool drawn_ = true;
    LayoutInputs inputs_;
    std::size_t layoutCount_ = 0;
    std::vector<Graphic*> tinted_;  // the graphics ApplyTints tinted, since the last layout
};

}  // namespace mf
